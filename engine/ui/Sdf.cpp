/*
 * Computes signed distances from a point to simple shapes, plus the corners of a star to feed to
 * Polygon. The functions are pure and share no state.
 */
#include "engine/ui/Sdf.h"

#include <algorithm>
#include <cmath>

namespace engine::ui::sdf {

float Circle(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}

float RoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r) {
    // Measures against a box shrunk by r on each side; subtracting r at the end grows it back with
    // round corners.
    const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 pa = p - a, ba = b - a;
    // The floor on the divisor lets a zero-length stroke work as a dot.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    // d holds the squared distance until the final root.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Each edge that passes this crossing test flips the sign, so an odd count means inside.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float Ring(glm::vec2 p, glm::vec2 c, float r, float halfWidth) {
    return std::abs(glm::length(p - c) - r) - halfWidth;
}

std::vector<glm::vec2> StarPoints(glm::vec2 c, float outer, float inner) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < 10; ++i) {
        // Minus 90 degrees points up because y runs down.
        const float a = glm::radians(-90.0f + 36.0f * float(i));
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    return v;
}

}  // namespace engine::ui::sdf
