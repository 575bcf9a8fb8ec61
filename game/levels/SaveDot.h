#pragma once
// The checkpoint marker at a room's spawn point: plays its "Use" animation when the bottle passes.
// It has no effect on play.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class SaveDot : public engine::Component {
public:
    /// The marker's animation; its controller binds the trigger "Use". May be empty.
    engine::Ref<engine::Animator> thisAnimator;

    /// Fixed-step trigger callback: a collider tagged "Player" fires "Use".
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
