// The self-playing bot through the game's own host, from a first launch in a fresh data folder:
//   BotPlay:         game seconds played per wall second, headless (virtual clock, null renderer),
//                    saves and all, as `--headless --autoplay N` runs it.
//   LevelStartFrame: the wall time of a level start (the rebuild and the frame after it), level
//                    after level, headless and, when a display is there, in a 1080x1920 window.
//                    The iteration time is the worst one; the first composite level of the run
//                    is reported on its own.
//
//   ./bench_play                (ALSOFT_DRIVERS=null keeps the sound device out of it)
//   HF_BENCH_LEVEL_STARTS=1 ./bench_play    also lists every level start on stderr

#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/GameSetup.h"
#include "game/GameTestSupport.h"
#include "game/core/StateGameManager.h"
#include "game/levels/LevelDef.h"
#include "game/levels/LevelsControl.h"
#include "game/services/AdsController.h"
#include "game/services/ServiceComponents.h"
#include "game/ui/consent/ConsentComponents.h"
#include "platform/ads/HouseAdNetwork.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int BOT_LEVELS = 12;

void RegisterOnce() {
    static const bool done = [] {
        setenv("ALSOFT_DRIVERS", "null", 0);
        game::RegisterGameComponents();
        game::RegisterConsentComponents();
        game::RegisterServiceComponents();
        return true;
    }();
    (void)done;
}

// The bot prints a line per level on stdout; the benchmark's table goes there too.
class QuietStdout {
public:
    QuietStdout() {
        std::fflush(stdout);
        _saved = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            close(null);
        }
    }
    ~QuietStdout() {
        std::fflush(stdout);
        if (_saved >= 0) {
            dup2(_saved, STDOUT_FILENO);
            close(_saved);
        }
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int _saved = -1;
};

app::LaunchOptions BotOptions(const std::string& dataDir, bool headless) {
    app::LaunchOptions options;
    options.headless = headless;
    options.quiet = true;
    options.autoplay = std::to_string(BOT_LEVELS);
    options.dataDir = dataDir;
    options.seed = 1;
    if (!headless) {
        options.width = 1080;
        options.height = 1920;
    }
    options.deployment = {{platform::ads::HouseAdNetwork::CONSENT_STATE_NAME, "does_not_apply"}};
    return options;
}

// Game seconds per wall second from the first frame with a level (the scene is up) to the end
// of the run; the start-up before it is left out, so the figure is the pace of play.
void BM_BotPlay(benchmark::State& state) {
    RegisterOnce();
    int64_t frames = 0;
    double wall = 0.0, wallWithStartup = 0.0;
    for (auto _ : state) {
        game::test::ScratchDir dir;
        game::AdsController::ResetForTests();
        Clock::time_point playFrom{};
        int64_t playFromFrame = -1;
        app::HostHooks hooks;
        hooks.beforeFrame = [&](engine::World&, int64_t frame) {
            game::LevelsControl* levels = game::LevelsControl::Instance();
            if (playFromFrame < 0 && levels && levels->Rooms.size() > 1) {
                playFromFrame = frame;
                playFrom = Clock::now();
            }
        };
        const Clock::time_point start = Clock::now();
        app::RunResult result;
        {
            const QuietStdout quiet;
            result = app::RunGame(BotOptions(dir.Path(), true), hooks);
        }
        const Clock::time_point end = Clock::now();
        engine::Log::SetEnabled(true);
        if (result.exitCode != 0 || playFromFrame < 0) {
            state.SkipWithError(result.exitCode != 0 ? result.message.c_str() : "no level was ever built");
            break;
        }
        const double seconds = std::chrono::duration<double>(end - playFrom).count();
        state.SetIterationTime(seconds);
        frames += result.framesRun - playFromFrame;
        wall += seconds;
        wallWithStartup += std::chrono::duration<double>(end - start).count();
    }
    const double gameSeconds = double(frames) * engine::Time::VIRTUAL_FRAME_SECONDS;
    state.counters["game_s_per_wall_s"] = wall > 0.0 ? gameSeconds / wall : 0.0;
    state.counters["with_startup"] = wallWithStartup > 0.0 ? gameSeconds / wallWithStartup : 0.0;
    state.counters["frames"] = double(frames) / double(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_BotPlay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The game's scene with a level built, then a level won every LEVEL_GAP frames the way the
// session manager moves on (progress up, then RESULT_FRAMES later the next room): each level start is timed
// from just before the rebuild to the next frame's input step, so it holds the rebuild and the whole frame
// after it (drawing included in the window). The first level, built with the scene itself, is
// reported on its own.
constexpr int LEVEL_STARTS = 12;
constexpr int FIRST_START_FRAME = 60;
constexpr int LEVEL_GAP = 20;
// The win (progress up) comes this many frames before the next room, as the result screen shows
// between them in the game.
constexpr int RESULT_FRAMES = 12;

void RunLevelStarts(benchmark::State& state, bool headless) {
    RegisterOnce();
    double worstMs = 0.0, firstLevelMs = 0.0, firstCompositeMs = 0.0, sumMs = 0.0;
    int starts = 0;
    std::vector<double> ordinaryMs;  // the frames between level starts, for comparison
    for (auto _ : state) {
        game::test::ScratchDir dir;
        game::AdsController::ResetForTests();
        app::LaunchOptions options = BotOptions(dir.Path(), headless);
        options.autoplay.clear();
        options.scene = "MainScene";
        options.frames = FIRST_START_FRAME + LEVEL_GAP * LEVEL_STARTS + 2;
        bool firstSeen = false, seenComposite = false;
        double worst = 0.0;
        Clock::time_point previous{}, rebuildAt{};
        bool timing = false;
        app::HostHooks hooks;
        hooks.virtualClock = true;
        hooks.beforeFrame = [&](engine::World&, int64_t frame) {
            const Clock::time_point now = Clock::now();
            game::LevelsControl* levels = game::LevelsControl::Instance();
            const bool built = levels && levels->Rooms.size() > 1;
            if (built && !firstSeen) {
                firstSeen = true;
                firstLevelMs =
                    std::max(firstLevelMs, std::chrono::duration<double, std::milli>(now - previous).count());
            }
            if (!timing && firstSeen && frame > FIRST_START_FRAME)
                ordinaryMs.push_back(std::chrono::duration<double, std::milli>(now - previous).count());
            if (timing) {
                timing = false;
                const double ms = std::chrono::duration<double, std::milli>(now - rebuildAt).count();
                const bool composite = levels->CurrentSceneType == game::LevelsControl::SceneType::Random;
                worst = std::max(worst, ms);
                sumMs += ms;
                ++starts;
                if (composite && !seenComposite) {
                    seenComposite = true;
                    firstCompositeMs = std::max(firstCompositeMs, ms);
                }
                if (std::getenv("HF_BENCH_LEVEL_STARTS"))
                    std::fprintf(stderr, "level start at frame %lld: %.2f ms (%s)\n",
                                 static_cast<long long>(frame), ms, composite ? "composite" : "prepared");
            }
            game::StateGameManager* session = game::StateGameManager::Instance();
            const int64_t sinceFirst = frame - FIRST_START_FRAME;
            const int64_t sinceWin = sinceFirst + RESULT_FRAMES;
            if (built && session && sinceWin >= 0 && sinceWin % LEVEL_GAP == 0 &&
                sinceWin / LEVEL_GAP < LEVEL_STARTS)
                session->IncreaseRoom();
            if (built && session && sinceFirst >= 0 && sinceFirst % LEVEL_GAP == 0 &&
                sinceFirst / LEVEL_GAP < LEVEL_STARTS) {
                rebuildAt = Clock::now();
                session->NextRoom();
                timing = true;
            }
            previous = Clock::now();
        };
        app::RunResult result;
        {
            const QuietStdout quiet;
            result = app::RunGame(options, hooks);
        }
        engine::Log::SetEnabled(true);
        if (result.exitCode != 0) {
            state.SkipWithError(result.message.c_str());
            break;
        }
        state.SetIterationTime(worst / 1000.0);
        worstMs = std::max(worstMs, worst);
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["mean_ms"] = starts > 0 ? sumMs / starts : 0.0;
    state.counters["first_composite_ms"] = firstCompositeMs;
    state.counters["first_level_with_scene_ms"] = firstLevelMs;
    state.counters["level_starts"] = double(starts) / double(std::max<int64_t>(1, state.iterations()));
    if (!ordinaryMs.empty()) {
        std::nth_element(ordinaryMs.begin(), ordinaryMs.begin() + ordinaryMs.size() / 2, ordinaryMs.end());
        state.counters["median_other_frame_ms"] = ordinaryMs[ordinaryMs.size() / 2];
    }
}

void BM_LevelStartFrame_Headless(benchmark::State& state) {
    RunLevelStarts(state, true);
}
BENCHMARK(BM_LevelStartFrame_Headless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LevelStartFrame_Window1080x1920(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run -s \"-screen 0 1080x1920x24\")");
        for (auto _ : state) {
        }
        return;
    }
    RunLevelStarts(state, false);
}
BENCHMARK(BM_LevelStartFrame_Window1080x1920)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
