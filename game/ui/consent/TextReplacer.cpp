/*
 * Swaps a placeholder in a label for the product name; Awake, OnEnable and the language listener
 * all go through Force.
 */
#include "game/ui/consent/TextReplacer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/window/Window.h"
#include "platform/localisation/Localization.h"

namespace game {

std::string TextReplacer::ProductName() {
    return engine::WindowOptions{}.title;
}

std::string TextReplacer::ReplaceAll(std::string text, std::string_view placeholder, std::string_view name) {
    // An empty placeholder matches at every position, so the loop below would not end.
    if (placeholder.empty()) return text;
    // The search resumes after the inserted name, so a name containing the placeholder is not
    // expanded again: in "Hi {APP}!" a match at 3 with a four-letter name continues at 7.
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + name.size()))
        text.replace(at, placeholder.size(), name);
    return text;
}

void TextReplacer::Force() {
    engine::ui::Text* text = target.Get();
    if (!text) text = gameObject().GetComponent<engine::ui::Text>();
    if (!text || parameter.empty()) return;
    if (text->text.find(parameter) == std::string::npos) return;
    text->SetText(ReplaceAll(text->text, parameter, ProductName()));
}

void TextReplacer::Awake() {
    Force();
}

void TextReplacer::OnEnable() {
    // Added after the LocalizedText of the same object (components enable in order), so the
    // replacement runs on the freshly written text.
    if (_languageListener == 0)
        _languageListener = platform::Localization::AddLanguageChangedListener([this] { Force(); });
    Force();
}

void TextReplacer::OnDestroy() {
    // The listener captures this, so it must be gone before the object is.
    if (_languageListener) platform::Localization::RemoveLanguageChangedListener(_languageListener);
    _languageListener = 0;
}

}  // namespace game
