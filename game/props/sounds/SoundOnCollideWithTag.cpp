#include "game/props/sounds/SoundOnCollideWithTag.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collision.h"

#include <optional>

namespace game {

void SoundOnCollideWithTag::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(tag) || soundOnCollide.empty()) return;
    if (!engine::AudioManager::Exists()) return;
    // The pitch is not part of play, so it comes from the game's general stream, not the level's.
    std::optional<float> pitch;
    if (randomPitch) pitch = engine::Random::Range(MIN_PITCH, MAX_PITCH);
    engine::AudioManager::Instance()->Play(soundOnCollide, 1.0f, pitch);
}

}  // namespace game
