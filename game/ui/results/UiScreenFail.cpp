/*
 * Offers a second chance after a failed level, against a countdown. OnUpdateStart resets the
 * counter and the widgets for a showing; Update runs the counter down, reveals the decline button
 * partway and ends in ToLevelFail when time runs out. The decline button takes that same exit
 * early, while the continue button asks for a rewarded ad whose reward callback resets the room.
 */
#include "game/ui/results/UiScreenFail.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/StateGameManager.h"
#include "game/data/GameData.h"
#include "game/debug/DebugManager.h"
#include "game/services/AdsController.h"
#include "game/services/AppAnalytics.h"
#include "game/ui/UIController.h"
#include "game/ui/results/UiScreenLevelDone.h"

#include <string>

namespace game {

namespace {

void SetShown(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// Null-safe step from a component reference to its object, so optional buttons can be passed
// straight to SetShown.
template <typename C>
engine::GameObject* ObjectOf(const engine::Ref<C>& c) {
    return c ? &c->gameObject() : nullptr;
}

}  // namespace

std::string UiScreenFail::PercentText(float progressNormalized) {
    return std::to_string(UiScreenLevelDone::ProgressPercent(progressNormalized)) + "%";
}

bool UiScreenFail::IsDeclineShown() const {
    const engine::GameObject* o = ObjectOf(noThanksBtn);
    return o && o->activeInHierarchy();
}

void UiScreenFail::OnAwake() {
    // The handlers capture a Ref instead of this and look it up at each click, so an emptied
    // reference makes the click do nothing.
    const engine::Ref<UiScreenFail> self(this);
    if (engine::ui::Button* b = continueBtn.Get())
        b->onClick.Add([self] {
            if (UiScreenFail* s = self.Get()) s->OnContinueClick();
        });
    if (engine::ui::Button* b = noThanksBtn.Get())
        b->onClick.Add([self] {
            if (UiScreenFail* s = self.Get()) s->OnBtnRegretClick();
        });
}

void UiScreenFail::OnUpdateStart() {
    secondChanceCounter = secondChanceTime;
    SetShown(secondChanceRoot.Get(), true);
    SetShown(ObjectOf(noThanksBtn), false);
    if (engine::ui::Image* fill = secondChanceTimeImage.Get()) fill->SetFillAmount(1.0f);
    const GameController* room = GameController::Instance();
    if (engine::ui::Text* t = completePercentText.Get())
        t->SetText(PercentText(room ? room->Progress().CurrentProgressNormalized : 0.0f));
    if (engine::ui::Text* t = diamondsValueText.Get())
        t->SetText(std::to_string(NSGameData::GameData::Instance().VipGems));
}

void UiScreenFail::Update() {
    const engine::GameObject* root = secondChanceRoot.Get();
    // The countdown stands still while a rewarded ad plays, so the offer can't expire behind it. A
    // hidden root stops it too, which keeps ToLevelFail from running again on later frames.
    if (!root || !root->activeInHierarchy() || AdsController::Instance()->IsRewardedPlaying()) return;
    secondChanceCounter -= engine::Time::deltaTime();
    if (engine::ui::Image* fill = secondChanceTimeImage.Get())
        fill->SetFillAmount(secondChanceTime > 0.0f ? secondChanceCounter / secondChanceTime : 0.0f);
    // With secondChanceTime 5 and showThanksDelay 2, the button appears once the counter is at 3
    // or below, that is after 2 seconds.
    if (secondChanceCounter <= secondChanceTime - showThanksDelay) SetShown(ObjectOf(noThanksBtn), true);
    if (secondChanceCounter <= 0.0f) ToLevelFail();
}

void UiScreenFail::ToLevelFail() {
    SetShown(secondChanceRoot.Get(), false);
    SetShown(ObjectOf(noThanksBtn), false);
    UIController::ShowWindow(EUIType::LevelFailScreen);
}

void UiScreenFail::OnContinueClick() {
    engine::Log::Info("[UiScreenFail::OnContinueClick] Second chance");
    AdsController* ads = AdsController::Instance();
    AppAnalytics::VideoAdsAvailable(AppAnalytics::AdType::rewarded, PLACEMENT,
                                    ads->IsRewardedLoaded() ? "success" : "not_available");
    // Asked inside the callbacks, so the answer is the one at the time they run, not at the time
    // of the request.
    auto clicked = [] { return AdsController::Instance()->IsRewardedClicked(); };
    // Only the first callback counts the continue and resets the room; the other three just report
    // to analytics.
    ads->ShowRewarded(
        [clicked] {
            AppAnalytics::VideoAdsWatch(AppAnalytics::AdType::rewarded, PLACEMENT,
                                        clicked() ? "clicked" : "watched");
            AppAnalytics::_continue += 1;
            if (StateGameManager* session = StateGameManager::Instance()) session->RoomReset();
        },
        [clicked] {
            AppAnalytics::VideoAdsWatch(AppAnalytics::AdType::rewarded, PLACEMENT,
                                        clicked() ? "clicked" : "canceled");
        },
        [] { AppAnalytics::VideoAdsStarted(AppAnalytics::AdType::rewarded, PLACEMENT, "start"); },
        [] { AppAnalytics::VideoAdsStarted(AppAnalytics::AdType::rewarded, PLACEMENT, "cancel"); });
}

void UiScreenFail::OnBtnRegretClick() {
    DebugManager::Log("[UiScreenFail::OnBtnRegretClick] No ads");
    ToLevelFail();
}

}  // namespace game
