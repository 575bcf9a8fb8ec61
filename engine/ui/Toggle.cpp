/*
 * Keeps a switch's value apart from its look: the setters change only isOn, and each Update moves
 * _switch towards it and applies the result to whichever of graphic, knob and track are set.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
}

void Toggle::Awake() {
    Selectable::Awake();
    // Starting at the end position means no slide on first show.
    _switch = isOn ? 1.0f : 0.0f;
    ApplyState();
}

void Toggle::Update() {
    Selectable::Update();
    const float target = isOn ? 1.0f : 0.0f;
    const float step = switchDuration > 0 ? Time::unscaledDeltaTime() / switchDuration : 1.0f;
    // The step is linear and stops at the target: with 0.12 s and frames of 0.03 s it is 0.25, so
    // four frames.
    _switch = _switch < target ? std::min(target, _switch + step) : std::max(target, _switch - step);
    ApplyState();
}

void Toggle::ApplyState() {
    if (GameObject* g = graphic.Get()) g->SetActive(isOn);
    if (RectTransform* k = knob.Get())
        k->anchoredPosition = glm::mix(knobOffPosition, knobOnPosition, _switch);
    if (Graphic* t = track.Get()) t->color = glm::mix(trackOffColor, trackOnColor, _switch);
}

}  // namespace engine::ui
