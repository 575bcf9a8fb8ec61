#pragma once
// Writes the composite level catalog from entries proven winnable. Entry i is drawn for the room
// type ROOM_SEQUENCE[i mod 7] (moving on with every rejected draw): a random combination of that
// type's pieces (their numbers in the full piece list), two pieces in the first ten entries,
// three up to entry 29, four after. The builder lays an entry out in whatever room type reaches
// it, mapping the numbers onto that type's pieces, and every type reaches every entry sooner or
// later; so an entry is kept only when it is won in all seven types: with its pieces' routes
// joined where they win, else with a route found for the entry and type (stored under
// AutoPlayer::CatalogRouteKey).
//
// The builder scales a number beyond a type's own pieces down in proportion, so the numbers of
// most types name only a few pieces of the others (with three pieces per type, the kitchen's
// numbers all name each type's first piece). A candidate that lays out the same rooms as an
// earlier entry in every type is drawn again, until MAX_REPEAT_DRAWS such draws in a row let one
// through.
//
// Last, the whole catalog is played as one session from progress level 0, as the bot plays it
// (a session carries small differences from level to level that single plays do not have); an
// entry lost there is drawn again, for a few rounds.

#include "game/levels/CompositeLevel.h"
#include "tools/levelcheck/LevelProver.h"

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
    struct Options {
        int entries = 60;
        /// Candidates drawn in all before giving up.
        int maxCandidates = 1200;
        /// Sessions played to find entries that are lost in one (0: none).
        int sessionRounds = 3;
        uint32_t seed = 1;
    };
    struct Result {
        std::vector<game::CompositeLevel> entries;
        /// CatalogRouteKey -> route, for the entries and types whose pieces' routes do not win.
        std::map<std::string, std::vector<float>> routes;
        int candidates = 0;
        int rejected = 0;    // drawn again: not won in every type, or laid out like an earlier entry
        int unwinnable = 0;  // of those, not won in some type
        int sessions = 0;    // sessions played
        /// The levels lost in the last session played (progress level and name).
        std::vector<std::string> sessionLosses;
    };

    CatalogAuthor(LevelRunner& runner, LevelProver& prover) : _runner(runner), _prover(prover) {}

    /// pieceRoutes: the stored routes without any catalog keys. progress is told every proof.
    Result Write(const Options& options, const game::AutoPlayer::Routes& pieceRoutes,
                 const std::function<void(const Proof&)>& progress = {});

    /// How many pieces entry i holds.
    static int PiecesInEntry(int entry);
    static constexpr int MAX_REPEAT_DRAWS = 30;

private:
    struct Slot {
        game::CompositeLevel entry{{}};
        std::vector<int> layout;
        std::map<std::string, std::vector<float>> routes;
    };
    /// Draws candidates for a slot until one is proven in every type; false when the candidate
    /// budget runs out.
    bool Fill(int slot);
    std::vector<game::CompositeLevel> Entries() const;

    LevelRunner& _runner;
    LevelProver& _prover;
    // The state of one Write.
    const Options* _options = nullptr;
    const game::AutoPlayer::Routes* _pieceRoutes = nullptr;
    const std::function<void(const Proof&)>* _progress = nullptr;
    std::mt19937 _rng;
    std::vector<std::optional<Slot>> _slots;
    std::vector<std::vector<int>> _banned;  // layouts lost in a session
    Result _result;
};

}  // namespace levelcheck
