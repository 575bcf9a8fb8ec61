#pragma once
// A flying-saucer toy that spins a fixed angle every frame until the bottle flies into it: then
// it stops for good, its light goes out and the bodies it holds up fall.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class Rigidbody;
}

namespace game {

class UfoRotator : public engine::Component {
public:
    /// The part that spins; may be empty.
    engine::Ref<engine::GameObject> m_transform;
    /// Degrees per frame (not per second), about the part's local up axis.
    float m_rotateSpeed = 10.0f;
    /// Switched off at the hit; may be empty.
    engine::Ref<engine::GameObject> m_light;
    /// Made non-kinematic at the hit.
    std::vector<engine::Ref<engine::Rigidbody>> m_rigidbodies;
    /// Set at the hit; a saucer set up with it set never spins.
    bool collided = false;

    void LateUpdate() override;
    /// Trigger callback: a collider tagged "Player" stops the saucer, puts out the light and drops
    /// the bodies.
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
