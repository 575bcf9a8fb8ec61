/*
 * A hit by the player starts a routine that moves the cup a step each frame and then frees its
 * body; Slide relies on Start having recorded startPos and made the body kinematic.
 */
#include "game/props/moving/CupMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void CupMover::Start() {
    cupTransform = &gameObject();
    startPos = transform().LocalPosition();
    rb = gameObject().GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = rb.Get()) body->SetKinematic(true);
}

void CupMover::OnCollisionEnter(const engine::Collision& collision) {
    if (_slid || !collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    _slid = true;
    slide = StartRoutine(Slide());
}

engine::Routine CupMover::Slide() {
    engine::Transform& t = transform();
    t.SetLocalPosition(startPos);
    // Tested before each step, so the cup ends slightly past finishpos.x: at speed 80 and 0.02 s a
    // frame, by up to 1.6 units.
    while (t.LocalPosition().x <= finishpos.x) {
        glm::vec3 p = t.LocalPosition();
        p.x += speed * engine::Time::deltaTime();
        t.SetLocalPosition(p);
        co_await engine::EndOfFrame();
    }
    if (engine::Rigidbody* body = rb.Get()) {
        body->Sleep();
        body->SetKinematic(false);
    }
}

}  // namespace game
