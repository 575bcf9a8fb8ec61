/*
 * Plays a sound at the object's position on its first contact with the ground layer. The collided
 * flag is the only gate: Start sets it up, the first ground contact closes it and OnDisable opens
 * it.
 */
#include "game/props/sounds/OnGroundSound.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void OnGroundSound::Start() {
    _body = gameObject().GetComponent<engine::Rigidbody>();
    // An object without a body starts with the latch closed, which spares OnCollisionEnter a
    // separate check.
    collided = !_body;
}

void OnGroundSound::OnCollisionEnter(const engine::Collision& collision) {
    if (collided || !collision.gameObject || collision.gameObject->layer() != engine::Layers::GROUND) return;
    if (engine::AudioManager::Exists())
        engine::AudioManager::Instance()->PlayAt(soundName, transform().Position(),
                                                 gameObject().Id().Packed());
    // Closed even when there is no audio manager, so the first landing is used up either way.
    collided = true;
}

void OnGroundSound::OnDisable() {
    collided = false;
}

}  // namespace game
