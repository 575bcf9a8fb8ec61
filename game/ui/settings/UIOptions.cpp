/*
 * Connects the settings page's controls to the stored options in both directions. OnAwake adds the
 * listeners once: sound and vibration go to GameData and are saved at once, the others go through
 * GameOptions. OnUpdateStart runs at each showing and moves the controls to the stored values
 * without notifying, so opening the page writes nothing. The render scale passes through a pair of
 * mapping functions that must stay inverse to each other.
 */
#include "game/ui/settings/UIOptions.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/data/GameData.h"
#include "game/services/Silencer.h"
#include "game/ui/settings/GameOptions.h"

#include <algorithm>

namespace game {

namespace {

// Takes a plain function pointer, so a handler can't capture anything; the lambdas passed in reach
// their data through GameData::Instance().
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
    if (engine::ui::Slider* scale = renderScaleSlider.Get())
        scale->onValueChanged.Add([](float v) { GameOptions::SetRenderScale(ScaleForSlider(v)); });
    // The row follows its slider: a template with the row but no slider hides it instead of
    // showing an empty line.
    if (engine::GameObject* row = renderScaleRow.Get()) row->SetActive(renderScaleSlider.Get() != nullptr);
}

// The slider's first tenth is "automatic"; from there it runs linearly from 0.25 to 1.
float UIOptions::SliderForScale(float scale) {
    // The negated test also sends NaN to automatic. Scale 0.25 gives 0.1, 0.625 gives 0.1 + 0.9 x
    // 0.5 = 0.55, and 1 gives 1.
    if (!(scale >= 0.25f)) return 0.0f;
    return 0.1f + 0.9f * (std::min(scale, 1.0f) - 0.25f) / 0.75f;
}

float UIOptions::ScaleForSlider(float position) {
    // The inverse of SliderForScale: 0.55 gives 0.625, and 0.1 gives exactly the lowest scale,
    // 0.25. A change to a limit in one function needs the same change in the other.
    if (!(position >= 0.1f)) return 0.0f;
    return 0.25f + 0.75f * (std::min(position, 1.0f) - 0.1f) / 0.9f;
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
    // Automatic is stored as 0, so a slider left at 0.05 stands at 0 when the page is next shown.
    if (engine::ui::Slider* scale = renderScaleSlider.Get())
        scale->SetValueWithoutNotify(SliderForScale(GameOptions::RenderScale()));
}

}  // namespace game
