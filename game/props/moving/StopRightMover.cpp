/*
 * A hit by a Player-tagged object starts a tween of angle, and each update converts that angle to
 * a rotation for Turn, which uses the rigidbody when it is active and the transform otherwise.
 * Enabling and disabling both level the plank through the same Turn.
 */
#include "game/props/moving/StopRightMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenManager.h"
#include "game/services/SFX.h"

namespace game {

void StopRightMover::Init() {
    body = gameObject().GetComponent<engine::Rigidbody>();
    tweenRot = {};
}

void StopRightMover::Turn(const glm::quat& rotation) {
    engine::Rigidbody* b = body.Get();
    if (b && b->IsActiveAndEnabled())
        b->MoveRotation(rotation);
    else
        transform().SetRotation(rotation);
}

void StopRightMover::OnEnable() {
    Init();
    // The quaternion's first argument is w, so this is the identity, the level pose.
    Turn(glm::quat(1, 0, 0, 0));
    tweenRot = {};
}

void StopRightMover::OnDisable() {
    triggered = false;
    Turn(glm::quat(1, 0, 0, 0));
    tweenRot = {};
}

void StopRightMover::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    // Two guards in succession: the handle refuses hits until OnStart sets triggered, and once
    // OnComplete has emptied the handle, triggered goes on refusing them.
    if (tweenRot || triggered) return;
    engine::TweenManager* tweens = engine::TweenManager::Instance();
    if (!tweens) return;
    angle = 0.0f;
    tweenRot = tweens->ToFloat([this] { return angle; }, [this](float a) { angle = a; }, angleTurn, timeAnim)
                   .SetEase(engine::Ease::OutSine)
                   .OnStart([this] {
                       SFX::Shelf_2();
                       triggered = true;
                   })
                   .OnUpdate([this] {
                       Turn(engine::Transform::EulerToQuat({0, 0, angle}));
                   })
                   .OnComplete([this] { tweenRot = {}; })
                   .SetTarget(Id().Packed());
}

}  // namespace game
