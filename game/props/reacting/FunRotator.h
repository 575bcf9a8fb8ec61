#pragma once
// A spinning top: it turns at a steady rate in game time, held by a kinematic body, until the
// bottle knocks it; then it stops turning and tumbles under physics.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

namespace game {

class FunRotator : public engine::Component {
public:
    /// The part that spins (about its local up axis); may be empty.
    engine::Ref<engine::GameObject> target;
    /// Degrees per second of game time.
    float speed = 20.0f;
    /// Set on the first frame, cleared by the knock.
    bool canRotate = true;

    /// Takes the own body and makes it kinematic; the top may turn.
    void Start() override;
    /// Each physics step while canRotate: the target turns by speed x step time.
    void FixedUpdate() override;
    /// A collider tagged "Player" while canRotate: the top stops and falls.
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Ref<engine::Rigidbody> _body;
};

}  // namespace game
