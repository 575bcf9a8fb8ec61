#pragma once
// An axis-aligned box in world or local units. A default-made Bounds is empty (contains nothing)
// until a point is added.

#include <glm/glm.hpp>

#include <algorithm>
#include <limits>

namespace engine {

struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{-std::numeric_limits<float>::max()};

    static Bounds FromCenterExtents(const glm::vec3& center, const glm::vec3& extents) {
        return {center - extents, center + extents};
    }

    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    /// Half the size along each axis.
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
    glm::vec3 Size() const { return max - min; }

    void Encapsulate(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Encapsulate(const Bounds& b) {
        if (b.IsEmpty()) return;
        Encapsulate(b.min);
        Encapsulate(b.max);
    }
    bool Contains(const glm::vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }

    /// The box around this box after an affine transform (empty stays empty).
    Bounds Transformed(const glm::mat4& m) const {
        if (IsEmpty()) return {};
        const glm::vec3 c = glm::vec3(m * glm::vec4(Center(), 1.0f));
        const glm::vec3 e = Extents();
        const glm::mat3 a(m);
        glm::vec3 r;
        for (int i = 0; i < 3; ++i)
            r[i] = std::abs(a[0][i]) * e.x + std::abs(a[1][i]) * e.y + std::abs(a[2][i]) * e.z;
        return FromCenterExtents(c, r);
    }
};

}  // namespace engine
