/*
 * Expands the cue table at compile time into rows of cue name, sound name and function pointer.
 * FindCue scans them in order, and its pointers stay valid for the whole run.
 */
#include "game/services/SFX.h"

#include "engine/audio/AudioManager.h"

namespace game {

namespace {

#define HF_SFX_ROW(cue, sound) {#cue, sound, &SFX::cue},
constexpr SFX::Cue CUES[] = {HF_SFX_CUES(HF_SFX_ROW)};
#undef HF_SFX_ROW

}  // namespace

void SFX::PlayOnce(std::string_view sound) {
    if (engine::AudioManager* audio = engine::AudioManager::Instance()) audio->Play(sound);
}

std::span<const SFX::Cue> SFX::Cues() {
    return CUES;
}

const SFX::Cue* SFX::FindCue(std::string_view cue) {
    for (const Cue& c : CUES)
        if (c.cue == cue) return &c;
    return nullptr;
}

}  // namespace game
