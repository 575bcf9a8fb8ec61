#pragma once
// The settings page (type OptionsScreen), opened from the main menu's settings panel: sound on or
// off (GameData::SoundEnabled, the same switch as the panel's sound button) with the volume
// beside it, vibration (GameData::VibroEnabled), fullscreen, pausing when the window loses focus
// and reduced motion (GameOptions). A change is stored and in force at once. Each showing puts
// every control at the stored value without raising anything; the back key and "Done" close it.
// Main thread only.

#include "engine/core/Object.h"
#include "game/ui/UIScreen.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Slider;
class Toggle;
}  // namespace engine::ui

namespace game {

class UIOptions : public UIScreen {
public:
    // Every control is optional: a template without one leaves that setting out.
    engine::Ref<engine::ui::Toggle> soundToggle;
    /// 0..1: the listener's gain while sound is on.
    engine::Ref<engine::ui::Slider> volumeSlider;
    engine::Ref<engine::ui::Toggle> vibrationToggle;
    engine::Ref<engine::ui::Toggle> fullscreenToggle;
    engine::Ref<engine::ui::Toggle> pauseOnFocusLossToggle;
    engine::Ref<engine::ui::Toggle> reducedMotionToggle;
    /// The 3D render scale's row and slider: the slider's far left is "automatic" (the renderer
    /// picks the scale from the frame time), the rest runs from a quarter of the resolution to all.
    engine::Ref<engine::GameObject> renderScaleRow;
    engine::Ref<engine::ui::Slider> renderScaleSlider;
    /// The slider's position for a render scale and back (0: automatic).
    static float SliderForScale(float scale);
    static float ScaleForSlider(float position);
    engine::Ref<engine::ui::Button> btnClose;

    void OnCloseClicked() { Return(); }
    void OnBackKey() override { Return(); }

protected:
    void OnAwake() override;
    void OnUpdateStart() override;
};

}  // namespace game
