#pragma once
// One slider of the bottle tuning panel: its value is kept in the stored settings under "pp"
// followed by its name, written out at once on every change, and published as an observable.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Subject.h"

#include <string>

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class TweakableFloat : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::ui::Text> value;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    /// Kept for the panel's layout; the slider moves freely.
    float stepValue = 0.1f;
    std::string nameParam;
    engine::ObservableFloat FloatValue{0.0f};

    static constexpr const char* KEY_PREFIX = "pp";
    std::string Key() const { return KEY_PREFIX + nameParam; }

    void OnEnable() override;
    void OnDestroy() override;
    /// A new value from the slider (or set by code): published, shown, stored and written out.
    void OnValueChanged(float v);

private:
    bool _initialised = false;
    engine::ListenerId _sliderListener = 0;
};

}  // namespace game
