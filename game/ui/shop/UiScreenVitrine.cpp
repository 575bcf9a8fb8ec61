/*
 * Connects the shop's widgets to the saved game state, the rewarded ads and the panel of bottle
 * tiles. OnAwake registers the lasting listeners and the buttons, OnStart hooks page changes, and
 * OnUpdateStart fills everything from the saved state. An action changes GameData first, saves
 * where it needs to, and only then asks the panel to redraw the tiles concerned, because the tiles
 * read that state. Callbacks hold a Ref to the screen instead of a bare pointer and look it up
 * when they run, since a video or a saved-state event can finish after the screen is gone.
 */
#include "game/ui/shop/UiScreenVitrine.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/OpenUrl.h"
#include "game/data/GameData.h"
#include "game/data/GamePresets.h"
#include "game/data/PlayersSettings.h"
#include "game/debug/DebugManager.h"
#include "game/services/AdsController.h"
#include "game/services/AppAnalytics.h"
#include "game/ui/UIController.h"
#include "game/ui/results/CurrencyAnimating.h"
#include "game/ui/shop/GroupPlayersPanel.h"
#include "game/ui/shop/ShopBottleModel.h"
#include "platform/Deployment.h"
#include "platform/localisation/Localization.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {

NSGameData::GameData& Data() {
    return NSGameData::GameData::Instance();
}

constexpr AppAnalytics::AdType REWARDED = AppAnalytics::AdType::rewarded;
constexpr const char* GIFT_PLACEMENT = "gift_ads";
constexpr const char* UNLOCK_PLACEMENT = "unlock_bottle";

// Skips a button that is not set in the scene. The handler runs through the Ref, so a click that
// arrives after the screen is gone does nothing.
void Wire(const engine::Ref<engine::ui::Button>& button, engine::Ref<UiScreenVitrine> self,
          void (UiScreenVitrine::*handler)()) {
    if (engine::ui::Button* b = button.Get())
        b->onClick.Add([self, handler] {
            if (UiScreenVitrine* shop = self.Get()) (shop->*handler)();
        });
}

template <typename T>
void SetVisible(const engine::Ref<T>& widget, bool visible) {
    if (T* w = widget.Get()) w->gameObject().SetActive(visible);
}

// Puts the number in place of the first "{0}", or in front when a translation has no such mark:
// with 30, "{0} more coins needed" becomes "30 more coins needed" and "coins needed" becomes "30
// coins needed".
std::string WithNumber(std::string line, int number) {
    const std::string n = std::to_string(number);
    if (const size_t at = line.find("{0}"); at != std::string::npos)
        line.replace(at, 3, n);
    else
        line = n + " " + line;
    return line;
}

/// The started and failed callbacks, alike for every placement.
AdsController::Callback OnVideoStarted(const char* placement) {
    // The lambda keeps the bare pointer, so placement must outlive the ad; the two placement
    // constants are literals and do.
    return [placement] { AppAnalytics::VideoAdsStarted(REWARDED, placement, "start"); };
}
AdsController::Callback OnVideoFailed(const char* placement) {
    return [placement] { AppAnalytics::VideoAdsStarted(REWARDED, placement, "cancel"); };
}
AdsController::Callback OnVideoCanceled(const char* placement) {
    return [placement] {
        // Asked when the callback runs, not when it is made, because the player can click the ad
        // only while it is showing.
        AppAnalytics::VideoAdsWatch(REWARDED, placement,
                                    AdsController::Instance()->IsRewardedClicked() ? "clicked" : "canceled");
    };
}
const char* WatchedResult() {
    return AdsController::Instance()->IsRewardedClicked() ? "clicked" : "watched";
}

}  // namespace

// ---- Life ----

void UiScreenVitrine::OnAwake() {
    const engine::Ref<UiScreenVitrine> self(this);
    // The saved state outlives the scene: the listener stays and finds no screen once it is gone.
    Data().OnChangeGems.Add([self](int) {
        if (UiScreenVitrine* shop = self.Get()) {
            shop->RefreshBalance();
            shop->RefreshUnlockButton();
        }
    });
    // The id is kept because this listener, unlike the one on OnChangeGems, is taken off again in
    // OnDestroy.
    _rewardedLoadedListener = AdsController::Instance()->AddRewardedLoadedListener([self] {
        if (UiScreenVitrine* shop = self.Get()) shop->RefreshGiftButton();
    });
    const int adValue = Data().SHOP_COINS_AD_VALUE;
    if (engine::ui::Text* t = ad_value_text.Get()) t->SetText(std::to_string(adValue));
    if (engine::ui::Text* t = flying_gems_text.Get()) t->SetText("+" + std::to_string(adValue));

    Wire(unlockRandomButton, self, &UiScreenVitrine::OnBtnUnlockClick);
    Wire(giftAdsButton, self, &UiScreenVitrine::OnBtnGiftClick);
    Wire(closeButton, self, &UiScreenVitrine::OnBtnExitClick);
}

void UiScreenVitrine::OnStart() {
    if (GroupPlayersPanel* panel = _groupPlayersPanel.Get())
        panel->onScrolled = [self = engine::Ref<UiScreenVitrine>(this)](EPlayerGroupType g) {
            if (UiScreenVitrine* shop = self.Get()) shop->OnScrolled(g);
        };
}

void UiScreenVitrine::OnDestroy() {
    // Zero means that nothing was registered, so a screen destroyed before OnAwake leaves the ads
    // controller alone, and a second call does nothing.
    if (_rewardedLoadedListener)
        AdsController::Instance()->RemoveRewardedLoadedListener(_rewardedLoadedListener);
    _rewardedLoadedListener = 0;
}

void UiScreenVitrine::OnUpdateStart() {
    RefreshBalance();
    if (engine::ui::Text* t = unlockText.Get()) t->SetText(std::to_string(NextBottleCost()));

    // The panel gets its bottles before the refreshes below, since the unlock and gift buttons
    // depend on the panel's current group and on what it can still draw.
    if (GroupPlayersPanel* panel = _groupPlayersPanel.Get()) {
        std::vector<PlayerData> coinBottles, videoBottles;
        for (const PlayerData& e : Catalog().bottleList) {
            // The catalog list is split by group here; an entry of another group in bottleList
            // reaches neither page set. Premium bottles come from a list of their own.
            if (e.groupType == EPlayerGroupType::ForCurrency) coinBottles.push_back(e);
            if (e.groupType == EPlayerGroupType::ForAds) videoBottles.push_back(e);
        }
        panel->GroupUpdate(coinBottles, videoBottles, Catalog().premiumBottleList);
        panel->onBottleClick = [self = engine::Ref<UiScreenVitrine>(this)](const PlayerData& e) {
            if (UiScreenVitrine* shop = self.Get()) shop->OnBottleClick(e);
        };
    }
    RefreshUnlockButton();
    ShowCurrentBottle();
    RefreshGiftButton();
}

const PlayersSettings& UiScreenVitrine::Catalog() const {
    return _playersSettings ? *_playersSettings : PlayersSettings::Shared();
}

// ---- What the screen shows ----

int UiScreenVitrine::NextBottleCost() {
    const NSGameData::GameData& data = Data();
    // Records count however they were unlocked, so two unlocked records already give
    // NEXT_BOTTLE_PRICE even if no bottle was ever bought with coins.
    const auto unlocked = std::count_if(data.bottlesStates.begin(), data.bottlesStates.end(),
                                        [](const NSGameData::PlayerStateData& s) { return s.isUnlocked; });
    return unlocked < 2 ? data.FIRST_BOTTLE_PRICE : data.NEXT_BOTTLE_PRICE;
}

std::string UiScreenVitrine::InstagramUrl() {
    return platform::Deployment::Current().Get(platform::Deployment::SOCIAL_PAGE_URL);
}

void UiScreenVitrine::RefreshBalance() {
    if (engine::ui::Text* t = diamondsValueText.Get()) t->SetText(std::to_string(Data().VipGems));
}

// Works out price, balance and page state afresh on each call, so it can be called after any
// change to one of them. Without a panel nothing counts as available and the button is disabled.
void UiScreenVitrine::RefreshUnlockButton() {
    const int cost = NextBottleCost();
    const GroupPlayersPanel* panel = _groupPlayersPanel.Get();
    const bool affordable = Data().VipGems >= cost;
    const bool available = panel && panel->ArePlayersCurrentGroupAvailable();
    const bool enabled = affordable && available;
    if (engine::ui::Button* b = unlockRandomButton.Get()) b->SetInteractable(enabled);
    if (engine::GameObject* cover = unlockRandomButtonDisable.Get()) cover->SetActive(!enabled);
    if (engine::TweenAnimation* pulse = unlockRandomButtonTween.Get()) {
        if (enabled) {
            // Refreshes come often, so a pulse that is already running is left to run on instead
            // of being started again.
            if (!pulse->IsPlaying()) pulse->Play();
        } else {
            pulse->Rewind();
        }
    }
    if (engine::ui::Text* t = unlockText.Get()) t->SetText(std::to_string(cost));
    if (engine::ui::Text* reason = unlockDisabledReasonText.Get()) {
        // A completed page is tested first, because more coins would not help there. Otherwise the
        // text names the shortfall: a cost of 100 with a balance of 70 gives 30.
        if (!available)
            reason->SetText(platform::Localization::GetTranslation(ALL_UNLOCKED_TERM));
        else if (!affordable)
            reason->SetText(
                WithNumber(platform::Localization::GetTranslation(NEED_COINS_TERM), cost - Data().VipGems));
    }
}

// Takes the page from the panel because a video can finish loading while any page is showing; on a
// page that is not a coin page the button stays hidden.
void UiScreenVitrine::RefreshGiftButton() {
    const GroupPlayersPanel* panel = _groupPlayersPanel.Get();
    const bool coinPage = panel && panel->CurrentPlayerGroupType == EPlayerGroupType::ForCurrency;
    SetVisible(giftAdsButton, coinPage && AdsController::Instance()->IsRewardedLoaded());
}

// Removes the old model before looking up the new one, so a current bottle that the catalog does
// not know, or a missing stage, leaves the stage empty and CurrentBottleModel() null.
void UiScreenVitrine::ShowCurrentBottle() {
    engine::World& world = gameObject().world();
    if (engine::GameObject* old = currentBottleModel.Get()) {
        old->SetActive(false);  // out of this frame's picture; destroyed at the end of it
        world.Destroy(old);
    }
    currentBottleModel.Reset();
    const PlayerData* entry = Catalog().GetPlayerData(Data().CurrentPlayer());
    engine::GameObject* stage = currentBottleRoot.Get();
    if (!entry || !stage) return;
    currentBottleModel = ShopBottleModel::Create(world, *entry, stage->transform());
}

// ---- Controls ----

void UiScreenVitrine::OnScrolled(EPlayerGroupType group) {
    const bool coinPage = group == EPlayerGroupType::ForCurrency;
    SetVisible(unlockRandomButton, coinPage);
    SetVisible(giftAdsButton, coinPage && AdsController::Instance()->IsRewardedLoaded());
    if (coinPage) RefreshUnlockButton();
}

// Does not compare the balance with the cost: it relies on RefreshUnlockButton having disabled the
// button when coins are short. Any other caller must make that check first.
void UiScreenVitrine::OnBtnUnlockClick() {
    GroupPlayersPanel* panel = _groupPlayersPanel.Get();
    if (!panel) return;
    const EPlayerType type = panel->GetRandomPlayerToShow();
    // BottleDefault stands for "nothing to draw" here, so the click ends without a charge.
    if (type == EPlayerType::BottleDefault) return;
    // Must be read before the unlock, which raises the count that NextBottleCost uses. With one
    // record unlocked the price is FIRST_BOTTLE_PRICE; read after the unlock it would be
    // NEXT_BOTTLE_PRICE.
    const int cost = NextBottleCost();
    NSGameData::GameData& data = Data();
    // Unlocking comes before paying, so an OnChangeGems raised by the payment already finds the
    // new price and the page without this bottle. One Save after both keeps the bottle and its
    // payment together.
    data.SetPlayerLockStatus(type, true);
    data.MinusCurrency(cost);
    data.Save();
    AppAnalytics::LogSkinUnlock(PLAYER_TYPES.Name(type), "random_bottle", "random_currency");
    panel->PlayerUpdate(type);
}

// Reports whether a video was ready, then asks for one in either case; the outcome arrives through
// the four callbacks.
void UiScreenVitrine::OnBtnGiftClick() {
    AdsController* ads = AdsController::Instance();
    AppAnalytics::VideoAdsAvailable(REWARDED, GIFT_PLACEMENT,
                                    ads->IsRewardedLoaded() ? "success" : "not_available");
    const engine::Ref<UiScreenVitrine> self(this);
    ads->ShowRewarded(
        [self] {
            AppAnalytics::VideoAdsWatch(REWARDED, GIFT_PLACEMENT, WatchedResult());
            // Paid before the screen is looked up, so the player gets the coins even if the shop
            // has closed during the video.
            Data().AddCurrency(Data().SHOP_COINS_AD_VALUE);
            UiScreenVitrine* shop = self.Get();
            if (!shop) return;
            // The video has been used up, so the button goes away; the loaded listener from
            // OnAwake shows it again when the next one is ready.
            SetVisible(shop->giftAdsButton, false);
            if (CurrencyAnimating* coins = shop->flyingGems.Get()) {
                // The starting point has to be set before On(). Without a gift button the coins
                // keep the targetFrom they had.
                if (engine::ui::Button* gift = shop->giftAdsButton.Get())
                    coins->targetFrom = gift->gameObject().GetComponent<engine::ui::RectTransform>();
                coins->On();
            }
        },
        OnVideoCanceled(GIFT_PLACEMENT), OnVideoStarted(GIFT_PLACEMENT), OnVideoFailed(GIFT_PLACEMENT));
}

void UiScreenVitrine::OnBtnExitClick() {
    Return();
}

// The order of the tests decides the action: an unlocked bottle is selected whatever its group,
// and a locked Instagram bottle opens the page even if it is also in the video group. A tap on any
// other locked bottle does nothing.
void UiScreenVitrine::OnBottleClick(const PlayerData& entry) {
    const EPlayerType type = entry.PlayerType;
    NSGameData::GameData& data = Data();
    GroupPlayersPanel* panel = _groupPlayersPanel.Get();
    if (data.IsPlayerUnlocked(type)) {
        // Tapping the current bottle again would only save the same choice and build the same
        // model anew.
        if (type == data.CurrentPlayer()) return;
        // Kept before it is overwritten, because both tiles need a redraw: the old one to lose the
        // selection frame and the new one to gain it.
        const EPlayerType old = data.CurrentPlayer();
        data.SetCurrentPlayer(type);
        data.Save();
        if (panel) {
            panel->PlayerUpdate(old);
            panel->PlayerUpdate(type);
        }
        ShowCurrentBottle();
    } else if (entry.isInstagram) {
        DebugManager::Log("Instagram clicked");
        engine::OpenUrl::Open(InstagramUrl());
        instagramClicked = true;
    } else if (entry.groupType == EPlayerGroupType::ForAds) {
        WatchVideoForBottle(type);
    }
}

void UiScreenVitrine::WatchVideoForBottle(EPlayerType type) {
    AdsController* ads = AdsController::Instance();
    AppAnalytics::VideoAdsAvailable(REWARDED, UNLOCK_PLACEMENT,
                                    ads->IsRewardedLoaded() ? "success" : "not_available");
    // The callback takes the type by value, since the entry that was tapped may no longer exist
    // when the video ends.
    ads->ShowRewarded(
        [self = engine::Ref<UiScreenVitrine>(this), type] {
            AppAnalytics::VideoAdsWatch(REWARDED, UNLOCK_PLACEMENT, WatchedResult());
            NSGameData::GameData& data = Data();
            // Uses >= so that a count already past the limit still unlocks the bottle.
            if (data.AddShowedAdsOlayer(type) >= GamePresets::SHP_ADS_COUNT_FOR_UNLOCK) {
                data.SetPlayerLockStatus(type, true);
                AppAnalytics::LogSkinUnlock(PLAYER_TYPES.Name(type), "specific_bottle", "specific_ads");
            }
            // Saved after each watched video, also when more are needed, so that progress is kept
            // between sessions. This happens even if the shop has closed; only the tile's redraw
            // needs the screen.
            data.Save();
            if (UiScreenVitrine* shop = self.Get())
                if (GroupPlayersPanel* panel = shop->_groupPlayersPanel.Get()) panel->PlayerUpdate(type);
        },
        OnVideoCanceled(UNLOCK_PLACEMENT), OnVideoStarted(UNLOCK_PLACEMENT), OnVideoFailed(UNLOCK_PLACEMENT));
}

// ---- Coming back from the Instagram page ----

void UiScreenVitrine::OnApplicationPause(bool paused) {
    // Called both on leaving (paused is true) and on coming back. Only a return after a tap on an
    // Instagram tile goes on, and clearing the flag below makes later returns do nothing.
    if (paused || !instagramClicked) return;
    DebugManager::Log("Instagram check");
    UnlockInstagramBottles();
    instagramClicked = false;
}

void UiScreenVitrine::UnlockInstagramBottles() {
    NSGameData::GameData& data = Data();
    GroupPlayersPanel* panel = _groupPlayersPanel.Get();
    // Unlocks each Instagram entry of bottleList, not just the one tapped; premiumBottleList is
    // not searched.
    for (const PlayerData& e : Catalog().bottleList) {
        if (!e.isInstagram) continue;
        data.SetPlayerLockStatus(e.PlayerType, true);
        data.Save();
        if (panel) panel->PlayerUpdate(e.PlayerType);
    }
}

}  // namespace game
