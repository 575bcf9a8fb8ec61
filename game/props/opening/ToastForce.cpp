/*
 * Turns the entry of an object tagged "Toaster" into a kick reset followed by a kick.
 */
#include "game/props/opening/ToastForce.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/PlayerBottleManager.h"

namespace game {

void ToastForce::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Toaster")) return;
    PlayerBottleManager* bottle = _playerBottle.Get();
    // The fallback is not stored, so it is looked up at each entry while the reference is empty.
    if (!bottle) bottle = PlayerBottleManager::Instance();
    if (!bottle) return;
    bottle->ResetPlayerJumps();
    bottle->Punch();
}

}  // namespace game
