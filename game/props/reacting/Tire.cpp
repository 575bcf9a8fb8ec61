/*
 * Answers a hit by a collider tagged "Player" with a throw, a sound cue and a squash; SquashPunch
 * keeps the state that lasts between hits.
 */
#include "game/props/reacting/Tire.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/props/reacting/Bounce.h"
#include "game/services/SFX.h"

namespace game {

void Tire::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    Bounce::ResetThenPunch();
    SFX::Tire();
    // With the default scaleDown, a tyre of scale 1 is punched towards 0.75 in y.
    _squash.Play(transform(), scaleDown);
}

}  // namespace game
