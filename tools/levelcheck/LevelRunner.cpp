/*
 * Turns a requested level into a progress level plus optional replacements for the builder's rooms
 * or catalog, then lets the bot play it in a fresh scene. The scene's content is read once and
 * cached, because planning needs its room, piece and catalog lists. Each scene lives in a Session,
 * which sets global game state on construction and resets much of it on destruction, so sessions
 * must follow one another and not overlap. Replacements go in through the load callback, and
 * results are collected by callbacks on the frame loop.
 */
#include "tools/levelcheck/LevelRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/FrameLoop.h"
#include "game/GameSetup.h"
#include "game/data/GameData.h"
#include "game/data/GamePresets.h"
#include "game/levels/BonusLevels.h"
#include "game/levels/LevelDef.h"
#include "game/levels/LevelsControl.h"
#include "game/ui/UITutorial.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

namespace levelcheck {

namespace {

constexpr int L = game::GamePresets::LEVELS_TO_UNLOCK_NEXT_ROOM;
constexpr int N = static_cast<int>(game::GamePresets::ROOM_SEQUENCE.size());
// Every level ends by the bot's time cap at the latest; the margin covers the start pause.
constexpr double FRAME_SECONDS = engine::Time::VIRTUAL_FRAME_SECONDS;
// The cap counts frames, not seconds, so it holds on the virtual clock however fast the machine
// runs.
const int64_t FRAME_CAP = int64_t((game::AutoPlayer::LEVEL_TIME_CAP_SECONDS + 5.0) / FRAME_SECONDS);

// Position of the type in the house's room order, or -1 for a type that is not in it; callers
// treat -1 as not playable.
int SequenceIndex(game::RoomType type) {
    const auto& seq = game::GamePresets::ROOM_SEQUENCE;
    auto it = std::find(seq.begin(), seq.end(), type);
    return it == seq.end() ? -1 : static_cast<int>(it - seq.begin());
}

// One game scene with a fresh saved state at a progress level: the world, its modules and the
// null renderer, torn down in the order the game host uses.
class Session {
public:
    // The order matters: the data folder is emptied and its prefs made global before the game data
    // is reset and fetched, and the progress is saved before the world exists. The static switches
    // are set back by hand because they outlive a session.
    Session(engine::TemplateLibrary& templates, const std::string& dataDir, uint64_t seed, int progressLevel,
            int coinPercent = -1) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        std::filesystem::create_directories(dataDir, ec);
        engine::Paths::SetOverride(dataDir);
        _prefs = engine::Prefs::Open(dataDir);
        engine::Prefs::SetGlobal(_prefs.get());
        game::NSGameData::GameData::ResetForTests();
        game::BonusLevels::overrideLava = false;
        game::BonusLevels::LavaPlaced = false;
        game::BonusLevels::roll = 0.0f;
        game::UITutorial::pause = false;
        engine::Time::SetTimeScale(1.0f);
        engine::Random::InitState(seed);
        auto& data = game::NSGameData::GameData::Instance();
        data.SetProgressLvl(progressLevel);
        // A negative percentage leaves the value the game data already holds.
        if (coinPercent >= 0) data.COIN_REWARD_PERCENT = coinPercent;
        data.Save();

        _renderer = engine::RenderSystem::CreateNull();
        _world = std::make_unique<engine::World>(&templates);
        game::RegisterGameComponents();
        game::ModuleOptions options;
        options.headless = true;
        options.seed = uint32_t(engine::Random::Seed());
        _modules = std::make_unique<game::GameModules>(*_world, options);
        _world->AddModule(_renderer.get());
    }
    // The world quits while its renderer, modules and prefs still exist, and the modules go before
    // the world they were built on. The global prefs pointer is cleared here because _prefs is
    // freed only after this body ends.
    ~Session() {
        _world->Quit();
        _world->RemoveModule(_renderer.get());
        _modules.reset();
        _world.reset();
        _renderer.reset();
        engine::Time::SetTimeScale(1.0f);
        game::NSGameData::GameData::ResetForTests();
        engine::Prefs::SetGlobal(nullptr);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// Loads the scene; onLoaded runs once its objects exist, before their first frame.
    void Load(const std::string& scene, std::function<void()> onLoaded) {
        _load = _world->LoadSceneAsync(scene);
        _load->completed.Add(std::move(onLoaded));
    }
    // False before Load and while loading is still under way, so it only means something once the
    // loop has run.
    bool LoadFailed() const { return _load && _load->isDone && _load->failed; }

    /// The session's frames on the virtual clock, at most frameLimit of them; extraSeconds
    /// lengthens the first (the physics steps then fall elsewhere in later frames). One loop per
    /// session.
    engine::ui::FrameLoop& Loop(int64_t frameLimit, double extraSeconds = 0.0) {
        engine::ui::FrameLoop::Options options;
        options.frameLimit = frameLimit;
        options.firstFrameSeconds = FRAME_SECONDS + extraSeconds;
        // A second call would destroy the first loop and leave the reference returned for it
        // dangling.
        return _loop.emplace(*_world, _modules->Ui(), options);
    }

private:
    std::unique_ptr<engine::Prefs> _prefs;
    std::unique_ptr<engine::RenderSystem> _renderer;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<game::GameModules> _modules;
    std::optional<engine::ui::FrameLoop> _loop;
    std::shared_ptr<engine::SceneOperation> _load;
};

}  // namespace

int GameContent::PreparedCount(game::RoomType type) const {
    return static_cast<int>(std::count(preparedTypes.begin(), preparedTypes.end(), type));
}

int GameContent::PieceCount(game::RoomType type) const {
    return static_cast<int>(std::count(pieceTypes.begin(), pieceTypes.end(), type));
}

// What a Session must be given for the builder to lay out the requested level. An empty optional
// leaves the scene's own list in place.
struct LevelRunner::Plan {
    int progressLevel = 0;
    std::optional<std::vector<std::string>> rooms;             // replaces the builder's prepared rooms
    std::optional<std::vector<game::CompositeLevel>> catalog;  // replaces the loaded catalog
};

LevelRunner::LevelRunner(Options options) : _options(std::move(options)) {
    std::vector<std::string> roots = engine::TemplateLibrary::DefaultSearchRoots();
    // The caller's folders go in front of the defaults, so they are searched first.
    roots.insert(roots.begin(), _options.assetRoots.begin(), _options.assetRoots.end());
    _templates = std::make_unique<engine::TemplateLibrary>(roots);
    // The process id keeps tools running side by side from deleting each other's data folder.
    // Runners within one process share the name.
    _dataDir =
        (std::filesystem::temp_directory_path() / ("hf-levelcheck-" + std::to_string(getpid()))).string();
}

LevelRunner::~LevelRunner() {
    std::error_code ec;
    // The error code overload reports a failed removal without throwing a filesystem error out of
    // the destructor.
    std::filesystem::remove_all(_dataDir, ec);
}

// The house plays L levels of one type, then L of the next, and starts over after N types. If L
// were 5 and N 3, room progress 7 of the type at index 1 would give 15 for the full round, 5 for
// the type before it and 2 within the block: level 22. An unknown type or negative progress gives
// -1.
int LevelRunner::ProgressLevelOf(int roomProgress, game::RoomType type) {
    const int t = SequenceIndex(type);
    if (t < 0 || roomProgress < 0) return -1;
    return (roomProgress / L) * L * N + t * L + roomProgress % L;
}

int LevelRunner::ProgressForEntry(int entry, int entryCount, int preparedCount, game::RoomType type) {
    // The search below starts after the prepared rooms, since earlier room progress never reads
    // the catalog. Its upper bound makes it end with -1 even if no progress maps to the entry.
    if (entry < 0 || entry >= entryCount || SequenceIndex(type) < 0) return -1;
    // Room progress p reaches entry p directly; later ones wrap round to it.
    for (int p = std::max(0, preparedCount); p < preparedCount + 100000; ++p)
        if (game::LevelsControl::CompositeIndex(p, entryCount) == entry) return ProgressLevelOf(p, type);
    return -1;
}

// The inverse of ProgressLevelOf. With L as 5 and N as 3, level 22 has type index (22 / 5) % 3 = 1
// and room progress 2 + 1 * 5 = 7.
LevelSpec LevelRunner::LevelAt(int progressLevel, const std::vector<game::CompositeLevel>& catalog) {
    const GameContent& c = Content();
    const game::RoomType type = game::GamePresets::ROOM_SEQUENCE[size_t((progressLevel / L) % N)];
    const int p = progressLevel % L + (progressLevel / (L * N)) * L;
    if (p < c.PreparedCount(type)) {
        // Counts only rooms of the wanted type, because the list mixes types: the increment is
        // reached only after the type matches. With types A, B, A, progress 1 of A picks the third
        // room.
        int index = 0;
        for (size_t i = 0; i < c.preparedRooms.size(); ++i)
            if (c.preparedTypes[i] == type && index++ == p) return LevelSpec::Prepared(c.preparedRooms[i]);
    }
    const int entry = game::LevelsControl::CompositeIndex(p, static_cast<int>(catalog.size()));
    // No usable catalog entry gives a candidate without pieces, which PlanLevel refuses to play.
    if (entry < 0) return LevelSpec::Candidate({}, type);
    return LevelSpec::CatalogEntry(entry, catalog[size_t(entry)].levelsNums, type);
}

int LevelRunner::CoveringProgressLevel(int entryCount) {
    const GameContent& c = Content();
    int last = 0;
    for (game::RoomType type : game::GamePresets::ROOM_SEQUENCE) {
        // A type without prepared rooms asks for progress -1 and gets -1 back, which the maximum
        // ignores. The same goes for entries that are never reached.
        last = std::max(last, ProgressLevelOf(c.PreparedCount(type) - 1, type));
        for (int entry = 0; entry < entryCount; ++entry)
            last = std::max(last, ProgressForEntry(entry, entryCount, c.PreparedCount(type), type));
    }
    return last;
}

// Opens a Session of its own on the first call, so it must not be called for the first time while
// another session is alive: that would empty the shared data folder and reset the game state under
// it.
const GameContent& LevelRunner::Content() {
    if (_content) return *_content;
    _content.emplace();
    GameContent& c = *_content;
    Session session(*_templates, _dataDir, _options.seed, 0);
    bool sawBuilder = false;
    session.Load(_options.scene, [&] {
        game::LevelsControl* levels = game::LevelsControl::Instance();
        if (!levels) return;
        sawBuilder = true;
        // Rooms and their types are pushed in pairs, so one index serves both lists; the same
        // holds for the pieces below.
        for (auto& room : levels->roomsPrefabs) {
            c.preparedRooms.push_back(room.Path());
            c.preparedTypes.push_back(levels->TemplateRoomType(room));
        }
        for (auto& piece : levels->RandomRoomsPrefabs()) {
            c.pieces.push_back(piece.Path());
            c.pieceTypes.push_back(levels->TemplateRoomType(piece));
        }
        c.catalog = levels->randomLevels;
    });
    session.Loop(1).Run();
    // The callback can only have run inside the loop above. If it did not, or found no builder,
    // the cached content stays empty.
    if (!sawBuilder) _error = "the scene '" + _options.scene + "' has no level builder";
    return c;
}

std::string LevelRunner::AddRoomFile(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        _error = "cannot read " + file;
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    // Only the file name enters the path, so files of the same name from different folders end up
    // with the same template path.
    const std::string path = "levelcheck/" + std::filesystem::path(file).filename().string();
    if (!_templates->AddFromJson(path, text.str())) {
        _error = file + " is not a template";
        return {};
    }
    return path;
}

game::RoomType LevelRunner::RoomTypeOf(const std::string& templatePath) {
    const engine::Template* t = _templates->Load(templatePath);
    if (!t) return game::RoomType::Undefined;
    // Components must be registered before a template is instantiated, and this method may be
    // called before any Session has done so.
    game::RegisterGameComponents();
    engine::World world(_templates.get());
    // A copy under an inactive holder wakes nothing; only its fields are read.
    engine::GameObject* holder = world.CreateObject("RoomTypeProbe");
    holder->SetActive(false);
    game::RoomType type = game::RoomType::Undefined;
    if (engine::GameObject* copy = world.Instantiate(*t, &holder->transform()))
        if (auto* def = copy->GetComponent<game::LevelDef>()) type = def->roomType;
    world.Quit();
    return type;
}

// Finds the progress level at which the builder lays out the requested level, preferring the
// scene's own lists and replacing one of them only when the level is not in it. It relies on Play
// having cleared the error, since a leftover one would make it return false at once.
bool LevelRunner::PlanLevel(const LevelSpec& level, Plan& plan) {
    const GameContent& c = Content();
    if (!_error.empty()) return false;
    if (!level.IsComposite()) {
        const game::RoomType type = RoomTypeOf(level.room);
        if (SequenceIndex(type) < 0) {
            _error = level.room + " is not a room of a type the house plays (no LevelDef or no room type)";
            return false;
        }
        int index = 0;
        for (size_t i = 0; i < c.preparedRooms.size(); ++i) {
            // Rooms of other types do not advance the index, which matches how LevelAt counts.
            if (c.preparedTypes[i] != type) continue;
            if (c.preparedRooms[i] == level.room) {
                plan.progressLevel = ProgressLevelOf(index, type);
                return true;
            }
            ++index;
        }
        // Not one of the scene's prepared rooms: the builder gets it as the only one.
        plan.rooms = std::vector<std::string>{level.room};
        // As the only prepared room it is the first of its type, hence room progress 0.
        plan.progressLevel = ProgressLevelOf(0, type);
        return true;
    }
    if (SequenceIndex(level.type) < 0 || c.PieceCount(level.type) == 0) {
        _error = "no composite pieces of room type " + std::string(game::ROOM_TYPES.Name(level.type));
        return false;
    }
    // Piece numbers index the full piece list across all types, so they are checked against its
    // size and not against the count for this type.
    for (int32_t k : level.pieces)
        if (k < 0 || k >= static_cast<int>(c.pieces.size())) {
            _error = "piece number " + std::to_string(k) + " is outside the piece list of " +
                     std::to_string(c.pieces.size());
            return false;
        }
    if (level.pieces.empty()) {
        _error = "a composite level needs at least one piece";
        return false;
    }
    const int count = static_cast<int>(c.catalog.size());
    // The entry number is trusted only if the scene's catalog holds the same pieces there. An
    // edited entry, or a catalog shorter than L, takes the candidate path below.
    if (level.catalogEntry >= 0 && level.catalogEntry < count &&
        c.catalog[size_t(level.catalogEntry)].levelsNums == level.pieces && count >= L) {
        plan.progressLevel =
            ProgressForEntry(level.catalogEntry, count, c.PreparedCount(level.type), level.type);
        return plan.progressLevel >= 0;
    }
    // A candidate: put it where the type's first composite level reads the catalog.
    const int p = c.PreparedCount(level.type);
    // Works on a copy, so the cached catalog stays as shipped. With p = 7, L = 5 and 3 entries,
    // the copy grows to 8 and slot 7 holds the candidate; with p = 2 and 40 entries, only slot 2
    // is overwritten.
    std::vector<game::CompositeLevel> catalog = c.catalog;
    const game::CompositeLevel entry(level.pieces);
    while (static_cast<int>(catalog.size()) < std::max(p + 1, L)) catalog.push_back(entry);
    catalog[size_t(p)] = entry;
    plan.catalog = std::move(catalog);
    plan.progressLevel = ProgressLevelOf(p, level.type);
    return true;
}

RunResult LevelRunner::Play(const LevelSpec& level, const std::optional<std::vector<float>>& route,
                            const game::AutoPlayer::Routes& stored, double phase) {
    RunResult r;
    Plan plan;
    // An error left by an earlier call would otherwise make PlanLevel reject this level.
    _error.clear();
    if (!PlanLevel(level, plan)) {
        r.error = _error;
        return r;
    }
    // Counted once the plan stands, so a level refused by PlanLevel is not a run, while one whose
    // scene fails to build is.
    ++_runs;
    r.progressLevel = plan.progressLevel;
    Session session(*_templates, _dataDir, _options.seed, plan.progressLevel, _options.coinPercent);
    session.Load(_options.scene, [&] {
        game::LevelsControl* levels = game::LevelsControl::Instance();
        if (!levels) return;
        // The lists are swapped here because the builder exists by now but has not yet had its
        // first frame.
        if (plan.rooms) {
            levels->roomsPrefabs.clear();
            for (auto& path : *plan.rooms) {
                levels->roomsPrefabs.emplace_back(path);
                // Rooms added through AddRoomFile are registered in this library, so the new
                // references are bound to it.
                levels->roomsPrefabs.back().Bind(_templates.get());
            }
        }
        if (plan.catalog) levels->randomLevels = *plan.catalog;
    });
    // One play only: a loss ends the run instead of being retried.
    game::AutoPlayer bot(1, stored);
    if (route) bot.UseRoute(*route);
    // Phase 0.375 of a 0.02 s step adds 0.0075 s. The clamp stays below 1 because a whole step
    // more would bring the offset back to that of phase 0.
    const double phaseSeconds =
        std::clamp(phase, 0.0, 0.999) * double(engine::Time::FIXED_STEP_MICROS) * 1e-6;
    // The first frame, before the bot does anything, is longer by the phase.
    engine::ui::FrameLoop& loop = session.Loop(FRAME_CAP, phaseSeconds);
    bot.PlayIn(loop);
    loop.AddAfterFrame([&](int64_t frame) {
        // The rooms are read once, right after the first frame, when the builder has had its turn.
        if (frame != 0) return;
        game::LevelsControl* levels = game::LevelsControl::Instance();
        // The first and last rooms are the entry and the finish, so fewer than three means nothing
        // was built between them, and r.built stays false.
        if (levels && levels->Rooms.size() >= 3)
            for (size_t k = 1; k + 1 < levels->Rooms.size(); ++k)
                r.rooms.push_back(levels->Rooms[k] ? levels->Rooms[k]->gameObject().name : "");
        r.built = !r.rooms.empty();
        if (!r.built)
            r.error = session.LoadFailed() ? "the scene '" + _options.scene + "' cannot be loaded"
                                           : "the level builder built no room";
    });
    // Ends a failed build after one frame instead of running to the cap. The frame count is needed
    // because r.built is also false before the first frame.
    loop.AddStopCondition([&] { return loop.FramesRun() > 0 && !r.built; });
    loop.Run();
    if (!r.built) return r;
    // No result means the loop ended before the bot finished its level. The run then counts as
    // lost with 0 flights, though its taps and route are still returned.
    if (!bot.Results().empty()) {
        const auto& result = bot.Results().front();
        r.won = result.won;
        r.flights = result.flights;
        r.seconds = result.seconds;
    }
    r.taps = bot.Taps();
    r.route = bot.Route();
    return r;
}

std::vector<RunResult> LevelRunner::PlaySession(int progressLevel, int lastProgressLevel,
                                                const game::AutoPlayer::Routes& stored,
                                                const std::vector<game::CompositeLevel>* catalog) {
    std::vector<RunResult> results;
    // Fills the cache before the session below opens, because reading the content needs a session
    // of its own.
    Content();
    Session session(*_templates, _dataDir, _options.seed, progressLevel, _options.coinPercent);
    session.Load(_options.scene, [&] {
        if (game::LevelsControl* levels = game::LevelsControl::Instance(); levels && catalog)
            levels->randomLevels = *catalog;
    });
    // Every level is won at the latest after a few tries; the bot stops once the last is won.
    const int levels = std::max(0, lastProgressLevel - progressLevel + 1);
    // Levels 10 to 12 make 3 levels and so at most 12 plays, with the frame cap scaled to match. A
    // reversed range makes 0 levels; the cap then still allows for one.
    game::AutoPlayer bot(levels * 4, stored);
    const int64_t cap = FRAME_CAP * std::max(1, levels * 4);
    size_t seen = 0;
    bool lastWon = false;
    engine::ui::FrameLoop& loop = session.Loop(cap);
    bot.PlayIn(loop);
    loop.AddAfterFrame([&](int64_t) {
        // Takes over at most one new result per frame; seen counts those already copied, so none
        // is recorded twice.
        if (bot.Results().size() <= seen) return;
        const auto& result = bot.Results()[seen++];
        // Only a win at or past the last level ends the session; a loss there leaves the bot its
        // remaining plays.
        lastWon = result.won && result.progressLevel >= lastProgressLevel;
        RunResult r;
        r.built = true;
        r.won = result.won;
        r.flights = result.flights;
        r.seconds = result.seconds;
        r.progressLevel = result.progressLevel;
        r.taps = bot.Taps();
        r.route = bot.Route();
        if (game::LevelsControl* lc = game::LevelsControl::Instance())
            for (size_t k = 1; k + 1 < lc->Rooms.size(); ++k)
                r.rooms.push_back(lc->Rooms[k] ? lc->Rooms[k]->gameObject().name : "");
        ++_runs;
        results.push_back(std::move(r));
    });
    loop.AddStopCondition([&] { return lastWon; });
    loop.Run();
    return results;
}

}  // namespace levelcheck
