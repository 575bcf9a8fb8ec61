#include "game/props/reacting/HomerMover.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"

namespace game {

void HomerMover::OnTriggerEnter(engine::Collider& other) {
    if (move || !other.gameObject().CompareTag("Player")) return;
    move = true;
    if (m_animator) m_animator->SetTrigger("walkAndBack");
}

}  // namespace game
