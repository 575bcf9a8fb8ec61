#pragma once
// The pointer as the UI sees it in one frame. The window's input fills it (a left click or one
// touch); headless tests fill it by hand. UiModule::DispatchPointer routes it.

#include <glm/glm.hpp>

namespace engine::ui {

struct PointerState {
    /// Window pixels, origin at the top left, y down.
    glm::vec2 position{0.0f};
    /// Pressed this frame.
    bool down = false;
    /// Is down now (true in the frame of the press too, false in the frame of the release).
    bool held = false;
    /// Released this frame.
    bool up = false;
    /// false for a tap without a place (the space bar, a controller's A button): it goes straight
    /// to the background, whatever widget is under the mouse.
    bool hasPosition = true;
};

}  // namespace engine::ui
