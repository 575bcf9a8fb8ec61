/*
 * The body is held kinematic from Start until the first player collision, which starts Drop.
 */
#include "game/props/opening/TableFalling.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/props/Swing.h"
#include "game/services/SFX.h"

namespace game {

void TableFalling::Start() {
    rb = gameObject().GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = rb.Get()) body->SetKinematic(true);
}

void TableFalling::OnCollisionEnter(const engine::Collision& collision) {
    if (_fallen || !collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    // Nothing clears this flag, so contacts during or after the fall return early.
    _fallen = true;
    busy = StartRoutine(Drop());
}

engine::Routine TableFalling::Drop() {
    SFX::Shelf_2();
    if (engine::Rigidbody* body = rb.Get()) body->SetKinematic(false);
    // The body is already released, so the table falls while the leg swings; without a leg only
    // the wait remains.
    if (engine::GameObject* leg = legTransform.Get()) co_await Swing(leg->transform(), {0, 0, -63}, 0.7f);
    co_await engine::WaitSeconds(1.5f);
}

}  // namespace game
