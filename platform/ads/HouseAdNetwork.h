#pragma once
// The ad service stand-in: a house-ad network that serves the game's own rewarded "videos" (short
// adverts for bottle skins) instead of a mediation service's.
//
// It behaves like a mediation client, without any connection:
//   InitializeSdk()        starts the service; SdkInitialized is raised startSeconds later with
//                          the device's configuration (consent-dialog state, country code);
//   LoadRewardedAd(unit)   a video of that unit is ready loadSeconds later (RewardedLoaded), or
//                          the load fails (RewardedLoadFailed: no network, no fill);
//   ShowRewardedAd(unit)   the ready video goes on screen: it waits for a surface (the game's
//                          overlay calls PresentVideo) and then plays a countdown; the close
//                          button is offered after closeButtonAfterSeconds (closing then cancels:
//                          RewardedHidden without a reward); at the end of the countdown the
//                          reward is earned (RewardedReceivedReward), an end card stays a moment
//                          and the video closes (RewardedHidden). A tap on the advert counts as
//                          a click (RewardedClicked). Each displayed video pays revenuePerVideo
//                          US dollars (RewardedRevenuePaid, after RewardedDisplayed).
// Time passes only through Tick (real seconds; the ads controller calls it every frame), and
// every event is raised from inside Tick or from the call that causes it, so all of them arrive
// on the main thread. Each event carries the ad unit identifier first.
//
// Tests drive it through Settings() (load and display failures, a service that never starts,
// the order "closed before reward") and the *ForTests operations, which skip the waiting.
// Main thread only.

#include "engine/core/Event.h"
#include "platform/ads/AdInfo.h"
#include "platform/ads/SdkConfiguration.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::ads {

class HouseAdNetwork {
public:
    static constexpr const char* NETWORK_NAME = "Houseflip House Ads";
    static constexpr const char* REWARD_LABEL = "reward";
    static constexpr int REWARD_AMOUNT = 1;
    /// How many house adverts there are; a shown video carries one of them (creativeIndex).
    static constexpr int CREATIVE_COUNT = 4;

    // Error codes of the load and display failures.
    static constexpr int ERROR_NO_FILL = 204;
    static constexpr int ERROR_NO_NETWORK = -1009;
    static constexpr int ERROR_NOT_INITIALIZED = -5;
    static constexpr int ERROR_NOT_READY = -24;
    static constexpr int ERROR_DISPLAY_FAILED = -4205;
    static constexpr int ERROR_NO_SURFACE = -4206;

    // Deployment values read when the service starts (see ConfigurationFor).
    static constexpr const char* CONSENT_STATE_NAME = "AD_CONSENT_STATE";
    static constexpr const char* COUNTRY_CODE_NAME = "AD_COUNTRY_CODE";

    struct Behaviour {
        /// Real seconds from InitializeSdk to SdkInitialized; negative: it never starts.
        double startSeconds = 0.0;
        /// Real seconds from a load request to its answer (>= 0).
        double loadSeconds = 0.5;
        /// The next this many load requests fail with no fill; negative: every one fails.
        int failLoads = 0;
        /// The next this many shows fail to display.
        int failDisplays = 0;
        /// Length of a video's countdown, in real seconds (> 0).
        double countdownSeconds = 5.0;
        /// The close button is offered this long after the video appeared.
        double closeButtonAfterSeconds = 2.0;
        /// The end card stays this long after the reward before the video closes.
        double endCardSeconds = 0.6;
        /// A shown video that no surface presents within this time fails to display.
        double surfaceTimeoutSeconds = 1.0;
        /// A watched video reports its closing before its reward (as some networks do).
        bool closeBeforeReward = false;
        /// US dollars each displayed video pays.
        double revenuePerVideo = 0.012;
    };

    enum class EVideoState {
        None,             // nothing on screen
        AwaitingSurface,  // shown, waiting for the overlay to present it
        Playing,          // counting down
        EndCard,          // reward earned, closing in a moment
    };

    /// How a test ends the video on screen.
    enum class EVideoEnd { RewardThenClose, CloseWithoutReward, CloseThenReward };

    /// The process-wide service.
    static HouseAdNetwork& Get();

    // ---- The service ----
    /// The key is kept for the service's own use and never logged.
    void SetSdkKey(std::string key) { _sdkKey = std::move(key); }
    bool HasSdkKey() const { return !_sdkKey.empty(); }
    /// Starts the service (a second call while starting or started does nothing). The
    /// configuration is worked out from the deployment values and the locale now.
    void InitializeSdk();
    bool IsInitialized() const { return _initialized; }
    /// The configuration announced by SdkInitialized (defaults before that).
    const SdkConfiguration& Configuration() const { return _configuration; }
    void SetHasUserConsent(bool consent) { _hasUserConsent = consent; }
    std::optional<bool> HasUserConsent() const { return _hasUserConsent; }

    // ---- The rewarded unit ----
    /// Asks for a video; a load already under way or a video already ready makes this a no-op.
    void LoadRewardedAd(const std::string& adUnit);
    bool IsRewardedAdReady(const std::string& adUnit) const;
    /// Puts the ready video on screen. Without a ready video the display fails at once
    /// (RewardedDisplayFailed). A video already on screen is taken off silently (no further
    /// events for it) and the new one takes its place.
    void ShowRewardedAd(const std::string& adUnit);
    /// The last displayed ad of the unit (empty fields before the first).
    AdInfo GetAdInfo(const std::string& adUnit) const;

    // ---- The video on screen (the overlay reads and drives these) ----
    EVideoState VideoState() const { return _video.state; }
    /// Which house advert is on screen, 0 .. CREATIVE_COUNT - 1.
    int VideoCreativeIndex() const { return _video.creativeIndex; }
    /// Seconds left on the countdown (0 once the reward is earned).
    double VideoSecondsLeft() const;
    /// Seconds the video has been presented.
    double VideoElapsedSeconds() const { return _video.elapsed; }
    bool IsCloseOffered() const;
    /// The surface is on screen: the video is displayed and starts counting down.
    void PresentVideo();
    /// The player taps the advert.
    void ClickVideo();
    /// The player taps the close button: ignored until it is offered; cancels before the reward.
    void CloseVideo();

    /// Lets time pass: starts, loads and the video's countdown progress by realSeconds (>= 0).
    void Tick(double realSeconds);

    // ---- Events (listeners in the order they were added) ----
    engine::Event<const SdkConfiguration&> SdkInitialized;
    engine::Event<const std::string&> RewardedLoaded;
    engine::Event<const std::string&, int> RewardedLoadFailed;
    engine::Event<const std::string&> RewardedDisplayed;
    engine::Event<const std::string&, int> RewardedDisplayFailed;
    engine::Event<const std::string&> RewardedClicked;
    engine::Event<const std::string&> RewardedHidden;
    engine::Event<const std::string&, const std::string&, int> RewardedReceivedReward;
    engine::Event<const std::string&, const AdInfo&> RewardedRevenuePaid;

    // ---- Settings and tests ----
    Behaviour& Settings() { return _behaviour; }
    /// The service counts as started with that configuration; no event is raised.
    void MarkInitializedForTests(const SdkConfiguration& configuration = {});
    /// A video of the unit is ready at once (a pending load is dropped); raises RewardedLoaded.
    void MakeRewardedReadyForTests(const std::string& adUnit);
    /// The unit has no video and no load under way.
    void DropRewardedForTests(const std::string& adUnit);
    /// The video waiting for its surface fails to display. Returns false (nothing done) when no
    /// video is waiting.
    bool FailDisplayForTests();
    /// Ends the video on screen as told (presenting it first if it waits for its surface).
    /// Returns false (nothing done) when no video is on screen.
    bool EndVideoForTests(EVideoEnd end);
    /// Back to a fresh process: not started, no videos, default behaviour, no listeners.
    void ResetForTests();

    /// The configuration for the deployment settings (AD_CONSENT_STATE: "applies",
    /// "does_not_apply", "unknown" or empty for "from the country"; AD_COUNTRY_CODE: two letters
    /// or empty for "from the locale") and a locale name such as "de_DE.UTF-8". Countries of the
    /// European Economic Area, the United Kingdom and Switzerland need a consent dialog; other
    /// known countries do not; without a country the state is Applies (the player is asked).
    static SdkConfiguration ConfigurationFor(std::string_view consentSetting, std::string_view countrySetting,
                                             std::string_view locale);

private:
    struct Unit {
        bool ready = false;
        std::optional<double> loadLeft;  // seconds until the pending load answers
        AdInfo lastAd;
        int servedCount = 0;
    };
    struct Video {
        EVideoState state = EVideoState::None;
        std::string adUnit;
        int creativeIndex = 0;
        double elapsed = 0.0;      // while Playing and EndCard
        double waited = 0.0;       // while AwaitingSurface
        double endCardLeft = 0.0;  // while EndCard
    };

    void AnswerLoad(const std::string& adUnit, Unit& unit);
    void Display();
    void EarnRewardAndClose();
    void Hide();

    Behaviour _behaviour;
    std::string _sdkKey;
    bool _initialized = false;
    std::optional<double> _startLeft;
    SdkConfiguration _configuration;
    std::optional<bool> _hasUserConsent;
    std::map<std::string, Unit, std::less<>> _units;
    Video _video;
    int _shownCount = 0;
};

}  // namespace platform::ads
