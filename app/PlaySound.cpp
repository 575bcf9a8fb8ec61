#include "app/PlaySound.h"

#include "engine/audio/SoundBank.h"
#include "game/services/SFX.h"

namespace app {

std::string PlaySoundName(std::string_view name, const engine::SoundBank& bank) {
    // The bank wins: "Bike" is both a bank sound (the freewheel) and a cue (which rings "Bell").
    if (!bank.Find(name))
        if (const game::SFX::Cue* cue = game::SFX::FindCue(name)) return std::string(cue->sound);
    return std::string(name);
}

}  // namespace app
