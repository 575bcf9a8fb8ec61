/*
 * Switches rootView on and off, with the hooks and the optional animator run around that switch,
 * and keeps Awake and Start final so that a subclass cannot skip the initial hide.
 */
#include "game/ui/UIScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "game/ui/UIController.h"

namespace game {

void UIScreen::Awake() {
    OffNow();
    OnAwake();
}

void UIScreen::Start() {
    OnStart();
}

bool UIScreen::IsShown() const {
    return rootView && rootView->activeSelf();
}

void UIScreen::On() {
    if (rootView) rootView->SetActive(true);
    OnUpdateStart();
    if (animatorUI) {
        animatorUI->SetTrigger(SHOW_TRIGGER);
        // The step follows the animator's own clock, so one on unscaled time advances even while
        // the time scale is 0.
        animatorUI->Update(animatorUI->useUnscaledTime ? engine::Time::unscaledDeltaTime()
                                                       : engine::Time::deltaTime());
    }
}

void UIScreen::Off() {
    // Listeners of hideBegin run before rootView goes inactive.
    OnOffStart();
    if (animatorUI) animatorUI->SetTrigger(HIDE_TRIGGER);
    if (rootView) rootView->SetActive(false);
}

void UIScreen::OffNow() {
    if (rootView) rootView->SetActive(false);
}

void UIScreen::Return() {
    UIController::Return();
}

void UIScreen::OnOffStart() {
    hideBegin.Invoke();
}

}  // namespace game
