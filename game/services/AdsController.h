#pragma once
// The rewarded-video gateway and the host of the start-up pipeline.
//
// One controller lives for the whole run, on an object of the loading scene that is kept
// across scene unloads. Once the ad service has started (and the build switch allows rewarded
// videos) it keeps one rewarded video loaded, retrying every 3 s of game time while there is no
// network or a load fails; it shows a video on request and tells the caller how it ended
// through the four callbacks given to ShowRewarded; it reports each video's revenue to the
// revenue analytics; and it ties the consent screen, the saved consent flags and the ad service
// together.
//
// A shown video ends in exactly one of these sequences of callbacks:
//   started, success              (the reward came before the closing)
//   started, cancel               (closed without a reward)
//   started, cancel, success      (the service reported the closing before the reward)
//   failed                        (the video could not be displayed)
// The reward itself is granted by the caller's success callback. A second ShowRewarded accepted
// while a video is on screen takes its place: the first video's callbacks are never called.
// On screen the video is presented by the house-ad overlay (game/ui/HouseAdOverlay).
//
// Instance() is never null: while no controller component exists (tests that build only the
// game scene) it is a detached stand-in whose ad service has not started, so IsRewardedLoaded()
// is false and ShowRewarded() does nothing until a test drives it (below).
//
// Driving a video in tests (headless; no overlay, no timers, no network):
//   auto* ads = game::AdsController::Instance();
//   ads->SetRewardedLoaded(true);                  // service started, one video ready;
//                                                  // OnRewardedLoaded is raised
//   ads->ShowRewarded(onOk, onCancel, onStart, onFail);   // accepted: IsRewardedPlaying()
//   ads->SimulateRewarded(game::AdsController::ERewardedOutcome::Watched);
//        // Watched            -> onStart, onOk                  (reward, then close)
//        // ClosedEarly        -> onStart, onCancel              (close without reward)
//        // ClosedThenRewarded -> onStart, onCancel, onOk        (close reported first)
//        // DisplayFailed      -> onFail                         (never started)
//   ads->SetRewardedLoaded(false);                 // no video: screens show "unavailable"
// SimulateRewardedDisplayed() raises only the "started" part, for a test that looks at the
// screens while the video plays; a later SimulateRewarded(...) then skips the display (and
// DisplayFailed after a display is ignored, with a warning). SimulateRewardedClicked() marks the
// video as tapped (IsRewardedClicked()). After a simulated end the ready video is used up:
// call SetRewardedLoaded(true) again for the next one (a live controller in a running world
// also loads the next one by itself, half a second later). ResetForTests() returns the
// controller and the ad network stand-in to the state of a fresh run (no service, no video, no
// callbacks, no OnRewardedLoaded listeners); call it in SetUp of suites that drive videos. The
// hooks work the same on a live controller and on the detached stand-in.
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Subject.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::ads {
struct AdInfo;
struct SdkConfiguration;
}  // namespace platform::ads

namespace game {

class LoadingOperation;

class AdsController : public engine::Component {
public:
    using Callback = std::function<void()>;

    /// How a simulated video ends (tests only; see the header comment).
    enum class ERewardedOutcome { Watched, ClosedEarly, ClosedThenRewarded, DisplayFailed };

    // ---- Scene fields ----
    /// The start-up steps in the order they run (scene data; the game scene load must come
    /// before the loading-scene unload, which ends the list).
    std::vector<engine::Ref<LoadingOperation>> iLoadingOperations;

    /// The live controller, or the detached stand-in while none exists; never null.
    static AdsController* Instance();

    /// Raised once the ad service has finished starting (after the consent handling).
    static inline engine::Event<> AdSdkLoaded;

    // ---- Consent (the screens answer; the controller opens nothing itself) ----
    /// Raised when the consent screen should open: the very first launch offline, or the ad
    /// service reports that consent applies and the dialog was never completed. The screen
    /// manager answers while it exists (nothing happens without one).
    static inline engine::Event<> ConsentScreenRequested;
    /// Raised when a consent is refused: the warning banner should show, now or as soon as the
    /// game scene has one (the consent screens' registration connects the banner).
    static inline engine::Event<> ConsentWarningRequested;
    /// Raised by the consent screen when the player leaves it with a decision, after it closed
    /// (UiScreenHello::OnConsentDialogShownEvent names this event); the controller listens.
    static inline engine::Event<> ConsentDialogShown;

    // ---- Rewarded videos ----
    /// Shows the ready rewarded video. Any callback may be empty. Does nothing at all (no
    /// callback, IsRewardedPlaying unchanged) when the ad service has not started or no video
    /// is ready: callers check IsRewardedLoaded() first. A second call accepted before the
    /// first video ended replaces the stored callbacks; the first ones are then never called.
    /// Stops every playing sound.
    void ShowRewarded(Callback onSuccessful, Callback onCanceled, Callback onStarted, Callback onFailed);
    /// The ad service has started and reports a rewarded video ready to show.
    bool IsRewardedLoaded() const;
    /// Set when a video is asked to show, cleared when it is closed or fails to display.
    bool IsRewardedPlaying() const { return _isRewardedPlaying; }
    /// Cleared when a video is asked to show, set when the player taps it; read it in the
    /// callbacks to tell a watched video from a tapped one.
    bool IsRewardedClicked() const { return _isRewardedClicked; }

    /// Adds a listener raised each time a rewarded video has finished loading; returns its id.
    engine::ListenerId AddRewardedLoadedListener(std::function<void()> listener);
    void RemoveRewardedLoadedListener(engine::ListenerId id);

    // ---- Consent (listeners the pipeline registers) ----
    /// The consent screen was completed: tells the ad service the advertising consent, saves
    /// GDPRShown, shows the warning banner if a consent is refused.
    void OnConsentDialogShown();
    /// The ad service announced that it has started.
    void OnSdkInitialized(const platform::ads::SdkConfiguration& configuration);

    // ---- Start-up pipeline ----
    /// Runs every step of iLoadingOperations one after another; a failing step is logged and
    /// skipped. Started by the controller itself when it is created.
    engine::Routine Load();
    /// The rewarded ad unit: the deployment value REWARDED_AD_UNIT, or the built-in one.
    static std::string RewardedAdUnit();
    static constexpr const char* DEFAULT_REWARDED_AD_UNIT = "3f9c2a7d51e08b64";
    /// Game seconds before a failed or impossible load is tried again.
    static constexpr double LOAD_RETRY_SECONDS = 3.0;

    /// Whether the pipeline has run its last step.
    bool IsPipelineDone() const { return _pipelineDone; }

    // ---- Test hooks (see the header comment) ----
    /// true: the ad service counts as started, rewarded videos are set up and one video is
    /// ready at once (OnRewardedLoaded is raised). false: no video is ready (a video being
    /// shown is not ended by this).
    void SetRewardedLoaded(bool loaded);
    /// Reports the display of the video that ShowRewarded accepted: raises "started" (and the
    /// ad service's revenue report, if the service started through the pipeline).
    void SimulateRewardedDisplayed();
    /// The player taps the video on screen (displaying it first if needed): IsRewardedClicked().
    void SimulateRewardedClicked();
    /// Ends the video that ShowRewarded accepted with the given sequence of network callbacks.
    /// Without an accepted video (or DisplayFailed after the display): a warning, nothing else.
    void SimulateRewarded(ERewardedOutcome outcome);
    /// Back to a fresh run's state: no service, no video, no stored callbacks, flags cleared,
    /// OnRewardedLoaded listeners dropped; also resets the ad network stand-in.
    static void ResetForTests();

    // ---- Component hooks ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CheckConsents();
    void ApplyAnalyticsConsent();
    void InitializeRewardedAds();
    void RegisterRewardedCallbacks();
    void DropNetworkListeners();
    void LoadRewardedAd();
    void LoadRewardedAdAfterDelay();
    void OnRewardedAdLoaded(const std::string& adUnit);
    void OnRewardedAdLoadFailed(const std::string& adUnit, int errorCode);
    void OnRewardedAdDisplayed(const std::string& adUnit);
    void OnRewardedAdFailedToDisplay(const std::string& adUnit, int errorCode);
    void OnRewardedAdClicked(const std::string& adUnit);
    void OnRewardedAdHidden(const std::string& adUnit);
    void OnRewardedAdReceivedReward(const std::string& adUnit, const std::string& label, int amount);
    void OnRewardedAdRevenuePaid(const std::string& adUnit, const platform::ads::AdInfo& info);
    void OnProgress(float) {}
    void ClearVideoState();

    static AdsController& Detached();
    static inline AdsController* _instance = nullptr;

    Callback onRewardedSuccessful;
    Callback onRewardedCanceled;
    Callback onRewardedStarted;
    Callback onRewardedFailed;
    engine::Event<> OnRewardedLoaded;
    bool _isRewardedPlaying = false;
    bool _isRewardedClicked = false;
    bool _rewardedSetUp = false;
    bool _revenueListening = false;
    bool _pipelineDone = false;
    engine::ListenerId _consentListener = 0;
    engine::ListenerId _sdkListener = 0;
    std::vector<engine::ListenerId> _rewardedListeners;  // on the ad network's rewarded events
    engine::ListenerId _revenueListener = 0;
    engine::Subscription _retryTimer;  // the pending "load again in 3 s"
};

}  // namespace game
