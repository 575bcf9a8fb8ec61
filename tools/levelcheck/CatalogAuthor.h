#pragma once
// Writes the composite level catalog from entries proven winnable, choosing them by how they play.
//
// The builder lays an entry out in whatever room type reaches it, mapping each number onto that
// type's pieces (LevelsControl::PieceIndex), and every type reaches every entry: type t plays
// entries 5c .. 5c+4 in its c-th run of the room sequence. So an entry is judged in all seven
// types at once:
// - first every piece is played alone in its type and measured (taps, second taps and their
//   windows, see Difficulty.h); an entry's taps and difficulty in a type are estimated as the sum
//   of its pieces' (less what the entry and finish rooms add to each; against hf-difficulty's
//   measure of a whole catalog the estimate is off by about 0.05);
// - candidates are drawn over the distinct ways a number maps onto the types' pieces (so that no
//   type's pieces go unused), with PiecesInEntry pieces each and no piece twice in a row;
// - the entries of one run of five are chosen together: each near its target (the entries of one
//   piece count climb through the difficulties their candidates span), their difficulty rising
//   from the first to the fifth in every type, the run as a whole harder than the run before, no
//   two types with the same taps level for level over the run, and the pieces least used so far
//   preferred;
// - a chosen entry is kept only when it is won in all seven types: with its pieces' routes joined
//   where they win, else with a route found for the entry and type (stored under
//   AutoPlayer::CatalogRouteKey). Its taps as won replace the estimate, and the run is chosen
//   again until it holds only proven entries.
//
// Last, the whole catalog is played as one session from progress level 0, as the bot plays it
// (a session carries small differences from level to level that single plays do not have); an
// entry lost there is dropped and its run chosen again, for a few rounds.

#include "game/data/GamePresets.h"
#include "game/levels/CompositeLevel.h"
#include "tools/levelcheck/LevelProver.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace levelcheck {

class CatalogAuthor {
public:
    static constexpr size_t TYPES = game::GamePresets::ROOM_SEQUENCE.size();
    static constexpr int RUN = game::GamePresets::LEVELS_TO_UNLOCK_NEXT_ROOM;

    struct Options {
        int entries = 60;
        /// Candidates proven in all before giving up.
        int maxCandidates = 1200;
        /// Sessions played to find entries that are lost in one (0: none).
        int sessionRounds = 3;
        /// Candidates drawn for each piece count, to choose the runs from.
        int pool = 3000;
        uint32_t seed = 1;
    };
    /// How an entry plays in each room type (ROOM_SEQUENCE order): estimated from its pieces, the
    /// taps measured once it is proven.
    struct Figures {
        std::array<int, TYPES> taps{};
        std::array<double, TYPES> score{};
        double Mean() const;
    };
    struct Result {
        std::vector<game::CompositeLevel> entries;
        /// The figures of each entry.
        std::vector<Figures> figures;
        /// CatalogRouteKey -> route, for the entries and types whose pieces' routes do not win.
        std::map<std::string, std::vector<float>> routes;
        int candidates = 0;  // candidates proven (or tried) in all
        int unwinnable = 0;  // of those, not won in some type
        int sessions = 0;    // sessions played
        /// The levels lost in the last session played (progress level and name).
        std::vector<std::string> sessionLosses;
    };

    CatalogAuthor(LevelRunner& runner, LevelProver& prover) : _runner(runner), _prover(prover) {}

    /// pieceRoutes: the stored routes without any catalog keys. progress is told every proof.
    Result Write(const Options& options, const game::AutoPlayer::Routes& pieceRoutes,
                 const std::function<void(const Proof&)>& progress = {});

    /// How many pieces entry i holds: two in the first four runs, one more every four runs after,
    /// at most four; and the last two entries of each run one more (a sure step up in every type).
    static int PiecesInEntry(int entry);

private:
    struct Candidate {
        std::vector<int32_t> nums;
        std::vector<int> layout;  // per type in sequence order, the piece index of each number
        Figures figures;
        bool proven = false;
        bool banned = false;
        std::map<game::RoomType, std::vector<float>> routes;  // where the pieces' routes do not win
    };
    struct PieceFigures {
        int taps = 0;
        double score = 0.0;
    };

    void MeasurePieces();
    void DrawPool();
    Figures Estimate(const std::vector<int>& layout, size_t pieces) const;
    /// How far a run of candidates (in entry order) is from what a run should be; lower is better.
    double Cost(int run, const std::vector<int>& chosen) const;
    /// Chooses the candidates of run r, keeping the slots in `fixed` (-1: free); in entry order.
    std::vector<int> ChooseRun(int run, const std::vector<int>& fixed) const;
    /// Proves a candidate in every type; false when some type does not win it.
    bool ProveCandidate(int candidate);
    /// Fills run r (keeping the filled slots); false when the candidate budget runs out.
    bool FillRun(int run);
    std::vector<game::CompositeLevel> Entries() const;

    LevelRunner& _runner;
    LevelProver& _prover;
    // The state of one Write.
    const Options* _options = nullptr;
    const game::AutoPlayer::Routes* _pieceRoutes = nullptr;
    const std::function<void(const Proof&)>* _progress = nullptr;
    std::mt19937 _rng;
    std::array<std::vector<PieceFigures>, TYPES> _pieces;
    std::array<PieceFigures, TYPES> _frame;  // what the entry and finish rooms add to a level
    std::vector<Candidate> _pool;
    std::vector<int> _slots;       // candidate index per entry, -1 empty
    std::vector<double> _targets;  // per entry, the difficulty (mean over the types) it aims at
    Result _result;
};

}  // namespace levelcheck
