/*
 * Measures frames by the gap between consecutive FrameStarted calls. Each call closes the frame
 * before it: the gap, renderStats and the remembered in-play flag all belong to that frame, and
 * only afterwards are the start time and flag replaced for the next one. Samples are kept unsorted
 * for the whole run, with played frames in both lists, until Summary turns them into text.
 */
#include "app/FrameStats.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameController.h"
#include "game/ui/UIController.h"
#include "game/ui/UIScreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

// Set while the program loads, before main runs.
const FrameStats::Clock::time_point g_launch = FrameStats::Clock::now();

bool InPlay() {
    const game::GameController* controller = game::GameController::Instance();
    return controller && controller->CurrentState() == game::GameController::State::Run;
}

// The main menu is on top and shown, and the loading screen no longer takes the pointer.
bool MenuIsInteractive(engine::World& world) {
    const game::UIController* ui = game::UIController::Instance();
    const game::UIScreen* top = ui ? ui->TopScreen() : nullptr;
    if (!top || top->ScreenType() != game::EUIType::MainMenuScreen || !top->IsShown()) return false;
    engine::GameObject* curtain = world.Find("LoadingScreen");
    if (!curtain || !curtain->activeInHierarchy()) return true;
    auto* group = curtain->GetComponent<engine::ui::CanvasGroup>();
    // A curtain that is still active but has no CanvasGroup counts as blocking.
    return group && !group->blocksRaycasts;
}

}  // namespace

FrameStats::Clock::time_point FrameStats::LaunchTime() {
    return g_launch;
}

void FrameStats::FrameStarted(engine::World& world, const engine::RenderStats& renderStats,
                              double paceWaitSeconds) {
    const Clock::time_point now = Clock::now();
    // A default time point marks the first call, when there is no earlier frame to measure.
    if (_lastStart != Clock::time_point{}) {
        // Calls 16 ms apart with a wait of 0.010 s give 6 ms; a wait longer than the gap gives 0,
        // not a negative time.
        const double ms = std::max(0.0, std::chrono::duration<double, std::milli>(now - _lastStart).count() -
                                            paceWaitSeconds * 1000.0);
        _all.push_back(ms);
        if (_lastInPlay) {
            _play.push_back(ms);
            _drawCalls += renderStats.drawCalls;
            _triangles += double(renderStats.triangles);
            // Frames without a usable count are left out and the others counted apart, so they do
            // not pull the average down.
            if (renderStats.shadedFragments >= 0 && renderStats.targetPixels > 0) {
                _fragmentsPerPixel += double(renderStats.shadedFragments) / double(renderStats.targetPixels);
                ++_fragmentFrames;
            }
        }
    }
    // The latest scale reported, not an average over the run.
    _renderScale = renderStats.renderScale;
    _lastStart = now;
    _lastInPlay = InPlay();
    if (!_menuSeen && MenuIsInteractive(world)) {
        _menuSeen = true;
        const double ms = std::chrono::duration<double, std::milli>(now - g_launch).count();
        std::printf("stats: main menu interactive after %.0f ms\n", ms);
        std::fflush(stdout);
    }
}

// samples is a copy, so sorting it leaves the caller's order alone.
FrameStats::Percentiles FrameStats::Of(std::vector<double> samples) {
    Percentiles p;
    if (samples.empty()) return p;
    std::sort(samples.begin(), samples.end());
    auto rank = [&](double q) {
        // With 10 samples p50 is rank 5, index 4, and p95 is ceil(9.5) = 10, index 9. The clamp
        // keeps the rank within 1 and the sample count.
        const size_t r = size_t(std::ceil(q * double(samples.size())));
        return samples[std::clamp<size_t>(r, 1, samples.size()) - 1];
    };
    p.p50 = rank(0.50);
    p.p95 = rank(0.95);
    p.p99 = rank(0.99);
    p.max = samples.back();
    return p;
}

std::string FrameStats::Summary() const {
    const Percentiles all = Of(_all), play = Of(_play);
    std::string out = fmt::format("stats: {} frames, frame time ms p50 {:.2f} p95 {:.2f} p99 {:.2f}\n",
                                  _all.size(), all.p50, all.p95, all.p99);
    // Returning here also keeps n from being a zero divisor below.
    if (_play.empty()) return out + "stats: no frame in play\n";
    const double n = double(_play.size());
    out +=
        fmt::format("stats: in play {} frames, frame time ms p50 {:.2f} p95 {:.2f} p99 {:.2f} max {:.2f}\n",
                    _play.size(), play.p50, play.p95, play.p99, play.max);
    out += fmt::format("stats: in play per frame: draw calls {:.1f}, triangles {:.0f}", _drawCalls / n,
                       _triangles / n);
    if (_fragmentFrames > 0)
        out +=
            fmt::format(", shaded fragments per pixel {:.2f}", _fragmentsPerPixel / double(_fragmentFrames));
    out += fmt::format(", render scale {:.2f}\n", _renderScale);
    return out;
}

}  // namespace app
