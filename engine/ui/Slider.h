#pragma once
// A horizontal slider from minValue (left) to maxValue (right). A press sets the value under
// the pointer and dragging follows it; onValueChanged is raised when the value changes.
//
// The value is kept within [minValue, maxValue] and rounded to a whole number when
// wholeNumbers is set. fillRect (optional) stretches from the left to the value; handleRect
// (optional) sits at the value. The pointer is measured against the slider's own rectangle.

#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Slider : public Selectable, public IDragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    /// Clamps (and rounds); raises onValueChanged when the stored value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// 0..1 along the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override;
    void LateUpdate() override;

    void OnPointerDown(const PointerEvent& e) override;
    bool DragsOnPress() const override { return true; }
    void OnDrag(const PointerEvent& e) override;

private:
    float Clean(float v) const;
    void SetFromPointer(const glm::vec2& px);
    void UpdateVisuals();
};

}  // namespace engine::ui
