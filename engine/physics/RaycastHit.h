#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;

/// A ray's hit, filled by PhysicsWorld::Raycast.
struct RaycastHit {
    Collider* collider = nullptr;
    /// The body of the hit collider; nullptr for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// World position of the hit.
    glm::vec3 point{0.0f};
    /// Unit world normal of the hit surface, facing the ray's origin.
    glm::vec3 normal{0.0f};
    /// Distance from the ray's origin, world units.
    float distance = 0.0f;
};

/// Whether queries see trigger colliders.
enum class QueryTriggers { Ignore, Collide };

}  // namespace engine
