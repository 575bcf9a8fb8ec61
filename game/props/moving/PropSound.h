#pragma once
// Sounds that a prop plays by name rather than through a gameplay cue: positioned at the prop,
// stopped by name or by the prop that started them. A missing audio manager or sound plays nothing.

#include "engine/audio/AudioManager.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>

namespace game {

class PropSound {
public:
    /// Plays once at a world position; `ownerId` (a packed object id) lets StopOwned end it.
    static void PlayAt(std::string_view name, const glm::vec3& position, uint64_t ownerId) {
        if (engine::AudioManager* audio = engine::AudioManager::Instance())
            audio->PlayAt(name, position, ownerId);
    }
    /// Plays once, not positioned.
    static void Play(std::string_view name) {
        if (engine::AudioManager* audio = engine::AudioManager::Instance()) audio->Play(name);
    }
    /// Stops every playing instance of the name.
    static void StopByName(std::string_view name) {
        if (engine::AudioManager* audio = engine::AudioManager::Instance()) audio->StopByName(name);
    }
    /// Stops every sound started with that owner.
    static void StopOwned(uint64_t ownerId) {
        if (engine::AudioManager* audio = engine::AudioManager::Instance()) audio->StopByOwner(ownerId);
    }
};

}  // namespace game
