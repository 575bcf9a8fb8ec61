/*
 * Plays the flush for player hits only; other objects are turned away before they reach the gate
 * and its flag.
 */
#include "game/props/opening/Toilet.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/props/SelfJumpGate.h"
#include "game/services/SFX.h"

namespace game {

void Toilet::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    if (SelfJumpGate::Lets(_played)) SFX::Toilet();
}

}  // namespace game
