#include "game/ui/settings/UIOptions.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/data/GameData.h"
#include "game/services/Silencer.h"
#include "game/ui/settings/GameOptions.h"

namespace game {

namespace {

void Wire(engine::ui::Toggle* toggle, void (*apply)(bool)) {
    if (toggle) toggle->onValueChanged.Add([apply](bool on) { apply(on); });
}

void Show(engine::ui::Toggle* toggle, bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
}

}  // namespace

void UIOptions::OnAwake() {
    Wire(soundToggle.Get(), [](bool on) {
        auto& data = NSGameData::GameData::Instance();
        data.SetSoundEnabled(on);
        data.Save();
        Silencer::UpdateSound();  // as the switch's listener does; once more is harmless
    });
    Wire(vibrationToggle.Get(), [](bool on) {
        auto& data = NSGameData::GameData::Instance();
        data.SetVibroEnabled(on);
        data.Save();
    });
    Wire(fullscreenToggle.Get(), &GameOptions::SetFullscreen);
    Wire(pauseOnFocusLossToggle.Get(), &GameOptions::SetPauseOnFocusLoss);
    Wire(reducedMotionToggle.Get(), &GameOptions::SetReducedMotion);
    if (engine::ui::Slider* volume = volumeSlider.Get())
        volume->onValueChanged.Add([](float v) { GameOptions::SetVolume(v); });
    if (engine::ui::Button* close = btnClose.Get()) close->onClick.Add([this] { OnCloseClicked(); });
    // The 3D render scale gets its slider here once the renderer offers the setting: show
    // renderScaleRow, set its slider from the stored value and store what the player picks.
    if (engine::GameObject* row = renderScaleRow.Get()) row->SetActive(false);
}

void UIOptions::OnUpdateStart() {
    RaiseShowBegin();
    const auto& data = NSGameData::GameData::Instance();
    Show(soundToggle.Get(), data.SoundEnabled());
    Show(vibrationToggle.Get(), data.VibroEnabled());
    Show(fullscreenToggle.Get(), GameOptions::Fullscreen());
    Show(pauseOnFocusLossToggle.Get(), GameOptions::PauseOnFocusLoss());
    Show(reducedMotionToggle.Get(), GameOptions::ReducedMotion());
    if (engine::ui::Slider* volume = volumeSlider.Get()) volume->SetValueWithoutNotify(GameOptions::Volume());
}

}  // namespace game
