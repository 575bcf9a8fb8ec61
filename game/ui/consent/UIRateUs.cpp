/*
 * Turns star taps into a vote and sends it off when the player confirms. OnBtnStarClicked sets
 * currentVote, and UpdateStars derives the lit stars, the confirm button and the padlock from it,
 * so a change of the vote must be followed by that call. OnOkClicked and OnCloseClicked end the
 * showing: they report to analytics and OnVoteSent, then return.
 */
#include "game/ui/consent/UIRateUs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/window/OpenUrl.h"
#include "game/data/GameData.h"
#include "game/services/AppAnalytics.h"
#include "platform/Deployment.h"

#include <algorithm>

namespace game {

void UIRateUs::OnAwake() {
    currentVote = 0;
    UpdateStars();
    for (size_t i = 0; i < starButtons.size(); ++i)
        if (engine::ui::Button* star = starButtons[i].Get())
            star->onClick.Add([this, counter = int(i) + 1] { OnBtnStarClicked(counter); });
    if (engine::ui::Button* ok = btnOk.Get()) ok->onClick.Add([this] { OnOkClicked(); });
    if (engine::ui::Button* close = btnClose.Get()) close->onClick.Add([this] { OnCloseClicked(); });
}

void UIRateUs::OnUpdateStart() {
    // The object is kept between showings, so the last vote has to be cleared here.
    currentVote = 0;
    UpdateStars();
    auto& data = NSGameData::GameData::Instance();
    data.rateShowed = true;
    data.Save();
}

void UIRateUs::UpdateStars() {
    // A vote of 3 lights indexes 0, 1 and 2.
    for (size_t i = 0; i < starsUpvote.size(); ++i)
        if (engine::GameObject* star = starsUpvote[i].Get()) star->SetActive(int(i) < currentVote);
    if (engine::ui::Button* ok = btnOk.Get()) {
        ok->SetInteractable(currentVote != 0);
        ok->ApplyLookNow();
    }
    if (engine::GameObject* lock = okLock.Get()) lock->SetActive(currentVote == 0);
}

void UIRateUs::OnBtnStarClicked(int counter) {
    const int stars = int(starsUpvote.size());
    if (counter < 1 || counter > stars) {
        engine::Log::Error("[UIRateUs] star {} on '{}', which has {} stars", counter, gameObject().name,
                           stars);
        // With five stars, 7 becomes 5 and 0 becomes 1. With none, min(1, 0) lowers the lower
        // bound to 0, since std::clamp requires it not to exceed the upper one.
        counter = std::clamp(counter, std::min(1, stars), stars);
    }
    currentVote = counter;
    UpdateStars();
}

void UIRateUs::OnOkClicked() {
    auto& data = NSGameData::GameData::Instance();
    data.rated = true;
    // Saved before the event below, so OnVoteSent listeners already find rated set.
    data.Save();
    AppAnalytics::RateUs(SHOW_REASON, currentVote);
    OnVoteSent.Invoke(currentVote);
    if (currentVote == FIVE_STARS) {
        const std::string store = platform::Deployment::Current().Get(platform::Deployment::STORE_PAGE_URL);
        if (store.empty())
            engine::Log::Warning("[UIRateUs] no store page address ({})",
                                 platform::Deployment::STORE_PAGE_URL);
        else
            engine::OpenUrl::Open(store);
        // Set for a five-star vote even when there is no store address to open.
        data.RateUsFiveStars = true;
        data.Save();
    }
    Return();
}

void UIRateUs::OnCloseClicked() {
    AppAnalytics::RateUs(SHOW_REASON, 0);
    OnVoteSent.Invoke(0);
    Return();
}

}  // namespace game
