#pragma once
// A rubber duck: it squeaks and wobbles (animation trigger "Collide") and throws the bottle
// into a fresh first jump. Its squeak keeps quiet while a loudspeaker clip plays.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class RubberDuck : public engine::Component {
public:
    /// The duck's animation (trigger "Collide"); may be empty.
    engine::Ref<engine::Animator> thisAnimator;

    /// Contact callback: a collider tagged "Player": "Collide", reset and kick, PlayDuck.
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
