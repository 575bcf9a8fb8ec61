#pragma once
// Throws a broken bottle's pieces apart: each time its object is shown, at the next physics step,
// every shown piece with a Rigidbody below this object gets a velocity out from the bottle's axis
// and up, and a random spin. The pieces then fall, bounce and come to rest under the physics.
//
// It waits for the step so that whoever shows the object can first move it into place.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace game {

class ShardBurst : public engine::Component {
public:
    /// Speed away from the object's up axis, world units per second: uniform in [x, y].
    glm::vec2 outwardSpeed{0.8f, 2.2f};
    /// Speed straight up in the world, world units per second: uniform in [x, y].
    glm::vec2 upwardSpeed{0.8f, 2.5f};
    /// Largest spin about each axis, radians per second (>= 0).
    float spin = 14.0f;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    /// Whether the pieces are still waiting for their throw.
    bool Pending() const { return _pending; }

private:
    void Throw();
    bool _pending = false;
};

}  // namespace game
