/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. Pointer
 * positions become a fraction of the slider's width, then a value, which passes through Clean
 * before it is stored. Visuals are refreshed again in LateUpdate, so direct writes to the fields
 * show up too.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/detail/Layout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Slider::Clean(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    // Rounding can leave the range: with 0.4 to 2.6, a value of 2.6 rounds to 3 and is brought
    // back to 2.
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::SetValue(float v) {
    const float before = value;
    SetValueWithoutNotify(v);
    if (value != before) onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clean(v);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // A reversed range works as well: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
    return std::clamp((Clean(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::Awake() {
    Selectable::Awake();
    value = Clean(value);
    UpdateVisuals();
}

void Slider::LateUpdate() {
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (RectTransform* f = fillRect.Get()) {
        f->anchorMin.x = 0.0f;
        f->anchorMax.x = t;
    }
    if (RectTransform* h = handleRect.Get()) {
        h->anchorMin.x = t;
        h->anchorMax.x = t;
    }
}

void Slider::SetFromPointer(const glm::vec2& px) {
    const detail::Frame frame = detail::ResolveFrame(gameObject());
    if (frame.local.width <= 0) return;
    const glm::vec2 local = frame.FromPixels(px);
    // For a width of 200 and a centred pivot the left edge is -100, so a pointer at 50 gives 0.75.
    SetNormalizedValue((local.x - frame.local.x) / frame.local.width);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine::ui
