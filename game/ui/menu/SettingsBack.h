#pragma once
// The settings panel that folds out of the main menu's settings button: a background that grows
// to panelHeight, then the sound, policy and rate buttons popping in one after the other; closing
// runs the same the other way and leaves the panel object inactive.
//
// States: closed (isShow and isTweening false), moving (isTweening true) and open (isShow true).
// StateChange() toggles between closed and open and ignores taps while moving. ToLeftFast()
// forces the closed state without animation (each showing of the main menu).
//
// The panel's heights follow the rate flags of the saved state:
//   open rule:  rate button shown when rateShowed && !RateUsFiveStars; height 490 then, else 390
//   close rule: height 290 without rateShowed, 390 with RateUsFiveStars, 490 otherwise (the only
//               case with the rate button)
// Each rule gives buttonsPanel the height (its width stays). The vibration button is hidden for
// good before the first frame; the settings page's button (optionsButtonTransform, optional) pops
// in at its turn and place, between sound and policy, and shrinks with the policy button. Animations run on
// the game's tweens in game time. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}

namespace game {

class SettingsBack : public engine::Component {
public:
    static constexpr float CLOSED_HEIGHT = 45.0f;
    /// Each button's pop in or out, and the gap between two buttons' starts (seconds).
    static constexpr float BUTTON_POP_SECONDS = 0.15f;
    static constexpr float BUTTON_STAGGER_SECONDS = 0.05f;

    /// The background; its height opens and closes the panel.
    engine::Ref<engine::ui::RectTransform> settingsBg;
    /// Holds the buttons; takes panelHeight as its height.
    engine::Ref<engine::ui::RectTransform> buttonsPanel;
    engine::Ref<engine::GameObject> soundButtonTransform;
    engine::Ref<engine::GameObject> policyButtonTransform;
    engine::Ref<engine::GameObject> vibroButtonTransform;
    engine::Ref<engine::GameObject> rateButtonTransform;
    /// The button that opens the settings page (optional).
    engine::Ref<engine::GameObject> optionsButtonTransform;
    /// Seconds of the background's height animation.
    float timeToShowPanel = 0.18f;
    /// Reference units: the open height of the background and the height of buttonsPanel.
    float panelHeight = 490.0f;
    bool isShow = false;
    bool isTweening = false;

    /// True while the panel is fully open.
    bool IsShow() const { return isShow; }
    /// The settings button: opens or closes; ignored while moving.
    void StateChange();
    /// Closed at once: close rule, running animation stopped, background 45 high, buttons at
    /// scale 0. The panel object keeps its active state.
    void ToLeftFast();

    void Start() override;

private:
    void Open();
    void Close();
    void ApplyOpenRule();
    void ApplyCloseRule();
    void ApplyHeight(float height, bool rateVisible);
    void SetBgHeight(float height);
    float BgHeight() const;
    engine::Sequence _sequence;
};

}  // namespace game
