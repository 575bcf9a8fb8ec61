/*
 * Drives a world, a UI module and a frame source through one frame at a time until a stop test
 * passes. The frame counter links the parts: it numbers the steps, marks the first frame and is
 * compared with the limit.
 */
#include "engine/ui/FrameLoop.h"

#include "engine/core/World.h"
#include "engine/ui/FrameSource.h"
#include "engine/ui/UiInputFeed.h"
#include "engine/window/Input.h"

namespace engine::ui {

void FrameSource::Pump() {
    Input::BeginFrame();
}

FrameLoop::FrameLoop(World& world, UiModule& ui, Options options, FrameSource* source)
    : _world(world), _ui(ui), _options(options), _source(source ? source : &_noInput) {}

FrameLoop::FrameLoop(World& world, UiModule& ui) : FrameLoop(world, ui, Options{}) {}

void FrameLoop::AddInputStep(FrameStep step) {
    _inputSteps.push_back(std::move(step));
}

void FrameLoop::AddAfterFrame(FrameStep step) {
    _afterFrame.push_back(std::move(step));
}

void FrameLoop::AddStopCondition(StopCondition stop) {
    _stops.push_back(std::move(stop));
}

bool FrameLoop::ShouldStop() const {
    // A limit of 0 stops before the first frame.
    if (_options.frameLimit >= 0 && _frames >= _options.frameLimit) return true;
    if (_source->Closed()) return true;
    for (const StopCondition& stop : _stops)
        if (stop()) return true;
    return false;
}

void FrameLoop::RunFrame() {
    const int64_t frame = _frames;
    _source->Pump();
    // A step must not add to the list being run, since push_back may move the elements under this
    // loop.
    for (const FrameStep& step : _inputSteps) step(frame);
    FeedUiFromInput(_world, _ui);

    const auto now = std::chrono::steady_clock::now();
    double seconds = Time::VIRTUAL_FRAME_SECONDS;
    if (frame == 0)
        seconds = _options.firstFrameSeconds;
    else if (_options.clock == Clock::Real)
        seconds = std::chrono::duration<double>(now - _lastFrameAt).count();
    _lastFrameAt = now;
    _world.Frame(seconds);

    _source->Present();
    // Counted before the after-frame steps, so there FramesRun() is already one more than the
    // index they receive.
    ++_frames;
    for (const FrameStep& step : _afterFrame) step(frame);
}

int64_t FrameLoop::Run() {
    while (!ShouldStop()) RunFrame();
    return _frames;
}

}  // namespace engine::ui
