/*
 * Start freezes the bag's body and the player's hit frees it.
 */
#include "game/props/reacting/BoxerDrop.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/services/SFX.h"

namespace game {

void BoxerDrop::Start() {
    _body = gameObject().GetComponent<engine::Rigidbody>();
    if (_body) _body->SetKinematic(true);
    collided = false;
}

void BoxerDrop::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    // Tested at every hit, apart from the sound's flag, so a bag made kinematic again would drop
    // again, silently.
    if (_body && _body->isKinematic()) _body->SetKinematic(false);
    if (!collided) {
        SFX::SandDrop();
        collided = true;
    }
}

}  // namespace game
