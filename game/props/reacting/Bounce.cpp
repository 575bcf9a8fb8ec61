/*
 * Both methods look up the current bottle at each call and differ only in whether the kicks are
 * reset before or after the throw.
 */
#include "game/props/reacting/Bounce.h"

#include "game/core/PlayerBottleManager.h"

namespace game {

void Bounce::ResetThenPunch() {
    PlayerBottleManager* bottle = PlayerBottleManager::Instance();
    if (!bottle) return;
    bottle->ResetPlayerJumps();
    bottle->Punch();
}

void Bounce::PunchThenReset() {
    PlayerBottleManager* bottle = PlayerBottleManager::Instance();
    if (!bottle) return;
    bottle->Punch();
    bottle->ResetPlayerJumps();
}

}  // namespace game
