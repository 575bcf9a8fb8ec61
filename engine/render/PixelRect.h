#pragma once
// A rectangle in screen pixels: origin at the top left, y growing downwards.

#include <glm/glm.hpp>

namespace engine {

struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool Contains(const glm::vec2& p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    /// The overlap of two rectangles (empty when they do not meet).
    PixelRect Intersect(const PixelRect& o) const {
        const float x0 = glm::max(x, o.x), y0 = glm::max(y, o.y);
        const float x1 = glm::min(x + width, o.x + o.width), y1 = glm::min(y + height, o.y + o.height);
        return {x0, y0, glm::max(0.0f, x1 - x0), glm::max(0.0f, y1 - y0)};
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace engine
