/*
 * Plays one named sound on each trigger entry by a collider tagged "Player"; no state is kept, so
 * every entry plays it again.
 */
#include "game/props/sounds/ActivateSound.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

void ActivateSound::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Player") && engine::AudioManager::Exists())
        engine::AudioManager::Instance()->Play(soundOnTrigger);
}

}  // namespace game
