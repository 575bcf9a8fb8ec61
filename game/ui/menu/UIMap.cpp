/*
 * Runs the map screen, passing each showing on to its room buttons.
 */
#include "game/ui/menu/UIMap.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/menu/UILevelButton.h"

namespace game {

void UIMap::OnAwake() {
    if (engine::ui::Button* b = closeButton.Get())
        b->onClick.Add([self = engine::Ref<UIMap>(this)] {
            if (UIMap* map = self.Get()) map->OnBtnExitClick();
        });
}

void UIMap::OnUpdateStart() {
    RaiseShowBegin();
    // Searched anew at each showing, so nothing has to be kept in step when room buttons are added
    // or removed.
    for (UILevelButton* room : gameObject().GetComponentsInChildren<UILevelButton>(true)) room->Refresh();
}

void UIMap::OnBtnExitClick() {
    Return();
}

}  // namespace game
