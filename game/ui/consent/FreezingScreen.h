#pragma once
// A screen that stops the game while it shows: game time stands still (time scale 0: physics,
// animations on game time and timed waits) and every sound is muted. Hiding lets time run again
// (time scale 1) and puts the saved sound switch back in force, so a player who turned sound
// off keeps silence. Its close button closes it (UIController::Return). Main thread only.

#include "engine/core/Object.h"
#include "game/ui/UIScreen.h"

namespace engine::ui {
class Button;
}

namespace game {

class FreezingScreen : public UIScreen {
public:
    /// Calls OnCloseClicked.
    engine::Ref<engine::ui::Button> btnClose;

    void On() override;
    void Off() override;
    void OnCloseClicked() { Return(); }

protected:
    void OnAwake() override;
};

}  // namespace game
