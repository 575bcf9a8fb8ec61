/*
 * Ties a slider, its caption, a number text and a stored preference to one observable float. The
 * first enable loads the stored value, or the minimum, and sends it down the same path as a slider
 * move, so all of them start in agreement.
 */
#include "game/core/TweakableFloat.h"

#include "engine/prefs/Prefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>
#include <cmath>

namespace game {

void TweakableFloat::OnEnable() {
    if (_initialised) return;  // only the first time the slider shows
    _initialised = true;
    engine::Prefs* prefs = engine::Prefs::Global();
    const float a = prefs ? prefs->GetFloat(Key(), minValue) : minValue;
    if (engine::ui::Slider* s = slider.Get()) {
        s->minValue = minValue;
        s->maxValue = maxValue;
        // Set silently, after the range; the OnValueChanged call below then publishes the value
        // once.
        s->SetValueWithoutNotify(a);
        _sliderListener = s->onValueChanged.Add([this](float v) { OnValueChanged(v); });
    }
    if (engine::ui::Text* l = label.Get()) l->SetText(nameParam);
    OnValueChanged(a);
}

void TweakableFloat::OnDestroy() {
    if (engine::ui::Slider* s = slider.Get()) s->onValueChanged.Remove(_sliderListener);
}

void TweakableFloat::OnValueChanged(float v) {
    FloatValue.SetValue(v);
    // Only the text is cut to three decimals, rounding down: 0.1239 shows as 0.123, while the full
    // value is published and stored.
    if (engine::ui::Text* t = value.Get()) t->SetText(fmt::format("{}", std::floor(v * 1000.0f) / 1000.0f));
    if (engine::Prefs* prefs = engine::Prefs::Global()) {
        prefs->SetFloat(Key(), v);
        prefs->Flush();
    }
}

}  // namespace game
