#pragma once
// Hands the frame's screen and pointer to the UI. Both hosts (window and headless) call
// FeedUiFromInput once per frame after the input of the frame is in (Window::PumpEvents or
// Input::BeginFrame plus injected events) and before World::Frame.
//
// Screen: UiScreen gets engine::Screen's play-area size and safe area (screen pixels).
// Pointer: the frame's pointer events go to UiModule::DispatchPointer in the order they
// happened: each press and each release of the mouse or a finger at its own position (a tap
// pressed and released within one frame clicks), then the pointer where it is now while held
// (drags and moves). A tap of the space bar or a controller's A button has no place: it presses
// the control in keyboard focus (UiModule::Focus, which reads the frame's keys first), or else it
// goes to the background whatever widget the mouse is over. Main thread only.

namespace engine {
class World;
}

namespace engine::ui {

class UiModule;

void FeedUiFromInput(World& world, UiModule& ui);

}  // namespace engine::ui
