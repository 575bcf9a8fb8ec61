#pragma once
// Turns a collider's geometry into a Bullet shape at the object's scale.

#include "engine/physics/ColliderShape.h"

#include <btBulletCollisionCommon.h>

#include <glm/glm.hpp>

#include <memory>
#include <string_view>

namespace engine::bullet {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    float volume = 0.0f;       // world units^3
    float innerRadius = 0.0f;  // half the thinnest extent
    btVector3 unitInertia{0, 0, 0};
};

/// Never fails: bad geometry (no points, zero size) is logged with the object's name and gives a
/// tiny box instead.
BuiltShape BuildShape(const ColliderShape& shape, const glm::vec3& scale, std::string_view objectName);

}  // namespace engine::bullet
