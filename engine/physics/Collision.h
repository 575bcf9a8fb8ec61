#pragma once
// What a contact callback receives (Component::OnCollisionEnter/Stay/Exit).

#include "engine/physics/ContactPoint.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// One touching pair of colliders seen from one side. Valid during the callback; keep a
/// Ref<Collider> (not the pointers) to remember the other side beyond it.
struct Collision {
    /// The other collider of the pair.
    Collider* collider = nullptr;
    /// The other collider's own object (the one whose tag and layer props test).
    GameObject* gameObject = nullptr;
    /// The body the other collider belongs to; nullptr for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// The receiver's collider of the pair (a body may have several).
    Collider* thisCollider = nullptr;
    /// The points of the contact, deepest first; empty in OnCollisionExit.
    std::vector<ContactPoint> contacts;
    /// The other collider's body velocity minus the receiver's at the start of the step
    /// (units/s); a static side counts as still.
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace engine
