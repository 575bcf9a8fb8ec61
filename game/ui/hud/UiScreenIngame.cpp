/*
 * Shows the saved gem balance, hands each showing on to the progress bar and forwards the pause
 * tap. The creation hook and both gem events end in WriteBalance(), which reads the balance afresh
 * and needs no amount from the event.
 */
#include "game/ui/hud/UiScreenIngame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/ui/UIController.h"
#include "game/ui/hud/UIFill.h"

#include <string>

namespace game {

void UiScreenIngame::OnAwake() {
    NSGameData::GameData& data = NSGameData::GameData::Instance();
    // Added once and never removed: the saved state outlives the scene, and the guard finds no
    // HUD once it is gone.
    auto write = [self = engine::Ref<UiScreenIngame>(this)](int) {
        if (UiScreenIngame* hud = self.Get()) hud->WriteBalance();
    };
    // One handler serves both events, because the label takes the resulting balance and not the
    // difference.
    data.OnAddGems.Add(write);
    data.OnDeductGems.Add(write);
    WriteBalance();
    if (engine::ui::Button* pause = pauseButton.Get()) pause->onClick.Add([this] { OnPauseClick(); });

    // A missing controller, bar or rectangle leaves the bar where the template put it.
    const UIController* ui = UIController::Instance();
    if (ui && ui->IsNarrowScreen())
        if (UIFill* bar = levelProgress.Get())
            if (auto* rect = bar->gameObject().GetComponent<engine::ui::RectTransform>())
                rect->anchoredPosition.y = NARROW_PROGRESS_Y;
}

void UiScreenIngame::OnUpdateStart() {
    RaiseShowBegin();
    if (UIFill* bar = levelProgress.Get()) bar->NewRoom();
}

void UiScreenIngame::OnPauseClick() {
    UIController::PauseGame();
}

void UiScreenIngame::WriteBalance() {
    if (engine::ui::Text* label = gemsLabel.Get())
        label->SetText(std::to_string(NSGameData::GameData::Instance().VipGems));
}

}  // namespace game
