/*
 * Adds a quit button to the freezing screen.
 */
#include "game/ui/consent/UIExit.h"

#include "engine/ui/Button.h"
#include "game/debug/DebugManager.h"
#include "game/ui/consent/AppToBack.h"

namespace game {

void UIExit::OnAwake() {
    // Connects btnClose; without this call the close button would do nothing.
    FreezingScreen::OnAwake();
    if (engine::ui::Button* quit = btnQuit.Get()) quit->onClick.Add([this] { OnQuitClicked(); });
}

void UIExit::OnQuitClicked() {
    DebugManager::Log("Application.MoveTaskToBack");
    Return();
    AppToBack::Request();
}

}  // namespace game
