/*
 * Caches its object's animator in Awake and sends "Hit" at each collision, or nothing without an
 * animator.
 */
#include "game/props/reacting/BoxerFrame.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"

namespace game {

void BoxerFrame::Awake() {
    _animator = gameObject().GetComponent<engine::Animator>();
}

void BoxerFrame::OnCollisionEnter(const engine::Collision&) {
    if (_animator) _animator->SetTrigger("Hit");
}

}  // namespace game
