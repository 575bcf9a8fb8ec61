/*
 * Both contact callbacks lead to Play, with isTrigger letting just one of them through, and both
 * ways of leaving the scene lead to StopAll. Nothing is remembered between contacts, so each one
 * plays anew.
 */
#include "game/props/sounds/Sound.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace game {

void Sound::OnCollisionEnter(const engine::Collision& collision) {
    if (!isTrigger && collision.gameObject) Play(*collision.gameObject);
}

void Sound::OnTriggerEnter(engine::Collider& other) {
    if (isTrigger) Play(other.gameObject());
}

void Sound::Play(const engine::GameObject& other) {
    // The tag is tested here, once for both kinds of contact.
    if (!other.CompareTag("Player") || soundOnCollide.empty() || !engine::AudioManager::Exists()) return;
    engine::AudioManager* audio = engine::AudioManager::Instance();
    if (atTransform)
        audio->PlayAt(soundOnCollide, transform().Position(), gameObject().Id().Packed());
    else
        audio->Play(soundOnCollide);
}

void Sound::OnDestroy() {
    StopAll();
}

void Sound::OnBecameInvisible() {
    StopAll();
}

// The stop goes by sound name and not by prop, and it is asked for even if this prop never played;
// props that share a name should be considered together.
void Sound::StopAll() {
    if (!soundOnCollide.empty() && engine::AudioManager::Exists())
        engine::AudioManager::Instance()->StopByName(soundOnCollide);
}

}  // namespace game
