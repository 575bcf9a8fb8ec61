#include "engine/ui/UiInputFeed.h"

#include "engine/render/Screen.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiScreen.h"
#include "engine/window/Input.h"

namespace engine::ui {

void FeedUiFromInput(World& world, UiModule& ui) {
    UiScreen::SetSize(Screen::Width(), Screen::Height());
    const PixelRect safe = Screen::SafeArea();
    UiScreen::SetSafeArea({safe.x, safe.y, safe.width, safe.height});

    // The focus goes first: a space bar or A that presses the focused control is not also a tap.
    const bool placelessTaken = ui.Focus().Update();
    for (const PointerInput& e : Input::Events()) {
        if (e.phase == PointerPhase::Move) continue;  // the position now is sent once, below
        if (!e.hasPosition && placelessTaken) continue;
        PointerState p;
        p.position = e.position;
        p.hasPosition = e.hasPosition;
        if (!e.hasPosition) {
            // Only the press of a placeless tap means anything to the UI.
            if (e.phase != PointerPhase::Down) continue;
            p.down = true;
        } else if (e.phase == PointerPhase::Down) {
            p.down = p.held = true;
        } else {
            p.up = true;
        }
        ui.DispatchPointer(world, p);
    }
    PointerState now;
    now.position = Input::PointerPosition();
    now.held = Input::TapHeld();
    ui.DispatchPointer(world, now);
}

}  // namespace engine::ui
