/*
 * Answers a hit by a collider tagged "Player" with a kick through Bounce and then an optional
 * sound.
 */
#include "game/props/reacting/PunchUp.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/props/reacting/Bounce.h"

namespace game {

void PunchUp::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    // No result comes back from the kick, so the sound plays whether or not the bottle was thrown.
    Bounce::PunchThenReset();
    if (!SoundName.empty() && engine::AudioManager::Exists())
        engine::AudioManager::Instance()->Play(SoundName);
}

}  // namespace game
