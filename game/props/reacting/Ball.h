#pragma once
// A ball: the bottle that hits it leaves in a fresh first jump and the ball rolls back the other
// way (a push of its own body towards -x for one physics step).

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace game {

class Ball : public engine::Component {
public:
    /// The push on the ball's own body: a continuous force (mass units x units/s^2) for one step.
    static constexpr glm::vec3 PUSH{-3.0f, 0.0f, 0.0f};

    /// Contact callback: a collider tagged "Player" is reset and kicked, the ball pushed, cue Ball.
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
