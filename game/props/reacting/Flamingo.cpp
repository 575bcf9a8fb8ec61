/*
 * A player entering the trigger is thrown with fresh kicks, then the cue plays and the squash runs
 * on the flamingo's own transform.
 */
#include "game/props/reacting/Flamingo.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/props/reacting/Bounce.h"
#include "game/services/SFX.h"

namespace game {

void Flamingo::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    Bounce::ResetThenPunch();
    SFX::Flamingo();
    _squash.Play(transform(), scaleDown);
}

}  // namespace game
