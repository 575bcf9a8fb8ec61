#pragma once
// Puts the game's product name into a text: every occurrence of `parameter` in the target's
// text becomes ProductName(). Applied when created, each time it is enabled, on Force(), when
// the consent screen changes page, and after a language switch (the localised text comes back
// with the placeholder in it). Once replaced, later applications find nothing to replace.
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <string_view>

namespace engine::ui {
class Text;
}

namespace game {

class TextReplacer : public engine::Component {
public:
    /// The text to change; unset means the Text on the same object.
    engine::Ref<engine::ui::Text> target;
    /// The placeholder, for example "{APP}". Empty replaces nothing.
    std::string parameter;

    /// Applies the replacement now.
    void Force();

    /// The name the players know the game by (the window title the platform shows).
    static std::string ProductName();
    /// Every occurrence of placeholder in text replaced by name (an empty placeholder: none).
    static std::string ReplaceAll(std::string text, std::string_view placeholder, std::string_view name);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    int _languageListener = 0;
};

}  // namespace game
