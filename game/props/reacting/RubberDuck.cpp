/*
 * Turns a hit by a collider tagged "Player" into a wobble, a throw and a squeak. The animator and
 * the session are both optional, and the throw needs neither.
 */
#include "game/props/reacting/RubberDuck.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/render/Animator.h"
#include "game/core/StateGameManager.h"
#include "game/props/reacting/Bounce.h"

namespace game {

void RubberDuck::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    if (thisAnimator) thisAnimator->SetTrigger("Collide");
    // The reset comes before the punch, the reverse of PunchUp, so a bottle that has used up its
    // kicks is thrown as well.
    Bounce::ResetThenPunch();
    if (StateGameManager* session = StateGameManager::Instance()) session->PlayDuck();
}

}  // namespace game
