// Rewarded videos through the ads controller: the order of the four callbacks for each way a
// video can end (through the test hooks, on the live controller and on the detached stand-in
// other suites use), the house-ad overlay playing a video to its end, loading with retries,
// and the revenue report.

#include "AdsFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game::test {
namespace {

using Outcome = AdsController::ERewardedOutcome;

// Adds a recorder for the four callbacks: each one appends a word to calls, and tests compare the
// joined text, which checks order, number and video at once.
class AdsRewardedTest : public AdsFixture {
protected:
    /// Shows the ready video with callbacks that append "<tag>.<callback>" to calls.
    void Show(const std::string& tag) {
        // Goes through Instance() so that it works with and without a controller in the scene. The
        // tag is captured by value because a callback can run many frames after Show has returned.
        AdsController::Instance()->ShowRewarded([this, tag] { calls.push_back(tag + ".success"); },
                                                [this, tag] { calls.push_back(tag + ".cancel"); },
                                                [this, tag] { calls.push_back(tag + ".started"); },
                                                [this, tag] { calls.push_back(tag + ".failed"); });
    }
    std::string Calls() const {
        // Joined with single spaces, for example "v.started v.success"; no callbacks give an empty
        // string.
        std::string s;
        for (const auto& c : calls) s += (s.empty() ? "" : " ") + c;
        return s;
    }
    /// Starts the service through the pipeline and waits for the first video.
    void StartWithVideo() {
        // One loader step is enough to start the ad service. Settings that affect starting or
        // loading have to be changed before this call.
        Build({{"AdSdkLoader", ""}});
        RunUntil([&] { return controller->IsRewardedLoaded(); }, 5.0);
        // RunUntil does not report a timeout, so readiness is asserted here.
        ASSERT_TRUE(controller->IsRewardedLoaded());
    }
    // The path is relative to the overlay's root. Parts that are switched off are found too, which
    // lets tests check that something is hidden.
    engine::GameObject* Overlay(const std::string& path) {
        engine::GameObject* o = world->Find("HouseAdOverlay");
        if (!o) return nullptr;
        engine::Transform* t = o->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }

    // Grows across several Show calls; loops over cases clear it themselves.
    std::vector<std::string> calls;
};

struct OutcomeCase {
    Outcome outcome;
    const char* expected;
};
// A video that closes before its reward arrives calls both cancel and success, so callers cannot
// treat cancel as final. A failed display skips started.
const OutcomeCase OUTCOMES[] = {
    {Outcome::Watched, "v.started v.success"},
    {Outcome::ClosedEarly, "v.started v.cancel"},
    {Outcome::ClosedThenRewarded, "v.started v.cancel v.success"},
    {Outcome::DisplayFailed, "v.failed"},
};

TEST_F(AdsRewardedTest, HooksDriveEachEndingOnTheDetachedStandIn) {
    // No controller in any scene: the one other suites drive.
    world = std::make_unique<engine::World>();
    // With no controller in the world, Instance() still returns a usable object, which the hooks
    // alone drive.
    AdsController* ads = AdsController::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(ads->IsRewardedLoaded());
    for (const OutcomeCase& c : OUTCOMES) {
        SCOPED_TRACE(c.expected);
        calls.clear();
        int loadedEvents = 0;
        const auto id = ads->AddRewardedLoadedListener([&] { ++loadedEvents; });
        // The listener runs inside this call, so the count is checked without a frame.
        ads->SetRewardedLoaded(true);
        EXPECT_EQ(loadedEvents, 1);
        EXPECT_TRUE(ads->IsRewardedLoaded());
        Show("v");
        EXPECT_TRUE(ads->IsRewardedPlaying());
        EXPECT_FALSE(ads->IsRewardedLoaded());  // used up
        // The display was not simulated beforehand, so the hook itself also delivers started where
        // the ending has one.
        ads->SimulateRewarded(c.outcome);
        EXPECT_EQ(Calls(), c.expected);
        EXPECT_FALSE(ads->IsRewardedPlaying());
        // The lambda refers to this pass's loadedEvents; left in place, it would write to a dead
        // variable when the next pass sets the video ready.
        ads->RemoveRewardedLoadedListener(id);
    }
}

TEST_F(AdsRewardedTest, HooksDriveEachEndingOnTheLiveController) {
    for (const OutcomeCase& c : OUTCOMES) {
        SCOPED_TRACE(c.expected);
        // A fresh controller and network per ending keep one case's state out of the next. The
        // first pass tears down a fixture that has no world yet.
        TearDown();
        SetUp();
        calls.clear();
        StartWithVideo();
        ASSERT_EQ(AdsController::Instance(), controller);
        // No frame runs between Show and the hooks below, so the overlay, which presents on a
        // frame, does not step in.
        Show("v");
        ASSERT_TRUE(controller->IsRewardedPlaying());
        // A failed display must not be preceded by started, so the displayed hook is left out for
        // it.
        if (c.outcome != Outcome::DisplayFailed) {
            controller->SimulateRewardedDisplayed();
            EXPECT_EQ(Calls(), "v.started");
            EXPECT_TRUE(controller->IsRewardedPlaying());
        }
        controller->SimulateRewarded(c.outcome);
        // Started was already delivered above and must not be repeated by the ending.
        EXPECT_EQ(Calls(), c.expected);
        EXPECT_FALSE(controller->IsRewardedPlaying());
        // Every ending asks for the next video at once.
        RunSeconds(Network().Settings().loadSeconds + 0.1);
        EXPECT_TRUE(controller->IsRewardedLoaded());
    }
}

TEST_F(AdsRewardedTest, ClickIsReportedAndClearedByTheNextShow) {
    StartWithVideo();
    Show("a");
    controller->SimulateRewardedClicked();
    EXPECT_TRUE(controller->IsRewardedClicked());
    controller->SimulateRewarded(Outcome::Watched);
    // The flag outlives the ending, and it is the next Show that resets it.
    EXPECT_TRUE(controller->IsRewardedClicked());  // the screens read it in their callbacks
    // Marks a video ready directly instead of waiting for the next load.
    controller->SetRewardedLoaded(true);
    Show("b");
    EXPECT_FALSE(controller->IsRewardedClicked());
}

TEST_F(AdsRewardedTest, NoVideoMeansNoCallbackAtAll) {
    struct Case {
        const char* name;
        bool started;
        bool ready;
    };
    const Case cases[] = {{"service not started", false, false}, {"no video ready", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        calls.clear();
        // The settings go in after SetUp and before Build, because Build already runs the first
        // frame of the pipeline. The negative start time gives the case in which the service does
        // not start.
        if (!c.started) Network().Settings().startSeconds = -1.0;
        // Set in both cases, so that no video becomes ready while the test runs.
        Network().Settings().failLoads = -1;
        Build({{"AdSdkLoader", ""}});
        RunSeconds(2.0);
        ASSERT_FALSE(controller->IsRewardedLoaded());
        Show("v");
        RunSeconds(2.0);
        // Not even failed is called: a caller that shows without a ready video gets no answer and
        // has to check IsRewardedLoaded first.
        EXPECT_EQ(Calls(), "");
        EXPECT_FALSE(controller->IsRewardedPlaying());
        EXPECT_FALSE(Overlay("Video")->activeSelf());
    }
}

TEST_F(AdsRewardedTest, ASecondShowReplacesTheFirstVideosCallbacks) {
    StartWithVideo();
    Show("a");
    Frames(1);  // the overlay presents the video
    EXPECT_EQ(Calls(), "a.started");
    RunSeconds(Network().Settings().loadSeconds + 0.1);  // the next video is ready meanwhile
    ASSERT_TRUE(controller->IsRewardedLoaded());
    Show("b");
    // The limit leaves room for the whole second video and its end card.
    RunUntil([&] { return !controller->IsRewardedPlaying(); }, 15.0);
    // Video a gets neither success nor cancel once b has taken its place.
    EXPECT_EQ(Calls(), "a.started b.started b.success");
}

TEST_F(AdsRewardedTest, OverlayPlaysTheVideoToItsEnd) {
    StartWithVideo();
    engine::GameObject* video = Overlay("Video");
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(video->activeSelf());
    Show("v");
    // Show alone does not switch the overlay on; it takes the next frame.
    Frames(1);
    EXPECT_TRUE(video->activeSelf());
    EXPECT_EQ(Calls(), "v.started");
    auto* seconds = Overlay("Video/Countdown/Seconds")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(seconds->text, "5");
    EXPECT_FALSE(Overlay("Video/Close")->activeSelf());
    RunSeconds(Network().Settings().closeButtonAfterSeconds + 0.1);
    EXPECT_TRUE(Overlay("Video/Close")->activeSelf());
    EXPECT_EQ(seconds->text, "3");
    // A tap on the advert is a click.
    Overlay("Video/Backdrop")->GetComponent<engine::ui::Button>()->Click();
    EXPECT_TRUE(controller->IsRewardedClicked());
    // Started was the first entry, so the second one is the ending.
    RunUntil([&] { return calls.size() == 2; }, 5.0);
    EXPECT_EQ(Calls(), "v.started v.success");
    // The overlay swaps pitch for end card on the frame after the reward.
    Frames(1);
    EXPECT_TRUE(Overlay("Video/EndCard")->activeSelf());
    EXPECT_FALSE(Overlay("Video/Pitch")->activeSelf());
    EXPECT_TRUE(controller->IsRewardedPlaying());  // until the end card closes
    RunUntil([&] { return !controller->IsRewardedPlaying(); }, 2.0);
    // The controller stops playing first, and the overlay hides one frame later.
    Frames(1);
    EXPECT_FALSE(video->activeSelf());
}

TEST_F(AdsRewardedTest, OverlayCloseButtonCancels) {
    StartWithVideo();
    Show("v");
    RunSeconds(Network().Settings().closeButtonAfterSeconds + 0.1);
    Overlay("Video/Close")->GetComponent<engine::ui::Button>()->Click();
    // Cancel is called from within the click, before another frame runs.
    EXPECT_EQ(Calls(), "v.started v.cancel");
    EXPECT_FALSE(controller->IsRewardedPlaying());
    Frames(1);
    EXPECT_FALSE(Overlay("Video")->activeSelf());
}

TEST_F(AdsRewardedTest, TheNetworkReportingTheClosingFirstCancelsThenSucceeds) {
    Network().Settings().closeBeforeReward = true;
    StartWithVideo();
    Show("v");
    // Waits for three entries, since stopping at cancel would miss the success that follows it.
    RunUntil([&] { return calls.size() == 3; }, 10.0);
    EXPECT_EQ(Calls(), "v.started v.cancel v.success");
}

TEST_F(AdsRewardedTest, DisplayFailureCallsFailedAndLoadsAgain) {
    // One display fails and later ones would work.
    Network().Settings().failDisplays = 1;
    StartWithVideo();
    Show("v");
    // The failure arrives inside Show, with no frame in between.
    EXPECT_EQ(Calls(), "v.failed");
    EXPECT_FALSE(controller->IsRewardedPlaying());
    RunSeconds(Network().Settings().loadSeconds + 0.1);
    EXPECT_TRUE(controller->IsRewardedLoaded());
}

TEST_F(AdsRewardedTest, LoadingRetriesEveryThreeSecondsUntilItWorks) {
    struct Case {
        const char* name;
        bool offline;
        int failLoads;
        // A load takes 0.5 s to answer and a retry follows 3 s after a failure, so two failures
        // give 0.5 + 3 + 0.5 + 3 + 0.5 = 7.5 s. An offline try ends at once and adds no 0.5 s.
        double readyAfter;  // seconds after the service started
    };
    const Case cases[] = {
        {"loads at once", false, 0, 0.5},
        {"two load failures", false, 2, 0.5 + 3.0 + 0.5 + 3.0 + 0.5},
        {"offline for 7 s", true, 0, 9.0 + 0.5},  // tries at 0, 3, 6 (offline), 9 (online)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Network().Settings().failLoads = c.failLoads;
        if (c.offline) platform::NetworkReachability::Set(platform::ENetworkReachability::NotReachable);
        int loadedEvents = 0;
        Build({{"AdSdkLoader", ""}});
        // The controller exists only after Build; the first load is still under way then, so no
        // event is missed.
        controller->AddRewardedLoadedListener([&] { ++loadedEvents; });
        const double start = engine::Time::realtimeSinceStartup();
        double ready = -1.0;
        // Runs the full 15 s even after the video is ready, so that a second loaded event would be
        // counted.
        while (engine::Time::realtimeSinceStartup() - start < 15.0) {
            // The network returns after 7 s, but nothing retries until the try at 9 s.
            if (c.offline && engine::Time::realtimeSinceStartup() - start > 7.0)
                platform::NetworkReachability::Reset();
            Frames(1);
            if (ready < 0.0 && controller->IsRewardedLoaded())
                ready = engine::Time::realtimeSinceStartup() - start;
        }
        EXPECT_NEAR(ready, c.readyAfter, 0.1);
        EXPECT_EQ(loadedEvents, 1);
        const size_t offlineLines = log.Find(engine::LogLevel::Log, {"No internet connection"}).size();
        // One line for each try made offline: at 0, 3 and 6 s.
        EXPECT_EQ(offlineLines, c.offline ? 3u : 0u);
    }
}

TEST_F(AdsRewardedTest, EachDisplayedVideoReportsItsRevenue) {
    // Both consents are given before the service starts, so the event is allowed to be written.
    Data().AnaliticsAllowed = true;
    Data().AdsAllowed = true;
    // The ad unit comes back as the event's transaction_id and the country code as its location.
    platform::Deployment::Current().Set(platform::Deployment::REWARDED_AD_UNIT, "a1b2c3d4e5f60718");
    platform::Deployment::Current().Set(platform::ads::HouseAdNetwork::COUNTRY_CODE_NAME, "US");
    StartWithVideo();
    Show("v");
    // Revenue is reported when the video is displayed, not when it ends.
    Frames(1);
    const std::string file = AnalyticsFile();
    // Compared as raw text, so the order of the parameters and the unquoted number count too.
    EXPECT_NE(
        file.find(R"("event":"ad_revenue","params":{"ad_format":"reward","value":0.012,"currency":"USD",)"
                  R"("ad_source":"Houseflip House Ads","ad_platform":"Google Store","location":"US",)"
                  R"("transaction_id":"a1b2c3d4e5f60718"})"),
        std::string::npos)
        << file;
}

TEST_F(AdsRewardedTest, RewardedSwitchOffKeepsVideosAway) {
    // Without the build switches (no GameSettings in the scene) no video is set up.
    Build({{"AdSdkLoader", ""}}, /*withGame=*/false);
    RunSeconds(3.0);
    // The service did start, so the missing video comes from the switch and not from a failed
    // start.
    EXPECT_TRUE(Network().IsInitialized());
    EXPECT_FALSE(controller->IsRewardedLoaded());
}

}  // namespace
}  // namespace game::test
