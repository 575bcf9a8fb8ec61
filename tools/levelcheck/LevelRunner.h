#pragma once
// Plays one level of the real game headless and deterministically: a fresh game scene per run
// (its own world, physics and saved state, the virtual clock, one random seed), the saved progress
// set so that the level builder builds the level asked for, and the game's own bot (AutoPlayer)
// kicking with a given route or with the routes it would look up itself. Main thread only; one
// runner at a time (the game keeps its managers in statics).

#include "game/bot/AutoPlayer.h"
#include "game/levels/CompositeLevel.h"
#include "tools/levelcheck/LevelSpec.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class TemplateLibrary;
}

namespace levelcheck {

/// What the game scene holds: its prepared rooms, the composite pieces and the shipped catalog.
struct GameContent {
    std::vector<std::string> preparedRooms;  // in the builder's list order
    std::vector<game::RoomType> preparedTypes;
    std::vector<std::string> pieces;  // the full piece list, catalog numbers index it
    std::vector<game::RoomType> pieceTypes;
    std::vector<game::CompositeLevel> catalog;

    int PreparedCount(game::RoomType type) const;
    int PieceCount(game::RoomType type) const;
};

struct RunResult {
    bool built = false;  // the level was laid out as asked
    bool won = false;
    int flights = 0;
    float seconds = 0.0f;
    int progressLevel = 0;
    std::vector<game::AutoPlayer::Tap> taps;
    /// The route the bot kicked with (none: it only tapped at rest).
    std::optional<std::vector<float>> route;
    /// The names of the rooms built between the entry room and the finish room.
    std::vector<std::string> rooms;
    /// Why the level could not be built.
    std::string error;
};

class LevelRunner {
public:
    struct Options {
        /// Asset folders, searched first to last (the game's defaults when empty).
        std::vector<std::string> assetRoots;
        uint64_t seed = 1;
        std::string scene = "MainScene";
        /// The chance in percent that each coin shows; -1: the saved state's own.
        int coinPercent = -1;
    };

    explicit LevelRunner(Options options);
    ~LevelRunner();
    LevelRunner(const LevelRunner&) = delete;
    LevelRunner& operator=(const LevelRunner&) = delete;

    /// The scene's content, read once from a first build of the scene. Empty lists when the scene
    /// has no level builder (error() says so).
    const GameContent& Content();
    const std::string& Error() const { return _error; }

    /// Makes a room file outside the asset folders playable: registers its text as the template
    /// "levelcheck/<file name>" and returns that path; empty (and Error()) when unreadable.
    std::string AddRoomFile(const std::string& file);
    /// The room type a room template declares; Undefined when it has no LevelDef.
    game::RoomType RoomTypeOf(const std::string& templatePath);

    /// Plays the level once. With a route, every kick follows it; without, the bot looks the route
    /// up in `stored` as it does in the game.
    /// phase (a fraction of a step, [0, 1)) moves the 0.02 s physics steps against the 1/60 s
    /// frames in which the bot taps: in a session that offset is whatever the levels before have
    /// left, and a kick that meets the steps at another point flies a little differently.
    RunResult Play(const LevelSpec& level, const std::optional<std::vector<float>>& route,
                   const game::AutoPlayer::Routes& stored = {}, double phase = 0.0);
    /// Plays the levels from progress level `progressLevel` to `lastProgressLevel` one after the
    /// other in one game scene with the stored routes, as the game's bot does in a session: on
    /// after a win, the same level again after a loss (at most four plays per level in all).
    /// catalog, when given, replaces the shipped catalog. One result per level played, in order.
    std::vector<RunResult> PlaySession(int progressLevel, int lastProgressLevel,
                                       const game::AutoPlayer::Routes& stored,
                                       const std::vector<game::CompositeLevel>* catalog = nullptr);
    /// Levels played so far.
    int Runs() const { return _runs; }

    /// The progress level at which the game itself plays a catalog entry in a room type (the
    /// first room progress that reaches the entry once the type's prepared rooms are used up);
    /// -1 when none does.
    static int ProgressForEntry(int entry, int entryCount, int preparedCount, game::RoomType type);
    /// The progress level of room progress p in a room type.
    static int ProgressLevelOf(int roomProgress, game::RoomType type);
    /// The level the game builds at a progress level with this catalog (>= 5 entries).
    LevelSpec LevelAt(int progressLevel, const std::vector<game::CompositeLevel>& catalog);
    /// The first progress level by which a session from 0 has played every prepared room and
    /// every entry of a catalog of entryCount entries in every room type.
    int CoveringProgressLevel(int entryCount);

private:
    struct Plan;
    bool PlanLevel(const LevelSpec& level, Plan& plan);

    Options _options;
    std::unique_ptr<engine::TemplateLibrary> _templates;
    std::optional<GameContent> _content;
    std::string _error;
    std::string _dataDir;
    int _runs = 0;
};

}  // namespace levelcheck
