#pragma once
// Registers the result screens' and the HUD's components for templates: UiScreenLevelDone,
// UiScreenFail, CurrencyAnimating, BtnCurrencyReward, UIParticles, UiScreenIngame and UIFill;
// and the animator property "alpha" (one number, 0..1) that fades a widget: the first
// AlphaTarget (image, text, group) of the animated object. Call once after
// game::RegisterGameComponents() (calling again changes nothing).

namespace game {

void RegisterResultScreenComponents();

}  // namespace game
