/*
 * Solid and trigger contacts both end in Voice, which plays the touched object's sound at that
 * object's position. The set of component ids is the only state: it grows in Voice and is emptied
 * when the component leaves the view or is disabled.
 */
#include "game/props/sounds/SoundOnPlayerCollision.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/props/sounds/Sounds.h"

namespace game {

void SoundOnPlayerCollision::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) Voice(*collision.gameObject);
}

void SoundOnPlayerCollision::OnTriggerEnter(engine::Collider& other) {
    Voice(other.gameObject());
}

void SoundOnPlayerCollision::Voice(engine::GameObject& other) {
    auto* sounds = other.GetComponent<Sounds>();
    // insert returns false for an id already in the set, so one step both remembers and rejects.
    // The id is kept even when no audio manager exists.
    if (!sounds || !_alreadyPlayedSoundOnPlayer.insert(sounds->Id().Packed()).second) return;
    if (engine::AudioManager::Exists())
        engine::AudioManager::Instance()->PlayAt(sounds->SoundName(), other.transform().Position(),
                                                 other.Id().Packed());
}

void SoundOnPlayerCollision::OnBecameInvisible() {
    _alreadyPlayedSoundOnPlayer.clear();
}

void SoundOnPlayerCollision::OnDisable() {
    _alreadyPlayedSoundOnPlayer.clear();
}

}  // namespace game
