/*
 * Showing the object only sets a flag; the next FixedUpdate clears it and throws once, and hiding
 * the object first cancels the throw. Throw finds for each child body a unit direction square to
 * the object's up axis, then draws its speeds and spin at random.
 */
#include "game/core/ShardBurst.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace game {

void ShardBurst::OnEnable() {
    _pending = true;
}

void ShardBurst::OnDisable() {
    _pending = false;
}

void ShardBurst::FixedUpdate() {
    if (!_pending) return;
    _pending = false;
    Throw();
}

void ShardBurst::Throw() {
    const engine::Transform& root = transform();
    const glm::vec3 axis = root.Up();
    const glm::vec3 centre = root.Position();
    const float maxSpin = std::max(spin, 0.0f);
    for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
        if (&body->gameObject() == &gameObject()) continue;
        glm::vec3 out = body->transform().Position() - centre;
        // Takes out the part along the axis: with the axis at (0, 1, 0), an offset of (0.3, 0.5,
        // 0) becomes (0.3, 0, 0).
        out -= axis * glm::dot(out, axis);
        if (glm::length(out) < 1e-4f) {
            // A piece on the axis (the base, the neck) flies off any way round.
            const float a = engine::Random::Range(0.0f, 6.2831853f);
            out = root.Rotation() * glm::vec3(std::cos(a), 0.0f, std::sin(a));
        }
        out = glm::normalize(out);
        // A range given backwards, say x = 2 and y = 1, collapses to x.
        const float outward = engine::Random::Range(outwardSpeed.x, std::max(outwardSpeed.x, outwardSpeed.y));
        const float upward = engine::Random::Range(upwardSpeed.x, std::max(upwardSpeed.x, upwardSpeed.y));
        body->SetVelocity(out * outward + glm::vec3(0.0f, upward, 0.0f));
        body->SetAngularVelocity({engine::Random::Range(-maxSpin, maxSpin),
                                  engine::Random::Range(-maxSpin, maxSpin),
                                  engine::Random::Range(-maxSpin, maxSpin)});
    }
}

}  // namespace game
