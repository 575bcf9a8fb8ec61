/*
 * Stores a widget's placement as anchors, pivot, size and position, and works out rectangles only
 * when asked. The offset setters rewrite size and position together, while each rectangle or point
 * query resolves a fresh frame from the current fields, so nothing here needs invalidating.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/detail/Layout.h"

namespace engine::ui {

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsetMin({left, bottom});
    SetOffsetMax({-right, -top});
}

void RectTransform::SetOffsetMin(const glm::vec2& offset) {
    const glm::vec2 max = OffsetMax();
    // Stretch(10, 0, 20, 0) ends with x offsets 10 and -20, so sizeDelta.x is -30 and, with pivot
    // 0.5, anchoredPosition.x is -5.
    sizeDelta = max - offset;
    anchoredPosition = offset + sizeDelta * pivot;
}

void RectTransform::SetOffsetMax(const glm::vec2& offset) {
    const glm::vec2 min = OffsetMin();
    sizeDelta = offset - min;
    anchoredPosition = min + sizeDelta * pivot;
}

UiRect RectTransform::LocalRect() const {
    return detail::ResolveFrame(gameObject()).local;
}

UiRect RectTransform::ScreenRect() const {
    return detail::ResolveFrame(gameObject()).PixelBounds();
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& px) const {
    return detail::ResolveFrame(gameObject()).Contains(px);
}

glm::vec2 RectTransform::ScreenToLocal(const glm::vec2& px) const {
    return detail::ResolveFrame(gameObject()).FromPixels(px);
}

Canvas* RectTransform::RootCanvas() const {
    return detail::FindRootCanvas(gameObject());
}

}  // namespace engine::ui
