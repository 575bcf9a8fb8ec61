/*
 * Runs the start-up steps in order and keeps a rewarded video going round from load to display to
 * the next load. Awake makes this object the live controller and starts Load, which subscribes to
 * the consent and SDK events before its first step. The SDK event then settles the consent flags,
 * adds the rewarded listeners and asks for the first video. ShowRewarded stores four callbacks,
 * and the ad network's events use them up as the video starts, pays, closes or fails.
 */
#include "game/services/AdsController.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/data/GameData.h"
#include "game/data/GameSettings.h"
#include "game/services/loading/LoadingOperation.h"
#include "platform/Deployment.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/network/NetworkReachability.h"

namespace game {

namespace {

using platform::ads::EConsentDialogState;
using platform::ads::HouseAdNetwork;

NSGameData::GameData& Data() {
    return NSGameData::GameData::Instance();
}

// An empty callback is skipped and a stored one runs at most once, so a repeated network event
// can't call it again.
void Call(AdsController::Callback& callback) {
    // Cleared before the call: the callback may ask for the next video.
    if (AdsController::Callback fn = std::exchange(callback, nullptr)) fn();
}

}  // namespace

AdsController& AdsController::Detached() {
    static AdsController instance;
    return instance;
}

AdsController* AdsController::Instance() {
    return _instance ? _instance : &Detached();
}

std::string AdsController::RewardedAdUnit() {
    std::string unit = platform::Deployment::Current().Get(platform::Deployment::REWARDED_AD_UNIT);
    return unit.empty() ? std::string(DEFAULT_REWARDED_AD_UNIT) : unit;
}

// ---- Lifecycle ----

void AdsController::Awake() {
    if (_instance && _instance != this)
        engine::Log::Warning("a second ads controller on '{}' replaces the first", gameObject().name);
    _instance = this;
    Detached().DropNetworkListeners();
    if (!transform().Parent()) gameObject().world().DontDestroyOnLoad(&gameObject());
    _isRewardedPlaying = false;
    (void)Data().Played;  // loads the saved state now
    // Comes after _instance is set, so a loading step that asks for Instance() gets this
    // controller.
    StartRoutine(Load());
}

void AdsController::Start() {
    auto& data = Data();
    engine::Log::Info("allTimePlayedSessions: {}", data.allTimePlayedSessions);
    // AppAnalytics::LevelStart raises allTimePlayedSessions, so zero means that no level start has
    // been counted yet.
    if (!platform::NetworkReachability::IsReachable() && !data.GDPRShown && data.allTimePlayedSessions == 0) {
        // The very first launch, offline: the consent screen opens with both switches on.
        data.AdsAllowed = true;
        // Save is not called here; OnConsentDialogShown calls it once the player has answered.
        data.AnaliticsAllowed = true;
        ConsentScreenRequested.Invoke();
    }
}

void AdsController::Update() {
    // Unscaled time keeps the ad network ticking while the game's time scale is zero.
    HouseAdNetwork::Get().Tick(engine::Time::unscaledDeltaTime());
}

// The listeners capture this and sit on events the controller doesn't own, so they have to be
// removed before it goes. An id of 0 means "not registered".
void AdsController::OnDestroy() {
    DropNetworkListeners();
    if (_consentListener) ConsentDialogShown.Remove(std::exchange(_consentListener, 0));
    if (_sdkListener) HouseAdNetwork::Get().SdkInitialized.Remove(std::exchange(_sdkListener, 0));
    _retryTimer.Dispose();
    // A newer controller may already have taken the slot in Awake; it must then stay there.
    if (_instance == this) _instance = nullptr;
}

// ---- Start-up pipeline ----

engine::Routine AdsController::Load() {
    // The routine works on its own copy, so a change to iLoadingOperations during a wait can't
    // invalidate the loop.
    const std::vector<engine::Ref<LoadingOperation>> queue = iLoadingOperations;
    // Both subscriptions come before the first step, so a step that starts the ad service can't
    // announce it before anyone listens. The id tests keep a second run of Load from adding the
    // listeners twice.
    if (!_consentListener) _consentListener = ConsentDialogShown.Add([this] { OnConsentDialogShown(); });
    if (!_sdkListener)
        _sdkListener = HouseAdNetwork::Get().SdkInitialized.Add(
            [this](const platform::ads::SdkConfiguration& config) { OnSdkInitialized(config); });
    for (const engine::Ref<LoadingOperation>& ref : queue) {
        LoadingOperation* step = ref.Get();
        if (!step) {
            engine::Log::Info("a loading step is missing; the next one starts");
            continue;
        }
        // Copied now, because the step may be gone by the time its name is logged.
        const std::string name = step->gameObject().name;
        LoadingTask task = step->Load([this](float value) { OnProgress(value); });
        // A named condition: g++ 12 mishandles lambdas with captures made inside a co_await.
        std::function<bool()> finished = [task, ref] { return task.IsDone() || !ref; };
        if (!finished()) co_await engine::WaitUntil(finished);
        // The wait ends when the task is done or when the step object is gone, so an unfinished
        // task here means the step was destroyed. In that case, and after a fault, the loop still
        // goes on to the next step.
        if (!task.IsDone())
            engine::Log::Info("the loading step '{}' was destroyed before it finished", name);
        else if (task.IsFaulted())
            engine::Log::Info("{}", task.Error());
    }
    // Tells that the whole list was gone through, not that each step succeeded.
    _pipelineDone = true;
}

// ---- Consent ----

void AdsController::OnSdkInitialized(const platform::ads::SdkConfiguration& configuration) {
    auto& data = Data();
    if (configuration.consentDialogState == EConsentDialogState::DoesNotApply) {
        // With both flags already true nothing is written, so a normal start costs no save.
        if (!data.AdsAllowed || !data.AnaliticsAllowed) {
            data.AdsAllowed = true;
            data.AnaliticsAllowed = true;
            data.Save();
        }
    } else if (configuration.consentDialogState == EConsentDialogState::Applies && !data.GDPRShown) {
        // The consent screen opens with both switches on.
        data.AdsAllowed = true;
        data.AnaliticsAllowed = true;
        ConsentScreenRequested.Invoke();
    }
    // Follows the branches above, so that switches they have just turned on aren't taken for a
    // refusal.
    CheckConsents();
    AdSdkLoaded.Invoke();
    const GameSettings* settings = GameSettings::Instance();
    // With no settings, or with the switch off, neither the rewarded listeners nor the first load
    // are set up here. The revenue listener below doesn't depend on this.
    if (settings && settings->RewardedEnabled()) InitializeRewardedAds();
    // Keeps a repeated SDK event from adding a second listener, which would report each payment
    // twice.
    if (!_revenueListening) {
        _revenueListening = true;
        _revenueListener = HouseAdNetwork::Get().RewardedRevenuePaid.Add(
            [this](const std::string& unit, const platform::ads::AdInfo& info) {
                OnRewardedAdRevenuePaid(unit, info);
            });
    }
    // Without an answer the switches are only preset for the consent screen: the answer decides.
    if (data.GDPRShown || configuration.consentDialogState == EConsentDialogState::DoesNotApply)
        ApplyAnalyticsConsent();
}

void AdsController::CheckConsents() {
    engine::Log::Info("CheckConsents");
    const auto& data = Data();
    // The banner may not exist yet (the game scene still loading): it then shows when it comes.
    if (!data.AdsAllowed || !data.AnaliticsAllowed) ConsentWarningRequested.Invoke();
}

void AdsController::OnConsentDialogShown() {
    auto& data = Data();
    engine::Log::Info("OnConsentDialogShown");
    engine::Log::Info("AdvertisingConsent: {}", data.AdsAllowed);
    CheckConsents();
    HouseAdNetwork::Get().SetHasUserConsent(data.AdsAllowed);
    // Once this is true, Start and OnSdkInitialized no longer preset the switches for the consent
    // screen or request it.
    data.GDPRShown = true;
    data.Save();
    ApplyAnalyticsConsent();
}

void AdsController::ApplyAnalyticsConsent() {
    const bool allowed = Data().AnaliticsAllowed;
    engine::Log::Info("AnalyticsConsent: {}", allowed);
    if (allowed) engine::Log::Info("analytics data collection allowed");
    // A refusal drops the events; consent writes those that waited for the answer.
    platform::AnalyticsServices::Levels().SetDataCollectionEnabled(allowed);
    platform::AnalyticsServices::Revenue().SetDataCollectionEnabled(allowed);
}

// ---- Rewarded videos ----

void AdsController::InitializeRewardedAds() {
    engine::Log::Info("<color=yellow>Try Initialize Rewarded Ads</color>");
    RegisterRewardedCallbacks();
    LoadRewardedAd();
}

void AdsController::RegisterRewardedCallbacks() {
    // Both InitializeRewardedAds and SetRewardedLoaded come here, and only the first call adds
    // listeners. DropNetworkListeners clears the flag, so they can be added again afterwards.
    if (_rewardedSetUp) return;
    _rewardedSetUp = true;
    auto& n = HouseAdNetwork::Get();
    // The order is a contract with DropNetworkListeners, which removes by position: index 0
    // belongs to RewardedLoaded and index 6 to RewardedReceivedReward.
    _rewardedListeners = {
        n.RewardedLoaded.Add([this](const std::string& u) { OnRewardedAdLoaded(u); }),
        n.RewardedLoadFailed.Add([this](const std::string& u, int code) { OnRewardedAdLoadFailed(u, code); }),
        n.RewardedDisplayed.Add([this](const std::string& u) { OnRewardedAdDisplayed(u); }),
        n.RewardedDisplayFailed.Add(
            [this](const std::string& u, int code) { OnRewardedAdFailedToDisplay(u, code); }),
        n.RewardedClicked.Add([this](const std::string& u) { OnRewardedAdClicked(u); }),
        n.RewardedHidden.Add([this](const std::string& u) { OnRewardedAdHidden(u); }),
        n.RewardedReceivedReward.Add([this](const std::string& u, const std::string& label, int amount) {
            OnRewardedAdReceivedReward(u, label, amount);
        }),
    };
}

void AdsController::DropNetworkListeners() {
    auto& n = HouseAdNetwork::Get();
    // The list holds either all seven ids or none. A new rewarded listener needs this count raised
    // and its own Remove line with the matching index.
    if (_rewardedListeners.size() == 7) {
        n.RewardedLoaded.Remove(_rewardedListeners[0]);
        n.RewardedLoadFailed.Remove(_rewardedListeners[1]);
        n.RewardedDisplayed.Remove(_rewardedListeners[2]);
        n.RewardedDisplayFailed.Remove(_rewardedListeners[3]);
        n.RewardedClicked.Remove(_rewardedListeners[4]);
        n.RewardedHidden.Remove(_rewardedListeners[5]);
        n.RewardedReceivedReward.Remove(_rewardedListeners[6]);
    }
    _rewardedListeners.clear();
    _rewardedSetUp = false;
    if (_revenueListening) n.RewardedRevenuePaid.Remove(std::exchange(_revenueListener, 0));
    _revenueListening = false;
    // Stops a pending retry too, so that it can't start a load for a controller that no longer
    // listens.
    _retryTimer.Dispose();
}

// While offline, this method and LoadRewardedAdAfterDelay keep calling each other through the
// timer until the network is reachable. Once online, the request goes out and its outcome comes
// back through the loaded and load-failed events.
void AdsController::LoadRewardedAd() {
    engine::Log::Info("<color=yellow> Try Load Rewarded Ad </color>");
    if (platform::NetworkReachability::IsReachable()) {
        HouseAdNetwork::Get().LoadRewardedAd(RewardedAdUnit());
        return;
    }
    engine::Log::Info("<color=yellow> No internet connection, retry after 3 seconds </color>");
    LoadRewardedAdAfterDelay();
}

void AdsController::LoadRewardedAdAfterDelay() {
    engine::World* world = engine::World::Instance();
    // Without a world there is no timer to wait on, so the chain of retries ends here.
    if (!world) return;
    // One retry at a time: a later request replaces the pending one.
    _retryTimer = world->StartTimer(LOAD_RETRY_SECONDS * 1000.0, [this] {
        // Emptied before the load, because LoadRewardedAd may store a new timer in the same
        // member. Clearing it afterwards would drop that new retry.
        _retryTimer = {};
        LoadRewardedAd();
    });
}

bool AdsController::IsRewardedLoaded() const {
    const auto& n = HouseAdNetwork::Get();
    return n.IsInitialized() && n.IsRewardedAdReady(RewardedAdUnit());
}

engine::ListenerId AdsController::AddRewardedLoadedListener(std::function<void()> listener) {
    return OnRewardedLoaded.Add(std::move(listener));
}

void AdsController::RemoveRewardedLoadedListener(engine::ListenerId id) {
    OnRewardedLoaded.Remove(id);
}

void AdsController::ShowRewarded(Callback onSuccessful, Callback onCanceled, Callback onStarted,
                                 Callback onFailed) {
    auto& n = HouseAdNetwork::Get();
    const std::string unit = RewardedAdUnit();
    // Nothing has been stored at this point, so a refused call leaves the callbacks and flags of
    // an earlier video untouched.
    if (!n.IsInitialized() || !n.IsRewardedAdReady(unit)) return;
    engine::Log::Info("<color=yellow>Try Show Rewarded</color>");
    // Callbacks and flags are all in place before ShowRewardedAd, so they are ready however soon
    // the network reports back.
    onRewardedSuccessful = std::move(onSuccessful);
    onRewardedCanceled = std::move(onCanceled);
    onRewardedStarted = std::move(onStarted);
    onRewardedFailed = std::move(onFailed);
    _isRewardedPlaying = true;
    _isRewardedClicked = false;
    if (engine::AudioManager* audio = engine::AudioManager::Instance()) audio->StopAll();
    n.ShowRewardedAd(unit);
}

void AdsController::OnRewardedAdLoaded(const std::string& adUnit) {
    engine::Log::Info("<color=yellow>On Rewarded Ad Loaded: {}</color>", adUnit);
    OnRewardedLoaded.Invoke();
}

void AdsController::OnRewardedAdLoadFailed(const std::string& adUnit, int errorCode) {
    engine::Log::Info("<color=yellow>On Rewarded Ad Failed Event: {0} {1} </color>", adUnit, errorCode);
    _isRewardedPlaying = false;
    // Goes through the timer instead of loading at once, so a load that fails immediately doesn't
    // turn into a tight loop.
    LoadRewardedAdAfterDelay();
}

void AdsController::OnRewardedAdDisplayed(const std::string& adUnit) {
    engine::Log::Info("<color=yellow>On Rewarded Ad Displayed: {}</color>", adUnit);
    Call(onRewardedStarted);
    // Asks for the next video while this one is still on screen; OnRewardedAdHidden asks again
    // after the close.
    LoadRewardedAd();
}

void AdsController::OnRewardedAdFailedToDisplay(const std::string& adUnit, int errorCode) {
    engine::Log::Info("<color=yellow>On Rewarded Ad Failed To Display: {} {}</color>", adUnit, errorCode);
    Call(onRewardedFailed);
    _isRewardedPlaying = false;
    LoadRewardedAd();
}

void AdsController::OnRewardedAdClicked(const std::string& adUnit) {
    engine::Log::Info("<color=yellow>On Rewarded Ad Clicked: {}</color>", adUnit);
    _isRewardedClicked = true;
}

void AdsController::OnRewardedAdReceivedReward(const std::string& adUnit, const std::string& label,
                                               int amount) {
    engine::Log::Info("<color=yellow>On Rewarded Ad Received Reward: {} {} {}</color>", adUnit, label,
                      amount);
    // Using up this callback also marks the video as rewarded, since OnRewardedAdHidden tests
    // whether it is still stored.
    Call(onRewardedSuccessful);
}

void AdsController::OnRewardedAdHidden(const std::string& adUnit) {
    engine::Log::Info("<color=yellow>On Rewarded Ad Hidden: {}</color>", adUnit);
    // Reward before close: onRewardedSuccessful is already empty, so the cancel callback is
    // dropped without a call. Close before reward: cancel runs, and the success callback stays
    // stored for a reward that comes later. If the caller gave no success callback, the close
    // counts as rewarded and cancel isn't called.
    _isRewardedPlaying = false;
    // Still set: no reward came for this video (yet), so it counts as cancelled.
    if (onRewardedSuccessful)
        Call(onRewardedCanceled);
    else
        onRewardedCanceled = nullptr;
    LoadRewardedAd();
}

void AdsController::OnRewardedAdRevenuePaid(const std::string& adUnit, const platform::ads::AdInfo& info) {
    const auto& n = HouseAdNetwork::Get();
    const double revenue = n.GetAdInfo(adUnit).revenue;
    const std::string country = n.Configuration().countryCode;
    // These constants feed both the analytics call and the log line, which keeps the two in step.
    constexpr const char* AD_FORMAT = "reward";
    constexpr const char* CURRENCY = "USD";
    constexpr const char* AD_PLATFORM = "Google Store";
    platform::AnalyticsServices::Revenue().SendAdRevenue(AD_FORMAT, revenue, CURRENCY, info.networkName,
                                                         AD_PLATFORM, country, adUnit);
    engine::Log::Info(
        "ad revenue: format {}, value {}, currency {}, source {}, platform {}, location {}, id {}", AD_FORMAT,
        revenue, CURRENCY, info.networkName, AD_PLATFORM, country, adUnit);
}

// ---- Test hooks ----

void AdsController::SetRewardedLoaded(bool loaded) {
    auto& n = HouseAdNetwork::Get();
    const std::string unit = RewardedAdUnit();
    if (!loaded) {
        // Only the ready video is dropped; the listeners and the started service stay as they are.
        n.DropRewardedForTests(unit);
        return;
    }
    if (!n.IsInitialized()) n.MarkInitializedForTests();
    // The listeners have to exist before the video is made ready, or the loaded event wouldn't
    // reach OnRewardedAdLoaded and, through it, the OnRewardedLoaded listeners.
    RegisterRewardedCallbacks();
    n.MakeRewardedReadyForTests(unit);
}

void AdsController::SimulateRewardedDisplayed() {
    auto& n = HouseAdNetwork::Get();
    // Only a video that was accepted and not yet displayed passes, so "started" can't be raised
    // twice for one video from here.
    if (n.VideoState() != HouseAdNetwork::EVideoState::AwaitingSurface) {
        engine::Log::Warning("SimulateRewardedDisplayed: no video is waiting to be displayed");
        return;
    }
    n.PresentVideo();
}

void AdsController::SimulateRewardedClicked() {
    auto& n = HouseAdNetwork::Get();
    if (n.VideoState() == HouseAdNetwork::EVideoState::None) {
        engine::Log::Warning("SimulateRewardedClicked: no video is on screen");
        return;
    }
    // Called for a video that is already displayed as well; only the state None is turned away
    // above.
    n.PresentVideo();
    n.ClickVideo();
}

void AdsController::SimulateRewarded(ERewardedOutcome outcome) {
    auto& n = HouseAdNetwork::Get();
    bool done = false;
    switch (outcome) {
        case ERewardedOutcome::Watched:
            done = n.EndVideoForTests(HouseAdNetwork::EVideoEnd::RewardThenClose);
            break;
        case ERewardedOutcome::ClosedEarly:
            done = n.EndVideoForTests(HouseAdNetwork::EVideoEnd::CloseWithoutReward);
            break;
        case ERewardedOutcome::ClosedThenRewarded:
            done = n.EndVideoForTests(HouseAdNetwork::EVideoEnd::CloseThenReward);
            break;
        case ERewardedOutcome::DisplayFailed:
            done = n.FailDisplayForTests();
            break;
    }
    // The network refuses an end that doesn't fit the current video state, and this one warning
    // covers each outcome.
    if (!done) engine::Log::Warning("SimulateRewarded: no video is on screen to end that way");
}

void AdsController::ClearVideoState() {
    // The callbacks are emptied without being called, so a video cut off here reports no end to
    // its caller.
    onRewardedSuccessful = onRewardedCanceled = onRewardedStarted = onRewardedFailed = nullptr;
    _isRewardedPlaying = false;
    _isRewardedClicked = false;
    // Listeners added from outside go as well; whoever still needs the event must add itself
    // again.
    OnRewardedLoaded.Clear();
    DropNetworkListeners();
}

void AdsController::ResetForTests() {
    Detached().ClearVideoState();
    if (_instance) _instance->ClearVideoState();
    AdSdkLoaded.Clear();
    // Comes after both controllers have removed their listeners, while the stored ids still belong
    // to the network's current events.
    HouseAdNetwork::Get().ResetForTests();
    // The old id is dropped without a Remove. With 0 stored, OnDestroy has nothing to take off and
    // a later Load can subscribe again.
    if (_instance) _instance->_sdkListener = 0;
}

}  // namespace game
