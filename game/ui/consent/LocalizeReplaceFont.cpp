/*
 * Adjusts one label for the language in force at Awake; a later language switch does not run it
 * again.
 */
#include "game/ui/consent/LocalizeReplaceFont.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "platform/localisation/Localization.h"

#include <optional>

namespace game {

namespace {

// The match is exact and case-sensitive, so "bold" yields nullopt.
std::optional<engine::ui::FontStyle> FaceNamed(const std::string& name) {
    if (name == "Regular") return engine::ui::FontStyle::Regular;
    if (name == "Bold") return engine::ui::FontStyle::Bold;
    return std::nullopt;
}

}  // namespace

void LocalizeReplaceFont::Awake() {
    // The font is checked before the language, so a missing or unknown name also keeps the
    // Japanese branch, which does not use the font, from running.
    const std::optional<engine::ui::FontStyle> face = FaceNamed(font);
    if (!face) {
        if (font.empty())
            engine::Log::Warning("font is null on {}", gameObject().name);
        else
            engine::Log::Warning("font '{}' is not a font (Regular or Bold) on {}", font, gameObject().name);
        return;
    }
    text = gameObject().GetComponent<engine::ui::Text>();
    if (!text) {
        engine::Log::Warning("text is null on {}", gameObject().name);
        return;
    }
    const std::string code = platform::Localization::CurrentLanguageCode();
    if (code == "ru" || code == "tr")
        text->fontStyle = *face;
    else if (code == "ja" || code == "jp")
        text->bestFit = false;
}

}  // namespace game
