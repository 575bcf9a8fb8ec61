/*
 * Passes the start and end of a player contact, and the switching off, to the animator as named
 * triggers, doing nothing without an animator.
 */
#include "game/props/reacting/AnimateOnCollides.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/render/Animator.h"

namespace game {

namespace {
bool IsBottle(const engine::Collision& c) {
    return c.gameObject && c.gameObject->CompareTag("Player");
}
}  // namespace

void AnimateOnCollides::OnCollisionEnter(const engine::Collision& collision) {
    if (IsBottle(collision) && animator) animator->SetTrigger(animTrigOnCollide);
}

void AnimateOnCollides::OnCollisionExit(const engine::Collision& collision) {
    if (IsBottle(collision) && animator) animator->SetTrigger(animTrigOnLeave);
}

// No contact is needed here: the trigger is sent whether or not the bottle is touching.
void AnimateOnCollides::OnDisable() {
    if (animator) animator->SetTrigger(animTrigOnDisable);
}

}  // namespace game
