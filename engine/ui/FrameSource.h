#pragma once
// Where a host's frames get their input and where their picture goes: the window, or nothing at
// all (headless). FrameLoop calls Pump first in every frame and Present last.

namespace engine::ui {

class FrameSource {
public:
    virtual ~FrameSource() = default;

    /// Begins the frame's input (Input::BeginFrame) and feeds the frame's events. This one feeds
    /// none: the input of a headless frame is only what is injected.
    virtual void Pump();
    /// Shows the frame once the world has run and drawn it. This one shows nothing.
    virtual void Present() {}
    /// True once no more frames are wanted from here (the player closed the window).
    virtual bool Closed() const { return false; }
};

}  // namespace engine::ui
