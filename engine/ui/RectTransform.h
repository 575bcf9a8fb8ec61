#pragma once
// The rectangle of a widget, placed relative to its parent's rectangle (Unity-style anchors).
//
// Space: reference units of the canvas (see Canvas), y up. The anchors are fractions of the
// parent's rectangle (0, 0 its bottom-left corner, 1, 1 its top-right): when both anchors of an
// axis are equal the widget keeps sizeDelta as its size on that axis and anchoredPosition is the
// pivot's offset from the anchor; when they differ the widget stretches with the parent and
// sizeDelta is how much larger than the anchor span it is. The pivot (fractions of the widget's
// own rectangle) is the point that anchoredPosition places and around which the object's
// Transform scales and turns (local scale x, y and rotation about z are applied; its local
// position x, y moves the widget on top of its anchored place, which is how position tweens and
// punches animate widgets: keep it at zero otherwise).
//
// An object without a RectTransform under a canvas covers its parent's rectangle. Fields may be
// written at any time on the main thread (tweens drive them); rectangles are computed from the
// current values on demand.

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

namespace engine::ui {

class Canvas;

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    void SetAnchoredPosition(const glm::vec2& p) { anchoredPosition = p; }
    void SetSizeDelta(const glm::vec2& s) { sizeDelta = s; }
    void SetAnchors(const glm::vec2& min, const glm::vec2& max) {
        anchorMin = min;
        anchorMax = max;
    }
    /// Anchors at the parent's corners: the widget covers the parent, less the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    /// The bottom-left corner's offset from the bottom-left anchor, and the top-right corner's
    /// offset from the top-right anchor. Setting one keeps the other corner where it is.
    glm::vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    void SetOffsetMin(const glm::vec2& offset);
    void SetOffsetMax(const glm::vec2& offset);

    /// The widget's rectangle in its own units, relative to its pivot (before its scale).
    UiRect LocalRect() const;
    /// Its size in reference units (before its own scale).
    glm::vec2 Size() const { return LocalRect().Size(); }
    /// The rectangle in window pixels (origin top left, y down); with scale or rotation, the box
    /// around the turned rectangle.
    UiRect ScreenRect() const;
    /// Whether a point in window pixels is inside the (possibly turned) rectangle.
    bool ContainsScreenPoint(const glm::vec2& px) const;
    /// A point in window pixels in the widget's own units (relative to its pivot, y up).
    glm::vec2 ScreenToLocal(const glm::vec2& px) const;

    /// The canvas this widget is drawn on (the top-most Canvas above it), or nullptr.
    Canvas* RootCanvas() const;
};

}  // namespace engine::ui
