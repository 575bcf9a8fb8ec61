#pragma once
// The in-game HUD: the coin balance, the level's progress bar and a pause button. It is made
// once, on the first start of play (UIController::IngameOn), shown at every start of play and
// hidden when the session leaves GameFinish; it stays visible under the result screens. Only the
// pause button takes the pointer (it opens the pause screen, UIController::PauseGame), so every
// other tap reaches the play area.
//
// When created: follows GameData::OnAddGems and OnDeductGems for good (each writes the balance
// into gemsLabel, so a coin picked up during play shows at once) and writes the balance once;
// on a narrow screen (UIController::IsNarrowScreen) the progress bar moves down to
// NARROW_PROGRESS_Y. Each showing raises showBegin, then rewrites the bar's level numbers.
// Main thread only.

#include "engine/core/Object.h"
#include "game/ui/UIScreen.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class UIFill;

class UiScreenIngame : public UIScreen {
public:
    /// Vertical anchored position of the bar's rectangle on narrow screens (horizontal kept).
    static constexpr float NARROW_PROGRESS_Y = -130.0f;

    engine::Ref<UIFill> levelProgress;
    engine::Ref<engine::ui::Text> gemsLabel;
    /// Optional; calls OnPauseClick.
    engine::Ref<engine::ui::Button> pauseButton;

    void OnPauseClick();

protected:
    void OnAwake() override;
    void OnUpdateStart() override;

private:
    void WriteBalance();
};

}  // namespace game
