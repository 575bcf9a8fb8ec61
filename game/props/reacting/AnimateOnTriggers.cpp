/*
 * Sends a named animator trigger on entry, exit and switching off, with no tag test, so
 * overlapping colliders each send their own.
 */
#include "game/props/reacting/AnimateOnTriggers.h"

#include "engine/render/Animator.h"

namespace game {

void AnimateOnTriggers::OnTriggerEnter(engine::Collider&) {
    if (animator) animator->SetTrigger(animTrigOnCollide);
}

void AnimateOnTriggers::OnTriggerExit(engine::Collider&) {
    if (animator) animator->SetTrigger(animTrigOnLeave);
}

void AnimateOnTriggers::OnDisable() {
    if (animator) animator->SetTrigger(animTrigOnDisable);
}

}  // namespace game
