/*
 * canRotate links the two states: while it is set FixedUpdate turns the target, and the first
 * player hit clears it and frees the body.
 */
#include "game/props/reacting/FunRotator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void FunRotator::Start() {
    _body = gameObject().GetComponent<engine::Rigidbody>();
    if (_body) _body->SetKinematic(true);
    canRotate = true;
}

void FunRotator::FixedUpdate() {
    // At 20 degrees per second a 0.02 s step turns the target 0.4 degrees, a full turn in 18 s
    // whatever the frame rate.
    if (canRotate && target) target->transform().Rotate({0.0f, speed * engine::Time::fixedDeltaTime(), 0.0f});
}

void FunRotator::OnCollisionEnter(const engine::Collision& collision) {
    if (!canRotate || !collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    canRotate = false;
    if (_body) _body->SetKinematic(false);
}

}  // namespace game
