#pragma once
// How the movers place what they move: a kinematic body through its move for the next physics
// step (so it carries what stands on it), an object without a body through its transform.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <glm/vec3.hpp>

namespace game {

class MoverMotion {
public:
    /// The world position of the mover's parent (the origin without one); read at every update so
    /// that a moving parent carries the mover.
    static glm::vec3 ParentPosition(const engine::Transform& t) {
        return t.Parent() ? t.Parent()->Position() : glm::vec3(0.0f);
    }
    static void MoveTo(engine::Component& mover, engine::Rigidbody* body, const glm::vec3& world) {
        if (body && body->IsActiveAndEnabled())
            body->MovePosition(world);
        else
            mover.transform().SetPosition(world);
    }
};

}  // namespace game
