/*
 * Gives a voice to objects that land on this surface: the object's own Sounds component supplies
 * the name, and the sound plays at the object's position. Each Sounds id goes into
 * _alreadyPlayedSoundOnFloor once handled, and the set is emptied when this surface goes out of
 * view or is disabled.
 */
#include "game/props/sounds/SoundOnGroundCollision.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/core/PlayerBottleManager.h"
#include "game/props/sounds/Sounds.h"

namespace game {

void SoundOnGroundCollision::OnCollisionEnter(const engine::Collision& collision) {
    // A contact turned away here is not recorded, so the same object can still sound at a later
    // one.
    if (PlayerBottleManager::jumped || !collision.gameObject) return;
    engine::GameObject& other = *collision.gameObject;
    _rb = other.GetComponent<engine::Rigidbody>();
    _renderer = other.GetComponent<engine::Renderer>();
    auto* sounds = other.GetComponent<Sounds>();
    if (!sounds || HasPlayed(*sounds)) return;
    // Hidden and kinematic objects also leave without being recorded, and may sound on a contact
    // after they become visible and loose.
    if (!_renderer || !_renderer->isVisible()) return;
    if (!_rb || _rb->isKinematic()) return;
    if (engine::AudioManager::Exists())
        engine::AudioManager::Instance()->PlayAt(sounds->SoundName(), other.transform().Position(),
                                                 other.Id().Packed());
    // Recorded by packed id and not by pointer, so the set never refers to a component that has
    // been destroyed.
    _alreadyPlayedSoundOnFloor.insert(sounds->Id().Packed());
}

void SoundOnGroundCollision::OnBecameInvisible() {
    // From here on, objects that have already sounded may do so again at their next contact.
    _alreadyPlayedSoundOnFloor.clear();
}

void SoundOnGroundCollision::OnDisable() {
    _alreadyPlayedSoundOnFloor.clear();
}

}  // namespace game
