/*
 * Filters contacts by layer name and a one-shot flag.
 */
#include "game/core/LandSound.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"

namespace game {

void LandSound::OnCollisionEnter(const engine::Collision& collision) {
    if (collided || !collision.gameObject) return;
    if (collision.gameObject->layer() != engine::Layers::NameToLayer("Ground")) return;
    // Set before the sound checks, so an empty name or an absent audio manager still uses up the
    // contact.
    collided = true;
    if (!soundName.empty() && engine::AudioManager::Exists())
        engine::AudioManager::Instance()->PlayAt(soundName, transform().Position(), 0);
}

}  // namespace game
