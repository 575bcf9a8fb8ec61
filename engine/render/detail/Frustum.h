#pragma once
// The six planes of a view-projection (OpenGL clip space), normals pointing inwards, and the
// test of a world-space box against them.

#include "engine/render/Bounds.h"

#include <glm/glm.hpp>

#include <array>

namespace engine::detail {

struct Frustum {
    std::array<glm::vec4, 6> planes;
    explicit Frustum(const glm::mat4& m) {
        const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    }
    /// False only when the box lies wholly outside one plane (so some boxes near a corner of the
    /// frustum pass); false for an empty box. A box inside another passes whenever that one does,
    /// but for rounding: callers that rely on it grow the outer box a little.
    bool Intersects(const Bounds& b) const {
        if (b.IsEmpty()) return false;
        const glm::vec3 c = b.Center(), e = b.Extents();
        for (const glm::vec4& p : planes) {
            const glm::vec3 n(p);
            if (glm::dot(n, c) + p.w + glm::dot(glm::abs(n), e) < 0.0f) return false;
        }
        return true;
    }
};

}  // namespace engine::detail
