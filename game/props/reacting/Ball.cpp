/*
 * A player hit throws the bottle, pushes the ball and plays the cue.
 */
#include "game/props/reacting/Ball.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/props/reacting/Bounce.h"
#include "game/services/SFX.h"

namespace game {

void Ball::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    Bounce::ResetThenPunch();
    // With a 0.02 s step, a ball of mass 1 gains 0.06 units/s towards -x; without a body the rest
    // still happens.
    if (auto* body = gameObject().GetComponent<engine::Rigidbody>())
        body->AddForce(PUSH, engine::ForceMode::Force);
    SFX::Ball();
}

}  // namespace game
