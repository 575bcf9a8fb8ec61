#pragma once
// An on/off switch. A click flips isOn and raises onValueChanged with the new value.
//
// Its look: graphic (optional) is shown while on; the knob (optional) slides between
// knobOffPosition and knobOnPosition (anchored positions) and the track (optional) changes
// between trackOffColor and trackOnColor, both over switchDuration seconds of real time.

#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable {
public:
    bool isOn = false;
    Event<bool> onValueChanged;

    Ref<GameObject> graphic;
    Ref<RectTransform> knob;
    glm::vec2 knobOffPosition{-36.0f, 0.0f};
    glm::vec2 knobOnPosition{36.0f, 0.0f};
    Ref<Graphic> track;
    glm::vec4 trackOffColor{0.75f, 0.77f, 0.80f, 1.0f};
    glm::vec4 trackOnColor{0.30f, 0.80f, 0.45f, 1.0f};
    float switchDuration = 0.12f;

    /// Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void Update() override;

protected:
    void OnClicked() override { SetIsOn(!isOn); }

private:
    void ApplyState();
    float _switch = -1.0f;  // 0 off .. 1 on, as shown; negative until first shown
};

}  // namespace engine::ui
