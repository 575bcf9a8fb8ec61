#pragma once
// Font fixes for some languages, applied once when created, by the current language code:
// "ru" and "tr" draw the Text on the same object in `font`; Japanese ("ja", or "jp") turns its
// best fit off; other languages change nothing. A missing font or text is logged as a warning
// naming the object, and nothing changes. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine::ui {
class Text;
}

namespace game {

class LocalizeReplaceFont : public engine::Component {
public:
    /// The font face to use: "Regular" or "Bold". Empty means not set.
    std::string font;
    /// The Text on the same object, taken when created.
    engine::Ref<engine::ui::Text> text;

    void Awake() override;
};

}  // namespace game
