#pragma once
// An axis-aligned rectangle: x, y is its minimum corner.
//
// The UI uses it in two spaces, always said at the declaration:
//   window pixels   origin at the top left of the window, y growing downwards;
//   reference units the canvas's layout space, origin at the bottom left, y growing upwards.

#include <glm/glm.hpp>

namespace engine::ui {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    /// Half-open: the minimum edges are inside, the maximum edges are not.
    bool Contains(const glm::vec2& p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    /// The overlap (empty, with zero size, when they do not meet).
    UiRect Intersect(const UiRect& o) const {
        const glm::vec2 a = glm::max(Min(), o.Min());
        const glm::vec2 b = glm::min(Max(), o.Max());
        return {a.x, a.y, glm::max(0.0f, b.x - a.x), glm::max(0.0f, b.y - a.y)};
    }
    static UiRect FromMinMax(const glm::vec2& a, const glm::vec2& b) {
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine::ui
