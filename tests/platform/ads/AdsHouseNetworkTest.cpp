// The house-ad network stand-in: starting, loading, showing a video to its end or closing it,
// and the failures tests and the debug options can ask for.

#include "platform/Deployment.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/network/NetworkReachability.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ads::EConsentDialogState;
using platform::ads::HouseAdNetwork;
using EVideoState = HouseAdNetwork::EVideoState;

constexpr const char* UNIT = "0123456789abcdef";
// One simulated frame. Time passes for the network only through Tick, so the tests never wait for
// a real clock.
constexpr double FRAME = 1.0 / 60.0;

// Records every event of the network as one short line, in order.
class HouseAdNetworkTest : public ::testing::Test {
protected:
    // Also called by hand inside the looped tests. It relies on ResetForTests dropping earlier
    // subscribers; otherwise a second call would record each event twice.
    void SetUp() override {
        events.clear();
        net.ResetForTests();
        platform::NetworkReachability::Reset();
        // An empty deployment keeps settings loaded elsewhere in the process from influencing the
        // network.
        platform::Deployment::Current() = platform::Deployment{};
        net.SdkInitialized.Add([this](const platform::ads::SdkConfiguration& c) {
            events.push_back("started:" + c.countryCode);
        });
        net.RewardedLoaded.Add([this](const std::string&) { events.push_back("loaded"); });
        net.RewardedLoadFailed.Add(
            [this](const std::string&, int code) { events.push_back("loadfailed:" + std::to_string(code)); });
        net.RewardedDisplayed.Add([this](const std::string&) { events.push_back("displayed"); });
        net.RewardedDisplayFailed.Add([this](const std::string&, int code) {
            events.push_back("displayfailed:" + std::to_string(code));
        });
        net.RewardedClicked.Add([this](const std::string&) { events.push_back("clicked"); });
        net.RewardedHidden.Add([this](const std::string&) { events.push_back("hidden"); });
        net.RewardedReceivedReward.Add(
            [this](const std::string&, const std::string&, int) { events.push_back("reward"); });
        net.RewardedRevenuePaid.Add([this](const std::string& unit, const platform::ads::AdInfo& info) {
            events.push_back("revenue");
            lastRevenue = info;
            EXPECT_EQ(unit, UNIT);
        });
    }
    // The network is shared by the whole process and its handlers capture this fixture, so they
    // must be dropped before the fixture is destroyed.
    void TearDown() override {
        net.ResetForTests();
        platform::NetworkReachability::Reset();
    }

    // Advances in whole frames until the given time is covered. The small tolerance keeps rounding
    // in the sum from adding a frame: 0.2 seconds is meant to be 12 frames, not 13.
    void Run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += FRAME) net.Tick(FRAME);
    }
    // Brings the network to the point where a video can be shown: start, one tick for the start to
    // complete, load, then wait for the load delay plus a frame. The events so far are cleared, so
    // a test sees just what follows. If the ASSERT fails, only this helper returns.
    void StartAndLoad() {
        net.InitializeSdk();
        net.Tick(FRAME);
        net.LoadRewardedAd(UNIT);
        Run(net.Settings().loadSeconds + FRAME);
        ASSERT_TRUE(net.IsRewardedAdReady(UNIT));
        events.clear();
    }
    // Joins the events with single spaces and no trailing one; with no events the result is empty.
    // Comparing one string checks the order and the absence of extra events together.
    std::string Events() const {
        std::string s;
        for (const auto& e : events) s += (s.empty() ? "" : " ") + e;
        return s;
    }

    HouseAdNetwork& net = HouseAdNetwork::Get();
    std::vector<std::string> events;
    platform::ads::AdInfo lastRevenue;
};

TEST_F(HouseAdNetworkTest, StartsAfterItsDelayOrNever) {
    net.Settings().startSeconds = 0.5;
    net.InitializeSdk();
    // 0.4 seconds is short of the 0.5 second delay; the following 0.2 brings the total to 0.6 and
    // past it.
    Run(0.4);
    EXPECT_FALSE(net.IsInitialized());
    EXPECT_EQ(Events(), "");
    Run(0.2);
    EXPECT_TRUE(net.IsInitialized());
    EXPECT_EQ(Events(), "started:");

    net.ResetForTests();
    // A negative delay means the start never completes, however long the network is ticked.
    net.Settings().startSeconds = -1.0;
    net.InitializeSdk();
    Run(30.0);
    EXPECT_FALSE(net.IsInitialized());
}

TEST_F(HouseAdNetworkTest, LoadAnswersAfterItsDelayOrFailsAsConfigured) {
    struct Case {
        const char* name;
        bool reachable;
        // How many loads in a row fail; a negative number makes them fail without end.
        int failLoads;
        const char* expected;
    };
    const Case cases[] = {
        {"ready", true, 0, "loaded"},
        {"no network", false, 0, "loadfailed:-1009"},
        {"no fill once", true, 1, "loadfailed:204"},
        {"no fill always", true, -1, "loadfailed:204"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net.ResetForTests();
        SetUp();
        // Set after SetUp, because SetUp resets the network.
        net.Settings().failLoads = c.failLoads;
        net.InitializeSdk();
        net.Tick(FRAME);
        events.clear();
        // The connection is cut only after the start, so the failure belongs to the load and not
        // to the initialization.
        if (!c.reachable) platform::NetworkReachability::Set(platform::ENetworkReachability::NotReachable);
        net.LoadRewardedAd(UNIT);
        net.LoadRewardedAd(UNIT);  // a load under way is not asked twice
        // Stops 0.1 seconds before the delay is over; the next run ends 0.1 seconds after it. The
        // answer therefore has to arrive around the configured moment, and just once despite the
        // two requests.
        Run(net.Settings().loadSeconds - 0.1);
        EXPECT_EQ(Events(), "");
        Run(0.2);
        EXPECT_EQ(Events(), c.expected);
        EXPECT_EQ(net.IsRewardedAdReady(UNIT), std::string(c.expected) == "loaded");
        // The next load: a single failure is used up, "always" keeps failing.
        events.clear();
        platform::NetworkReachability::Reset();
        net.LoadRewardedAd(UNIT);
        Run(net.Settings().loadSeconds + 0.1);
        // With failLoads 1 the first load fails and this one succeeds; with -1 both fail. The case
        // without a network succeeds now, since reachability was reset above.
        if (std::string(c.expected) == "loaded")
            EXPECT_EQ(Events(), "");  // already ready: nothing asked
        else
            EXPECT_EQ(Events(), c.failLoads < 0 ? "loadfailed:204" : "loaded");
    }
}

// InitializeSdk is deliberately not called, so the load is answered with a failure of its own
// code.
TEST_F(HouseAdNetworkTest, LoadBeforeTheServiceStartedFails) {
    net.LoadRewardedAd(UNIT);
    Run(1.0);
    EXPECT_EQ(Events(), "loadfailed:-5");
}

TEST_F(HouseAdNetworkTest, VideoEndsByCountdownOrByClosing) {
    struct Case {
        const char* name;
        bool closeBeforeReward;
        double closeAt;  // seconds after the display; negative: never touch close
        const char* expected;
    };
    const Case cases[] = {
        {"watched to the end", false, -1.0, "displayed revenue reward hidden"},
        {"network reports the closing first", true, -1.0, "displayed revenue hidden reward"},
        {"closed once offered", false, 2.5, "displayed revenue hidden"},
        {"close before it is offered is ignored", false, 1.0, "displayed revenue reward hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net.ResetForTests();
        SetUp();
        net.Settings().closeBeforeReward = c.closeBeforeReward;
        StartAndLoad();
        net.ShowRewardedAd(UNIT);
        // Showing happens in two steps: ShowRewardedAd takes the ready video and waits for a
        // surface, and PresentVideo starts the playback.
        EXPECT_EQ(net.VideoState(), EVideoState::AwaitingSurface);
        EXPECT_FALSE(net.IsRewardedAdReady(UNIT));  // the shown video is used up
        net.PresentVideo();
        EXPECT_EQ(net.VideoState(), EVideoState::Playing);
        // Closing at 2.5 seconds ends the video without a reward. At 1.0 the close is not yet
        // offered, so the call has no effect and the video runs on to its reward.
        if (c.closeAt >= 0.0) {
            Run(c.closeAt);
            net.CloseVideo();
        }
        // Runs for the full length even after an early close, so a reward that arrived late would
        // appear in the events.
        Run(net.Settings().countdownSeconds + net.Settings().endCardSeconds + 0.2);
        EXPECT_EQ(Events(), c.expected);
        EXPECT_EQ(net.VideoState(), EVideoState::None);
    }
}

TEST_F(HouseAdNetworkTest, CountdownCloseOfferAndEndCardFollowTheClock) {
    StartAndLoad();
    net.ShowRewardedAd(UNIT);
    net.PresentVideo();
    const auto& s = net.Settings();
    Run(s.closeButtonAfterSeconds - 0.1);
    EXPECT_FALSE(net.IsCloseOffered());
    // After closeButtonAfterSeconds - 0.1 seconds, the time left is the countdown minus that
    // amount, hence the + 0.1. The tolerance of 0.05 leaves room for Run stopping on whole frames.
    EXPECT_NEAR(net.VideoSecondsLeft(), s.countdownSeconds - s.closeButtonAfterSeconds + 0.1, 0.05);
    Run(0.2);
    EXPECT_TRUE(net.IsCloseOffered());
    net.ClickVideo();
    // Together the three runs last countdownSeconds + 0.1, just past the end of the countdown. The
    // reward has been given, but the end card is still up, so no "hidden" event is expected yet.
    Run(s.countdownSeconds - s.closeButtonAfterSeconds);
    EXPECT_EQ(net.VideoState(), EVideoState::EndCard);
    EXPECT_EQ(net.VideoSecondsLeft(), 0.0);
    EXPECT_EQ(Events(), "displayed revenue clicked reward");
    EXPECT_EQ(lastRevenue.networkName, HouseAdNetwork::NETWORK_NAME);
    EXPECT_DOUBLE_EQ(lastRevenue.revenue, s.revenuePerVideo);
    EXPECT_DOUBLE_EQ(net.GetAdInfo(UNIT).revenue, s.revenuePerVideo);
}

TEST_F(HouseAdNetworkTest, DisplayFailures) {
    // Not ready.
    net.InitializeSdk();
    net.Tick(FRAME);
    events.clear();
    // Nothing was loaded, and no tick follows before the check: the failure has to be reported
    // within the call itself.
    net.ShowRewardedAd(UNIT);
    EXPECT_EQ(Events(), "displayfailed:-24");

    // Asked to fail: the ready video is used up.
    events.clear();
    net.MakeRewardedReadyForTests(UNIT);
    // The value 1 covers a single display. The next part shows another video without resetting it
    // and gets past this failure.
    net.Settings().failDisplays = 1;
    net.ShowRewardedAd(UNIT);
    EXPECT_EQ(Events(), "loaded displayfailed:-4205");
    EXPECT_FALSE(net.IsRewardedAdReady(UNIT));
    EXPECT_EQ(net.VideoState(), EVideoState::None);

    // No surface presents the video.
    events.clear();
    net.MakeRewardedReadyForTests(UNIT);
    net.ShowRewardedAd(UNIT);
    // PresentVideo is never called, so the video stays in the waiting state until the surface
    // timeout ends it with its own code.
    Run(net.Settings().surfaceTimeoutSeconds + 0.1);
    EXPECT_EQ(Events(), "loaded displayfailed:-4206");
}

TEST_F(HouseAdNetworkTest, ASecondShowReplacesTheVideoOnScreen) {
    StartAndLoad();
    net.ShowRewardedAd(UNIT);
    net.PresentVideo();
    Run(3.0);
    // The second video becomes ready while the first is still playing; its "loaded" event
    // therefore sits in the middle of the expected sequence.
    net.MakeRewardedReadyForTests(UNIT);
    net.ShowRewardedAd(UNIT);
    EXPECT_EQ(net.VideoState(), EVideoState::AwaitingSurface);
    net.PresentVideo();
    // The first video would now be at 3.0 + countdown - 0.5 seconds, 2.5 past its reward. The
    // missing reward shows that its clock was dropped.
    Run(net.Settings().countdownSeconds - 0.5);
    // The first video would have ended by now; only the second one runs, from its own start.
    EXPECT_EQ(Events(), "displayed revenue loaded displayed revenue");
    // The second video has now run for its countdown plus the end card. One reward and one
    // "hidden" appear in total, so the replaced video reports no ending.
    Run(0.5 + net.Settings().endCardSeconds + 0.1);
    EXPECT_EQ(Events(), "displayed revenue loaded displayed revenue reward hidden");
}

TEST_F(HouseAdNetworkTest, TestDrivenEndings) {
    struct Case {
        HouseAdNetwork::EVideoEnd end;
        const char* expected;
    };
    const Case cases[] = {
        {HouseAdNetwork::EVideoEnd::RewardThenClose, "displayed revenue reward hidden"},
        {HouseAdNetwork::EVideoEnd::CloseWithoutReward, "displayed revenue hidden"},
        {HouseAdNetwork::EVideoEnd::CloseThenReward, "displayed revenue hidden reward"},
    };
    for (const Case& c : cases) {
        net.ResetForTests();
        SetUp();
        EXPECT_FALSE(net.EndVideoForTests(c.end));  // nothing on screen
        // Skips the start of the service, so the test needs no ticks at all. The "loaded" event of
        // the next call is cleared away before the video is shown.
        net.MarkInitializedForTests();
        net.MakeRewardedReadyForTests(UNIT);
        events.clear();
        net.ShowRewardedAd(UNIT);
        // Called while the video still waits for a surface, without PresentVideo. The expected
        // events nevertheless begin with "displayed revenue", so the helper goes through the
        // display as well as the ending.
        EXPECT_TRUE(net.EndVideoForTests(c.end));
        EXPECT_EQ(Events(), c.expected);
        EXPECT_FALSE(net.FailDisplayForTests());  // nothing waits for a surface any more
    }
}

TEST_F(HouseAdNetworkTest, ConfigurationFromDeploymentAndLocale) {
    struct Case {
        const char* consent;
        const char* country;
        const char* locale;
        EConsentDialogState state;
        const char* code;
    };
    // The country comes from the configured value, put into upper case ("gb" gives "GB"), or else
    // from the locale, where "de_DE.UTF-8" gives "DE". A valid consent value decides the state by
    // itself, as with FR and "does_not_apply". Without one the country decides: US and TR give
    // DoesNotApply, while DE, GB and an empty country give Applies.
    const Case cases[] = {
        {"", "", "de_DE.UTF-8", EConsentDialogState::Applies, "DE"},
        {"", "", "en_US.UTF-8", EConsentDialogState::DoesNotApply, "US"},
        {"", "", "C.UTF-8", EConsentDialogState::Applies, ""},
        {"", "", "", EConsentDialogState::Applies, ""},
        {"", "gb", "en_US", EConsentDialogState::Applies, "GB"},
        {"does_not_apply", "FR", "", EConsentDialogState::DoesNotApply, "FR"},
        {"Applies", "", "ja_JP", EConsentDialogState::Applies, "JP"},
        {"unknown", "DE", "", EConsentDialogState::Unknown, "DE"},
        {"sometimes", "USA", "tr_TR@x", EConsentDialogState::DoesNotApply,
         "TR"},  // bad values: logged, ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.consent) + "|" + c.country + "|" + c.locale);
        // The inputs are passed as plain arguments, so the result depends neither on the machine's
        // locale nor on the loaded deployment. In the last case "sometimes" and "USA" are both
        // rejected, and the locale alone leads to TR.
        const auto config = HouseAdNetwork::ConfigurationFor(c.consent, c.country, c.locale);
        EXPECT_EQ(config.consentDialogState, c.state);
        EXPECT_EQ(config.countryCode, c.code);
    }
}

}  // namespace
