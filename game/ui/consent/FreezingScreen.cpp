/*
 * Adds stopping and restarting time and sound to the base On and Off.
 */
#include "game/ui/consent/FreezingScreen.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/services/Silencer.h"

namespace game {

void FreezingScreen::OnAwake() {
    if (engine::ui::Button* close = btnClose.Get()) close->onClick.Add([this] { OnCloseClicked(); });
}

void FreezingScreen::On() {
    UIScreen::On();
    engine::Time::SetTimeScale(0.0f);
    if (engine::AudioManager* audio = engine::AudioManager::Instance()) audio->MuteAll();
}

void FreezingScreen::Off() {
    // The base goes first, so hideBegin is raised before this method brings time and sound back.
    UIScreen::Off();
    engine::Time::SetTimeScale(1.0f);
    Silencer::UpdateSound();
}

}  // namespace game
