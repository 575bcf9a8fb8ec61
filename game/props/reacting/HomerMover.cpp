/*
 * Turns the first trigger entry by a collider tagged "Player" into one animator trigger; nothing
 * here clears move again.
 */
#include "game/props/reacting/HomerMover.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"

namespace game {

void HomerMover::OnTriggerEnter(engine::Collider& other) {
    if (move || !other.gameObject().CompareTag("Player")) return;
    // Set before the animator is looked up, so a pass that finds no animator still uses up the one
    // walk.
    move = true;
    engine::Animator* animator =
        m_animator ? m_animator.Get() : gameObject().GetComponent<engine::Animator>();
    if (animator) animator->SetTrigger("walkAndBack");
}

}  // namespace game
