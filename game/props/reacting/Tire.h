#pragma once
// A tyre: the bottle that hits it leaves in a fresh first jump, with the tyre's sound and a squash.

#include "engine/core/Component.h"
#include "game/props/reacting/SquashPunch.h"

#include <glm/vec3.hpp>

namespace game {

class Tire : public engine::Component {
public:
    /// How much the squash takes off the tyre's local scale (world-axis components, >= 0).
    glm::vec3 scaleDown{0.0f, 0.25f, 0.0f};

    /// Contact callback: a collider tagged "Player" is reset and kicked, cue Tire, squash.
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    SquashPunch _squash;
};

}  // namespace game
