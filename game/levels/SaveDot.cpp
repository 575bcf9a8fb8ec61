/*
 * Filters trigger contacts by tag and passes the player's on to the animator; without an animator
 * the contact does nothing.
 */
#include "game/levels/SaveDot.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"

namespace game {

void SaveDot::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (thisAnimator) thisAnimator->SetTrigger("Use");
}

}  // namespace game
