#pragma once
// The map of the house: one button per room type with its progress gauges, opened from the main
// menu. Each showing raises showBegin and refreshes every room button; the close button (and the
// back key) closes it.

#include "engine/core/Object.h"
#include "game/ui/UIScreen.h"

namespace engine::ui {
class Button;
}

namespace game {

class UIMap : public UIScreen {
public:
    /// Optional: the close button; wired to OnBtnExitClick when the screen is created.
    engine::Ref<engine::ui::Button> closeButton;

    /// Closes the map (the screen manager shows the main menu again).
    void OnBtnExitClick();
    /// As the close button.
    void OnBackKey() override { OnBtnExitClick(); }

protected:
    void OnAwake() override;
    void OnUpdateStart() override;
};

}  // namespace game
