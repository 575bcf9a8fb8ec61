#include "game/services/Silencer.h"

#include "engine/audio/AudioManager.h"
#include "game/data/GameData.h"

namespace game {

void Silencer::UpdateSound() {
    engine::AudioManager* audio = engine::AudioManager::Instance();
    if (!audio) return;
    if (NSGameData::GameData::Instance().SoundEnabled())
        audio->UnmuteAll();
    else
        audio->MuteAll();
}

void Silencer::Awake() {
    // One listener for the whole run, whatever the number of Silencers made: the handler is
    // static and touches no instance.
    static bool added = false;
    static NSGameData::GameData* addedTo = nullptr;
    auto& data = NSGameData::GameData::Instance();
    if (!added || addedTo != &data) {
        data.OnSoundStateChanged.Add(&Silencer::UpdateSound);
        added = true;
        addedTo = &data;
    }
}

}  // namespace game
