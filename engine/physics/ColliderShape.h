#pragma once
// The geometry of a collider in its object's local units, before the object's scale.

#include <glm/glm.hpp>

#include <span>

namespace engine {

enum class ColliderShapeKind { Box, Sphere, Capsule, Cylinder, ConvexHull };

struct ColliderShape {
    ColliderShapeKind kind = ColliderShapeKind::Box;
    /// Box: half the size along each local axis.
    glm::vec3 halfExtents{0.5f};
    /// Sphere, Capsule, Cylinder.
    float radius = 0.5f;
    /// Capsule: total length, caps included; Cylinder: length.
    float height = 1.0f;
    /// Capsule, Cylinder: the local axis of the length (0 = x, 1 = y, 2 = z).
    int axis = 1;
    /// ConvexHull: the points whose hull is the shape, in the collider's frame (centre not added).
    std::span<const glm::vec3> points;
};

}  // namespace engine
