/*
 * Shows and hides a banner and moves the top edge of the remaining interface to make room for it.
 * A request made through ShowWhenReady before a banner exists is kept in a static flag, which the
 * next Awake consumes after it has registered itself, hidden the banner and wired the tap.
 */
#include "game/ui/consent/WarningHello.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIController.h"

#include <utility>

namespace game {

void WarningHello::ShowWhenReady() {
    if (_instance)
        _instance->Show();
    else
        _showPending = true;
}

void WarningHello::Awake() {
    if (_instance && _instance != this)
        engine::Log::Warning("[WarningHello] a second banner '{}' replaces the first", gameObject().name);
    _instance = this;
    FindUiRoot();
    if (engine::ui::Button* button = bannerButton.Get()) button->onClick.Add([this] { OnBannerTapped(); });
    if (engine::GameObject* banner = thisRoot.Get()) banner->SetActive(false);
    // The exchange clears the request as it reads it, so a later banner does not show because of
    // an old one.
    if (std::exchange(_showPending, false)) Show();
}

void WarningHello::FindUiRoot() {
    if (uiRoot) return;
    if (engine::GameObject* root = gameObject().world().Find(UI_ROOT_NAME))
        uiRoot = root->GetComponent<engine::ui::RectTransform>();
}

void WarningHello::OnDestroy() {
    // A replaced banner may be destroyed after its successor has registered; the check keeps the
    // successor reachable.
    if (_instance == this) _instance = nullptr;
}

void WarningHello::Show() {
    if (engine::GameObject* banner = thisRoot.Get()) banner->SetActive(true);
    // A height of 120 gives a top offset of -120; without parentTransform the interface stays at
    // offset 0.
    const float height = parentTransform ? parentTransform->Size().y : 0.0f;
    FindUiRoot();  // the scene may make its interface after the banner
    if (engine::ui::RectTransform* rest = uiRoot.Get())
        rest->SetOffsetMax({0.0f, -height});
    else
        engine::Log::Warning("[WarningHello] no {} to move below the banner", UI_ROOT_NAME);
}

void WarningHello::Hide() {
    if (engine::GameObject* banner = thisRoot.Get()) banner->SetActive(false);
    if (engine::ui::RectTransform* rest = uiRoot.Get()) rest->SetOffsetMax({0.0f, 0.0f});
}

bool WarningHello::IsShown() const {
    return thisRoot && thisRoot->activeSelf();
}

void WarningHello::OnBannerTapped() {
    Hide();
    UIController::ShowWindow(EUIType::GdprScreen);
}

}  // namespace game
