/*
 * Start decides once whether the block can sound at all, OnCollisionEnter plays the sound and
 * closes the collided latch at the floor, and OnDisable opens the latch again.
 */
#include "game/props/sounds/CubesSound.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void CubesSound::Start() {
    _body = gameObject().GetComponent<engine::Rigidbody>();
    _hasBody = _body && !_body->isKinematic();
}

void CubesSound::OnCollisionEnter(const engine::Collision& collision) {
    if (!_hasBody || collided || !collision.gameObject) return;
    // Kept for the end of the method, because floor and bottle contacts both sound but only the
    // floor ends the series.
    const bool floor = collision.gameObject->layer() == engine::Layers::GROUND;
    if (!floor && !collision.gameObject->CompareTag("Player")) return;
    if (engine::AudioManager::Exists())
        engine::AudioManager::Instance()->PlayAt(soundName, transform().Position(),
                                                 gameObject().Id().Packed());
    // Set after the sound, and even without an audio manager, so the first floor contact always
    // counts.
    if (floor) collided = true;
}

void CubesSound::OnDisable() {
    collided = false;
}

}  // namespace game
