#pragma once
// The host's frame, written once for every way the game runs: the window, the headless program,
// the bot, the level checker and the tests that drive the game.
//
// Each frame, in this order:
//   1. the frame source's Pump begins the frame's input and feeds its events (the window's; none
//      headless);
//   2. the input steps, in the order added, with the frame's index (0 for the loop's first):
//      input injected here (Input::InjectTap, ...) belongs to this frame;
//   3. FeedUiFromInput: the UI gets the screen and routes the frame's pointer, so a tap injected
//      in step 2 reaches its widget, or the background behind the widgets, before this frame's
//      physics steps;
//   4. World::Frame with the frame's length;
//   5. the frame source's Present;
//   6. the after-frame steps, in the order added.
//
// Frame length: the first frame lasts Options::firstFrameSeconds on either clock. After it, a
// frame lasts Time::VIRTUAL_FRAME_SECONDS on the virtual clock (a run is then the same for a given
// seed) or the real time since the previous frame on the real clock.
//
// Run() checks before each frame whether to stop: the frame limit reached, the source closed, or
// any added stop condition true. Main thread only; the world, the UI module and the source must
// outlive the loop.

#include "engine/core/Time.h"
#include "engine/ui/FrameSource.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class World;
}

namespace engine::ui {

class UiModule;

class FrameLoop {
public:
    enum class Clock { Virtual, Real };

    struct Options {
        Clock clock = Clock::Virtual;
        /// Seconds, > 0: the length of the loop's first frame. A longer one moves the 0.02 s physics
        /// steps against the frames that follow.
        double firstFrameSeconds = Time::VIRTUAL_FRAME_SECONDS;
        /// The most frames Run() runs in all; < 0: no limit.
        int64_t frameLimit = -1;
    };

    /// Called with the index of the frame about to run.
    using FrameStep = std::function<void(int64_t frame)>;
    /// True when no more frames should run.
    using StopCondition = std::function<bool()>;

    /// source nullptr: no input but what the input steps inject, and nothing shown.
    FrameLoop(World& world, UiModule& ui, Options options, FrameSource* source = nullptr);
    /// The default options, no source.
    FrameLoop(World& world, UiModule& ui);
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    void AddInputStep(FrameStep step);
    void AddAfterFrame(FrameStep step);
    void AddStopCondition(StopCondition stop);

    /// Whether Run() would stop before the next frame.
    bool ShouldStop() const;
    /// One frame, whatever the stop conditions say.
    void RunFrame();
    /// Frames until ShouldStop(); returns FramesRun().
    int64_t Run();
    /// The frames this loop has run.
    int64_t FramesRun() const { return _frames; }

private:
    World& _world;
    UiModule& _ui;
    Options _options;
    FrameSource _noInput;
    FrameSource* _source;
    std::vector<FrameStep> _inputSteps;
    std::vector<FrameStep> _afterFrame;
    std::vector<StopCondition> _stops;
    int64_t _frames = 0;
    std::chrono::steady_clock::time_point _lastFrameAt{};
};

}  // namespace engine::ui
