#pragma once
// A pool flamingo: its trigger throws the bottle that enters it into a fresh first jump, with a
// squeak and a squash.

#include "engine/core/Component.h"
#include "game/props/reacting/SquashPunch.h"

#include <glm/vec3.hpp>

namespace game {

class Flamingo : public engine::Component {
public:
    /// How much the squash takes off the flamingo's local scale.
    glm::vec3 scaleDown{0.0f, 0.25f, 0.0f};

    /// Trigger callback: a collider tagged "Player" is reset and kicked, cue Flamingo, squash.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    SquashPunch _squash;
};

}  // namespace game
