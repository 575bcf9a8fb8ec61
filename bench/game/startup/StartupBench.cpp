// Time from launch to an interactive main menu: the game's own host, headless, launched into the
// loading scene with the local service stand-ins answering at once and a fresh data folder (a
// first launch). The clock runs from the host's start to the first frame in which the main menu
// is shown and the loading screen no longer takes the pointer.
//
//   ./bench_startup                       (ALSOFT_DRIVERS=null keeps the sound device out of it)

#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameSetup.h"
#include "game/GameTestSupport.h"
#include "game/services/AdsController.h"
#include "game/services/ServiceComponents.h"
#include "game/ui/UIController.h"
#include "game/ui/UIScreen.h"
#include "game/ui/consent/ConsentComponents.h"
#include "platform/ads/HouseAdNetwork.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

bool MenuIsInteractive(engine::World& world) {
    game::UIController* ui = game::UIController::Instance();
    game::UIScreen* top = ui ? ui->TopScreen() : nullptr;
    if (!top || top->ScreenType() != game::EUIType::MainMenuScreen || !top->IsShown()) return false;
    engine::GameObject* curtain = world.Find("LoadingScreen");
    if (!curtain || !curtain->activeInHierarchy()) return true;
    auto* group = curtain->GetComponent<engine::ui::CanvasGroup>();
    return group && !group->blocksRaycasts;
}

void BM_LaunchToInteractiveMainMenu(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    game::RegisterGameComponents();
    game::RegisterConsentComponents();
    game::RegisterServiceComponents();
    int64_t frames = 0;
    for (auto _ : state) {
        game::test::ScratchDir dir;
        game::AdsController::ResetForTests();
        app::LaunchOptions options;
        options.headless = true;
        options.quiet = true;
        options.scene = "LoadingBar";
        options.frames = 20;
        options.dataDir = dir.Path();
        options.deployment = {{platform::ads::HouseAdNetwork::CONSENT_STATE_NAME, "does_not_apply"}};
        Clock::time_point ready{};
        int64_t readyFrame = -1;
        app::HostHooks hooks;
        hooks.beforeFrame = [&](engine::World& world, int64_t frame) {
            if (readyFrame < 0 && MenuIsInteractive(world)) {
                ready = Clock::now();
                readyFrame = frame;
            }
        };
        const Clock::time_point start = Clock::now();
        const app::RunResult result = app::RunGame(options, hooks);
        if (result.exitCode != 0 || readyFrame < 0) {
            state.SkipWithError(result.exitCode != 0 ? result.message.c_str()
                                                     : "the main menu never became live");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(ready - start).count());
        frames = readyFrame;
        engine::Log::SetEnabled(true);
    }
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_LaunchToInteractiveMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
