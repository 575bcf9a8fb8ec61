/*
 * Shows one gauge value on a fill image and picks the outline sprite by whether it exceeds 0.
 */
#include "game/ui/menu/UIBottle.h"

#include "engine/ui/Image.h"

namespace game {

void UIBottle::Set(float fill) {
    fillAmount = fill;
    if (engine::ui::Image* image = inlineImage.Get()) image->SetFillAmount(fill);
    if (engine::ui::Image* image = outline.Get())
        image->SetSprite(fill > 0.0f ? activeOutline : inactiveOutline);
}

}  // namespace game
