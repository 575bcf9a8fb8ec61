#pragma once
// The exit screen (type ExitScreen): the game stands still and is silent while the player
// decides to stay (close) or to leave, which moves the game to the back (it keeps running, as
// a phone app sent to the background does). No flow of the game opens it. Main thread only.

#include "engine/core/Object.h"
#include "game/ui/consent/FreezingScreen.h"

namespace game {

class UIExit : public FreezingScreen {
public:
    /// Calls OnQuitClicked.
    engine::Ref<engine::ui::Button> btnQuit;

    /// Closes the screen, then moves the game to the back (AppToBack).
    void OnQuitClicked();

protected:
    void OnAwake() override;
};

}  // namespace game
