#pragma once
// A chair that tips over when the bottle hits it: its body turns to (0, 0, rotation) in `time`
// seconds and then falls under physics. It tips once; switching it off stops a tip under way and
// makes the chair ready (kinematic) to tip again.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Rigidbody;
}

namespace game {

class DropChair : public engine::Component {
public:
    /// The tipped rotation about z, degrees (absolute, world).
    float rotation = 45.0f;
    /// Seconds the tip takes.
    float time = 1.0f;
    /// The chair's own body, taken when created.
    engine::Ref<engine::Rigidbody> rBody;
    /// Set by the first hit; cleared when switched off.
    bool inRotate = false;
    engine::Tween tweener;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDisable() override;
};

}  // namespace game
