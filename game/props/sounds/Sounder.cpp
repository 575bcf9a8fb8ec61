/*
 * Turns a contact with the player into an animation trigger and a request to the session for a
 * clip, if the self-jump gate lets it through.
 */
#include "game/props/sounds/Sounder.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/render/Animator.h"
#include "game/core/StateGameManager.h"
#include "game/props/SelfJumpGate.h"

namespace game {

void Sounder::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    // The tag test comes first, so contacts with other things never reach the gate or _played.
    if (!SelfJumpGate::Lets(_played)) return;
    if (thisAnimator) thisAnimator->SetTrigger("Loudspeaker");
    if (StateGameManager* session = StateGameManager::Instance()) session->PlaySounder();
}

}  // namespace game
