/*
 * Opens the text the label holds at the moment of the tap, so text written after Awake counts.
 */
#include "game/ui/consent/TextUrl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/window/OpenUrl.h"

namespace game {

void TextUrl::Awake() {
    label = gameObject().GetComponent<engine::ui::Text>();
}

void TextUrl::Open() {
    if (engine::ui::Text* text = label.Get(); text && !text->text.empty()) engine::OpenUrl::Open(text->text);
}

}  // namespace game
