/*
 * A player hit starts a tween that turns the body, and its completion hands the chair to physics.
 * inRotate stays set after the tip, so only OnDisable makes another possible.
 */
#include "game/props/reacting/DropChair.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenManager.h"

namespace game {

void DropChair::Awake() {
    rBody = gameObject().GetComponent<engine::Rigidbody>();
}

void DropChair::OnCollisionEnter(const engine::Collision& collision) {
    if (inRotate || !collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    engine::TweenManager* tweens = engine::TweenManager::Instance();
    // Returning before inRotate is set leaves the chair ready for a later hit.
    if (!rBody || !tweens) return;
    inRotate = true;
    const engine::Ref<engine::Rigidbody> body = rBody;
    // The callbacks hold a copy of the body reference, not the chair, and test it at each use; the
    // identity rotation stands in when the body is gone.
    tweener = tweens
                  ->ToRotation([body] { return body ? body->rotation() : glm::quat(1, 0, 0, 0); },
                               [body](const glm::quat& q) {
                                   if (body) body->MoveRotation(q);
                               },
                               engine::Transform::EulerToQuat({0.0f, 0.0f, rotation}), time)
                  .SetTarget(gameObject().Id().Packed())
                  .OnComplete([body] {
                      if (body) body->SetKinematic(false);
                  });
}

void DropChair::OnDisable() {
    // The tween is stopped before the body is frozen, so that its completion cannot free the body
    // again.
    tweener.Kill();
    inRotate = false;
    if (rBody) rBody->SetKinematic(true);
}

}  // namespace game
