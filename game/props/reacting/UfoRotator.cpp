/*
 * Spins one part in LateUpdate until OnTriggerEnter sets collided, the flag the two share; nothing
 * here clears it.
 */
#include "game/props/reacting/UfoRotator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void UfoRotator::LateUpdate() {
    // No frame time enters here: at 60 frames a second the default 10 degrees gives 600 degrees a
    // second.
    if (!collided && m_transform) m_transform->transform().Rotate({0.0f, m_rotateSpeed, 0.0f});
}

void UfoRotator::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // This does not block later passes, which switch off the light and free the bodies again.
    collided = true;
    if (m_light) m_light->SetActive(false);
    for (auto& body : m_rigidbodies)
        if (body) body->SetKinematic(false);
}

}  // namespace game
