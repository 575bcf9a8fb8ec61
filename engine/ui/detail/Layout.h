#pragma once
// Where a widget is: the map from its own units to window pixels and its rectangle in them.

#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

#include <cmath>

namespace engine {
class GameObject;
}

namespace engine::ui {
class Canvas;
}

namespace engine::ui::detail {

struct Frame {
    /// Own units (y up) to window pixels (y down).
    glm::mat3 toPixels{1.0f};
    /// The rectangle in own units (the pivot at the origin; a root canvas: its bottom-left).
    UiRect local;
    /// Window pixels per reference unit of the root canvas.
    float canvasScale = 1.0f;

    glm::vec2 ToPixels(const glm::vec2& p) const { return glm::vec2(toPixels * glm::vec3(p, 1.0f)); }
    glm::vec2 FromPixels(const glm::vec2& px) const {
        return glm::vec2(glm::inverse(toPixels) * glm::vec3(px, 1.0f));
    }
    /// The box around the rectangle in window pixels.
    UiRect PixelBounds() const;
    /// Whether the pixel lies inside the (possibly turned) rectangle.
    bool Contains(const glm::vec2& px) const { return local.Contains(FromPixels(px)); }
    /// Whether it has no rotation or shear (its pixels are axis-aligned).
    bool IsAxisAligned() const {
        return std::abs(toPixels[0][1]) < 1e-5f && std::abs(toPixels[1][0]) < 1e-5f;
    }
};

/// A root canvas's frame for the current screen.
Frame CanvasFrame(const Canvas& canvas);
/// A frame covering the whole screen at the default scale (objects with no canvas above).
Frame ScreenFrame();
/// A child's frame from its parent's.
Frame ChildFrame(const Frame& parent, const GameObject& child);
/// Walks up to the root canvas and computes the object's frame from the current values.
Frame ResolveFrame(const GameObject& object);
/// The top-most Canvas at or above the object, or nullptr.
Canvas* FindRootCanvas(const GameObject& object);

}  // namespace engine::ui::detail
