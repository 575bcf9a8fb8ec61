#pragma once
// A text that is a web address: a tap on it opens its current text in the browser (only http
// and https addresses are passed on; see engine/window/OpenUrl.h). The Text on the same object
// must catch the pointer (raycastTarget) for taps to reach it. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {
class Text;
}

namespace game {

class TextUrl : public engine::Component, public engine::ui::IPointerHandler {
public:
    /// The Text on the same object, taken when created.
    engine::Ref<engine::ui::Text> label;

    /// Opens the label's text as a web address; nothing without a label or with an empty text.
    void Open();

    void Awake() override;
    void OnPointerUp(const engine::ui::PointerEvent&, bool inside) override {
        if (inside) Open();
    }
};

}  // namespace game
