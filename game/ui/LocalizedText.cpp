/*
 * Each path ends in Refresh, which needs a term and a Text on the same object to do anything.
 */
#include "game/ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/localisation/Localization.h"

namespace game {

void LocalizedText::SetTerm(std::string newTerm) {
    term = std::move(newTerm);
    Refresh();
}

void LocalizedText::Refresh() {
    if (term.empty()) return;
    if (auto* label = gameObject().GetComponent<engine::ui::Text>())
        label->SetText(platform::Localization::GetTranslation(term));
}

void LocalizedText::OnEnable() {
    // Zero means not registered, so enabling again adds no second listener.
    if (_listener == 0)
        _listener = platform::Localization::AddLanguageChangedListener([this] {
            // An inactive label skips the change; OnEnable refreshes it later.
            if (gameObject().activeInHierarchy()) Refresh();
        });
    Refresh();
}

void LocalizedText::OnDestroy() {
    if (_listener) platform::Localization::RemoveLanguageChangedListener(_listener);
    _listener = 0;
}

}  // namespace game
