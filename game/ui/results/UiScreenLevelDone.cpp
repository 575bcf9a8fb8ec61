/*
 * Runs the result screen in one of two modes, won or lost, chosen afresh at each showing from
 * GameController. OnAwake wires the controls once; OnUpdateStart then reads the mode, fills in the
 * texts, draws whether a video is offered and starts ShowDelayed, whose handle doubles as the lock
 * on taps. A watched video comes back through OnVideoRewarded, as coins after a loss or a gift
 * bottle after a win. OnScreenTap ends the showing by asking StateGameManager for the next room or
 * a restart. What must outlast one showing, such as the gift offer, lives in GameData rather than
 * in the screen.
 */
#include "game/ui/results/UiScreenLevelDone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/BackgroundTap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/OpenUrl.h"
#include "game/core/BottleModelBuilder.h"
#include "game/core/GameController.h"
#include "game/core/StateGameManager.h"
#include "game/data/GameData.h"
#include "game/data/GameSettings.h"
#include "game/data/PlayersSettings.h"
#include "game/debug/DebugManager.h"
#include "game/levels/BonusLevels.h"
#include "game/services/AdsController.h"
#include "game/services/AppAnalytics.h"
#include "game/ui/results/CurrencyAnimating.h"
#include "platform/Deployment.h"
#include "platform/localisation/Localization.h"
#include "platform/network/NetworkReachability.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {

using NSGameData::GameData;

GameData& Data() {
    return GameData::Instance();
}

// Turns an optional component reference into its object, or nullptr when the reference is empty,
// so the result can go straight to SetShown, which ignores null.
template <typename C>
engine::GameObject* ObjectOf(const engine::Ref<C>& c) {
    return c ? &c->gameObject() : nullptr;
}

void SetShown(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// A template may leave out any text field, so an unset reference is skipped here instead of at
// each call.
void SetText(const engine::Ref<engine::ui::Text>& t, std::string value) {
    if (engine::ui::Text* text = t.Get()) text->SetText(std::move(value));
}

bool IsPremium(EPlayerType t) {
    return t == EPlayerType::BottlePremium1 || t == EPlayerType::BottlePremium2 ||
           t == EPlayerType::BottlePremium3;
}

// Missing settings count as the switch being off, so no video is offered then.
bool LevelOverRewardEnabled() {
    const GameSettings* settings = GameSettings::Instance();
    return settings && settings->LevelOverRewardEnabled();
}

bool VideoReady() {
    return AdsController::Instance()->IsRewardedLoaded();
}

/// The stored "Instagram" integer, 0 when absent or without a store.
int InstagramPref() {
    const engine::Prefs* prefs = engine::Prefs::Global();
    return prefs ? prefs->GetInt(UiScreenLevelDone::INSTAGRAM_PREF, 0) : 0;
}

// A layer is set object by object, so the walk goes through the whole subtree; setting only the
// root would leave the model's child parts on their old layer.
void SetLayerRecursively(engine::GameObject& o, int layer) {
    o.SetLayer(layer);
    for (engine::Transform* child : o.transform().Children()) SetLayerRecursively(child->gameObject(), layer);
}

}  // namespace

int UiScreenLevelDone::ProgressPercent(float progressNormalized) {
    // Cuts instead of rounding: 0.637 gives 63.7 and then 63, and 1.0 gives 100, which the cap
    // turns into 99. There is no lower bound, so the caller passes progress that is not negative.
    const double p = std::trunc(double(progressNormalized) * 100.0);
    return std::min(99, int(p));
}

std::string UiScreenLevelDone::InstagramUrl() {
    return platform::Deployment::Current().Get(platform::Deployment::SOCIAL_PAGE_URL);
}

const PlayersSettings& UiScreenLevelDone::Catalog() const {
    return _playersSettings ? *_playersSettings : PlayersSettings::Shared();
}

// Also asks IsShown, since a hidden screen with no routine running would otherwise pass as ready
// for a tap.
bool UiScreenLevelDone::CanContinue() const {
    return IsShown() && !showDelayedPopUp.IsRunning();
}

bool UiScreenLevelDone::IsRewardButtonShown() const {
    // Uses activeInHierarchy, so a button that is active itself but sits under a hidden parent
    // counts as not shown.
    const engine::GameObject* o = ObjectOf(btnReward);
    return o && o->activeInHierarchy();
}

// ---- Creation and showing ----

void UiScreenLevelDone::OnAwake() {
    GameData& data = Data();
    // There are two records of the reward: the flag in GameData and the integer in the prefs. A
    // positive integer is copied into the flag, so later checks in this session can rely on the
    // flag alone.
    if (data.instagramClicked) {
        HideBtnInsta();
    } else if (InstagramPref() > 0) {
        data.instagramClicked = true;
        HideBtnInsta();
    }

    // The handlers hold this guarded reference instead of a raw this, and check it at each call,
    // because an event may fire after the screen has been destroyed.
    const engine::Ref<UiScreenLevelDone> self(this);
    auto wire = [&self](engine::ui::Button* b, void (UiScreenLevelDone::*handler)()) {
        if (b)
            b->onClick.Add([self, handler] {
                if (UiScreenLevelDone* s = self.Get()) (s->*handler)();
            });
    };
    // Both reward controls lead to the same handler, so either one starts the same video and
    // HideBtnReward has to hide the two together.
    wire(btnReward.Get(), &UiScreenLevelDone::OnRewardCollect);
    wire(boxRoot.Get(), &UiScreenLevelDone::OnRewardCollect);
    wire(btnInsta.Get(), &UiScreenLevelDone::OnInstaClick);
    if (engine::ui::BackgroundTap* tap = tapArea.Get())
        tap->onTap.Add([self] {
            if (UiScreenLevelDone* s = self.Get()) s->OnScreenTap();
        });
    // Added once and never removed: the saved state outlives the scene, and the guard finds no
    // screen once it is gone.
    data.OnChangeGems.Add([self](int) {
        // The event's own number is ignored and the balance is read anew. This is also what
        // replaces the reduced balance that WonModeTexts writes.
        if (UiScreenLevelDone* s = self.Get()) s->WriteBalance(Data().VipGems);
    });
}

void UiScreenLevelDone::OnUpdateStart() {
    GameData& data = Data();
    SetShown(bottleRoot.Get(), false);

    // Rebuilt from the saved records at each showing, so a bottle unlocked since the last one
    // can't be drawn again. These are copies: unlocking goes through GameData, not through this
    // list.
    playersLocked.clear();
    for (const NSGameData::PlayerStateData& record : data.bottlesStates)
        if (!record.isUnlocked && !IsPremium(record.PlayerType)) playersLocked.push_back(record);

    if (CurrencyAnimating* coins = flyingGems.Get()) coins->Off();
    const GameController* room = GameController::Instance();
    // Without a GameController the showing falls into the lost mode.
    WinStatus = room && room->IsWon();
    StateGameManager* session = StateGameManager::Instance();
    // Counted before ShowDelayed starts, so the number logged there already includes this showing.
    if (session) session->SetSessionsPlayedCount(session->SessionsPlayedCount() + 1);
    SetShown(ObjectOf(gemsLabel), WinStatus);

    // Being offline only hides the button and leaves the flag alone, so a later showing with a
    // network can offer the reward again.
    if (!platform::NetworkReachability::IsReachable() || data.instagramClicked) {
        HideBtnInsta();
    } else if (InstagramPref() <= 0) {
        SetShown(ObjectOf(btnInsta), true);
    } else {
        data.instagramClicked = true;
        HideBtnInsta();
    }

    if (WinStatus) {
        WonModeTexts();
        SetShown(ObjectOf(btnReward), data.isRewardButtonShown);
        SetShown(ObjectOf(boxRoot), data.isRewardButtonShown);
        if (engine::Animator* fade = fadeAnimator.Get()) fade->SetTrigger(FADE_TRIGGER);
        SetText(txtHeader, platform::Localization::GetTranslation(WON_TERM));
    } else {
        // Only the switch and the chance are settled here. Whether a video is ready is asked in
        // ShowDelayed, so one that finishes loading during the locked time still counts.
        isRewardActive = LevelOverRewardEnabled() && engine::Random::Value() < data.REWARDED_PROBABLILITY;
        SetShown(ObjectOf(boxRoot), false);
        WriteBalance(data.VipGems);
        SetText(multyKoefButtonText, "+" + std::to_string(LOST_VIDEO_REWARD));
        SetText(gemsLabel, "+" + std::to_string(LOST_VIDEO_REWARD));
        // The background fade is left out when the session needs a revive; the animator gets the
        // idle trigger instead.
        const bool revive = session && session->NeedRevive();
        if (engine::Animator* fade = fadeAnimator.Get())
            fade->SetTrigger(revive ? IDLE_TRIGGER : FADE_TRIGGER);
        // The title and the fill image share this whole number, so they agree: progress 0.637
        // reads 63% and fills 0.63. Without a GameController both show 0.
        const int percent = ProgressPercent(room ? room->Progress().CurrentProgressNormalized : 0.0f);
        SetText(txtHeader,
                std::to_string(percent) + "% " + platform::Localization::GetTranslation(LOST_TERM));
        if (engine::ui::Image* fill = progressFill.Get()) fill->SetFillAmount(float(percent) / 100.0f);
    }

    // The button and the label start hidden in both modes; ShowDelayed brings them back when their
    // time comes.
    SetShown(ObjectOf(btnReward), false);
    SetShown(continueLabel.Get(), false);
    // A routine left from an earlier showing is stopped first. Otherwise it could reveal the
    // controls too early, and the handle would follow only the newer one.
    showDelayedPopUp.Stop();
    showDelayedPopUp = StartRoutine(ShowDelayed());
}

void UiScreenLevelDone::WonModeTexts() {
    GameData& data = Data();
    const int level = data.ProgressLvl();
    // A second showing for the same level keeps the first draw. Without this return, opening the
    // screen again would roll the gift chance anew.
    if (data.calculatedOnLevelInt == level) return;
    data.calculatedOnLevelInt = level;
    const StateGameManager* session = StateGameManager::Instance();
    const int reward = session ? session->CurrencyReward() : StateGameManager::CurrencyRewardFor(level);
    SetText(gemsLabel, "+" + std::to_string(reward));
    // The reward is already in VipGems, so it is taken off for display only: with a balance of 575
    // and a reward of 75 the counter reads 500 beside "+75".
    WriteBalance(data.VipGems - reward);
    data.currentLevelReward = reward;
    SetText(multyKoefButtonText, platform::Localization::GetTranslation(GIFT_TERM));
    // The conditions run from left to right, so no random number is drawn while the switch is off.
    // An empty playersLocked rules the offer out, as there would be nothing to give.
    isRewardActive = LevelOverRewardEnabled() && engine::Random::Value() < data.REWARDED_PROBABLILITY &&
                     !playersLocked.empty() && VideoReady();
    data.isRewardButtonShown = isRewardActive && VideoReady();
}

engine::Routine UiScreenLevelDone::ShowDelayed() {
    const StateGameManager* session = StateGameManager::Instance();
    DebugManager::Log("<color=red>StateGameManager.Instance.SessionsPlayedCount= </color>" +
                      std::to_string(session ? session->SessionsPlayedCount() : 0));
    // A won screen with a gift waits 0.5 s, shows the offer, then waits 2 s more, so taps open
    // after 2.5 s; in the other cases they open after 0.5 s.
    co_await engine::WaitSeconds(TAPS_LOCKED_SECONDS);
    if (!WinStatus) {
        SetShown(ObjectOf(btnReward), isRewardActive && VideoReady());
    } else if (Data().isRewardButtonShown) {
        SetShown(ObjectOf(btnReward), true);
        SetShown(ObjectOf(boxRoot), true);
        co_await engine::WaitSeconds(GIFT_OFFER_SECONDS);
    }
    SetShown(continueLabel.Get(), true);
    // OnScreenTap and CanContinue look at this handle, so clearing it is what opens the screen to
    // taps.
    showDelayedPopUp = {};
    co_await engine::NextFrame();
}

// ---- Going on ----

void UiScreenLevelDone::OnScreenTap() {
    if (showDelayedPopUp.IsRunning()) return;
    GameData& data = Data();
    // These per-level values are reset before the session moves on, so the next level starts
    // without the old coins, lava mark or gift offer.
    data.coinsOnThisLvl = 0;
    BonusLevels::LavaPlaced = false;
    data.isRewardButtonShown = false;
    StateGameManager* session = StateGameManager::Instance();
    if (WinStatus) {
        if (session) session->NextRoom();
        // Set only when ShowGiftBottle found a catalog entry during this showing; without one the
        // current bottle stays as it is.
        if (playerData) {
            data.SetCurrentPlayer(playerData->PlayerType);
            data.Save();
        }
    } else if (session) {
        session->RoomRestart();
    }
    playerData = nullptr;
}

// ---- Rewarded video ----

void UiScreenLevelDone::OnRewardCollect() {
    AdsController* ads = AdsController::Instance();
    // Copied by value into the callbacks, which can run after this method has returned.
    const std::string placement = WinStatus ? WON_PLACEMENT : LOST_PLACEMENT;
    AppAnalytics::VideoAdsAvailable(AppAnalytics::AdType::rewarded, placement,
                                    ads->IsRewardedLoaded() ? "success" : "not_available");
    // Asked when a callback runs, not now, because a click on the ad can only happen once it is
    // showing.
    auto clicked = [] { return AdsController::Instance()->IsRewardedClicked(); };
    const engine::Ref<UiScreenLevelDone> self(this);
    ads->ShowRewarded(
        [self, placement, clicked] {
            AppAnalytics::VideoAdsWatch(AppAnalytics::AdType::rewarded, placement,
                                        clicked() ? "clicked" : "watched");
            // The analytics call above needs no screen, but the reward does, so it is given only
            // while the screen still exists.
            if (UiScreenLevelDone* s = self.Get()) s->OnVideoRewarded();
        },
        [placement, clicked] {
            AppAnalytics::VideoAdsWatch(AppAnalytics::AdType::rewarded, placement,
                                        clicked() ? "clicked" : "canceled");
        },
        [placement] { AppAnalytics::VideoAdsStarted(AppAnalytics::AdType::rewarded, placement, "start"); },
        [placement] { AppAnalytics::VideoAdsStarted(AppAnalytics::AdType::rewarded, placement, "cancel"); });
}

void UiScreenLevelDone::OnVideoRewarded() {
    if (WinStatus) {
        GiveGiftBottle();
    } else {
        Data().AddCurrency(LOST_VIDEO_REWARD);
        const std::string amount = "+" + std::to_string(LOST_VIDEO_REWARD);
        SetText(gemsLabel, amount);
        SetText(flyingGemsText, amount);
        if (CurrencyAnimating* coins = flyingGems.Get()) coins->On();
    }
    // Hidden after the reward in both modes, so one offer can't be collected twice.
    HideBtnReward();
}

void UiScreenLevelDone::GiveGiftBottle() {
    if (playersLocked.empty()) {
        HideBtnReward();
        return;
    }
    GameData& data = Data();
    const size_t index = size_t(engine::Random::Range(0, int(playersLocked.size())));
    // The index is held to the last entry, so a draw equal to the list's size would still pick a
    // valid bottle.
    const EPlayerType type = playersLocked[std::min(index, playersLocked.size() - 1)].PlayerType;
    // The unlock is stored before the model is shown, so the player keeps the bottle even when
    // ShowGiftBottle finds no stage or catalog entry.
    data.SetPlayerLockStatus(type, true);
    playersNew = type;
    AppAnalytics::LogSkinUnlock(PLAYER_TYPES.Name(type), "random_bottle", "gift");
    data.Save();
    HideBtnReward();
    ShowGiftBottle(type);
}

void UiScreenLevelDone::ShowGiftBottle(EPlayerType type) {
    engine::GameObject* stage = bottleRoot.Get();
    SetShown(stage, true);
    // The stage holds one model at a time, so the one from an earlier gift is destroyed before a
    // new one is made.
    if (engine::GameObject* old = modelObj.Get()) gameObject().world().Destroy(old);
    modelObj = {};
    playerData = Catalog().GetPlayerData(type);
    if (!playerData || !stage) return;
    engine::World& world = gameObject().world();
    // A catalog entry with a prefab is instantiated from it; one with an empty prefab name has its
    // model built from the entry's model data.
    engine::GameObject* model =
        !playerData->bottlePrefab.empty()
            ? world.Instantiate(playerData->bottlePrefab, &stage->transform())
            : BottleModelBuilder::Build(world, playerData->model, &stage->transform());
    if (!model) return;
    model->transform().SetLocalPosition(glm::vec3(0.0f));
    SetLayerRecursively(*model, engine::Layers::UI);
    modelObj = model;
    if (engine::ParticleSystem* burst = bottleParticle.Get()) {
        // Stopped first so that a burst still running from an earlier gift starts again from its
        // beginning.
        burst->Stop(true);
        burst->Play();
    }
}

// ---- Instagram ----

void UiScreenLevelDone::OnInstaClick() {
    DebugManager::Log("Instagram clicked");
    engine::OpenUrl::Open(InstagramUrl());
    GameData& data = Data();
    // Marked as taken before the coins are added, and both go into the single Save at the end.
    data.instagramClicked = true;
    SetText(flyingGemsText, "+" + std::to_string(INSTAGRAM_REWARD));
    data.AddCurrency(INSTAGRAM_REWARD);
    if (CurrencyAnimating* coins = flyingGems.Get()) {
        // The start point of the flight is set before On() starts it; without the button the
        // animation keeps the one it had.
        if (btnInsta) coins->targetFrom = btnInsta->gameObject().GetComponent<engine::ui::RectTransform>();
        coins->On();
    }
    HideBtnInsta();
    AppAnalytics::InstagramClicked();
    data.Save();
}

// ---- Small helpers ----

void UiScreenLevelDone::HideBtnReward() {
    SetShown(ObjectOf(btnReward), false);
    SetShown(ObjectOf(boxRoot), false);
}

void UiScreenLevelDone::HideBtnInsta() {
    SetShown(ObjectOf(btnInsta), false);
}

void UiScreenLevelDone::WriteBalance(int balance) {
    SetText(diamondsValueText, std::to_string(balance));
}

}  // namespace game
