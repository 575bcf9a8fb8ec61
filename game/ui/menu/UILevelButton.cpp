/*
 * Turns the saved room progress into a button's gauges, sprites and clickability. Awake() wires
 * the tap and collects the gauges, which Refresh() then updates from saved data whenever it is
 * called.
 */
#include "game/ui/menu/UILevelButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/StateGameManager.h"
#include "game/data/GameData.h"
#include "game/data/GamePresets.h"
#include "game/ui/UIController.h"
#include "game/ui/menu/UIBottle.h"

namespace game {

void UILevelButton::Awake() {
    if (engine::ui::Button* b = button.Get())
        b->onClick.Add([self = engine::Ref<UILevelButton>(this)] {
            if (UILevelButton* me = self.Get()) me->OnButtonClick();
        });
    bottles = gameObject().GetComponentsInChildren<UIBottle>(true);
}

void UILevelButton::Refresh() {
    NSGameData::GameData& data = NSGameData::GameData::Instance();
    constexpr float L = float(GamePresets::LEVELS_TO_UNLOCK_NEXT_ROOM);
    const int p = data.GetRoomProgress(roomType);
    // Each gauge subtracts the levels of the gauges before it. For L = 5 and p = 7 the values are
    // 1.4, 0.4 and -0.6: full, two fifths, empty.
    for (size_t i = 0; i < bottles.size(); ++i)
        if (bottles[i]) bottles[i]->Set((float(p) - float(i) * L) / L);

    // Progress 0 already counts as active although every gauge is still empty; only a negative
    // value disables the button.
    const bool active = p >= 0;
    if (engine::ui::Button* b = button.Get()) b->SetInteractable(active);
    if (engine::ui::Image* image = buttonIcon.Get()) image->SetSprite(active ? activeIcon : inactiveIcon);
    if (engine::ui::Image* image = buttonOutline.Get())
        image->SetSprite(active ? activeOutline : inactiveOutline);
    if (engine::ui::Image* image = buttonGradient.Get())
        image->SetSprite(active ? activeGradient : inactiveGradient);
    if (engine::GameObject* mark = currentMark.Get()) mark->SetActive(roomType == data.LastRoomType());
}

void UILevelButton::OnButtonClick() {
    // Without a session the tap just closes the map.
    if (StateGameManager* session = StateGameManager::Instance()) session->StartRoom();
    UIController::Return();
}

}  // namespace game
