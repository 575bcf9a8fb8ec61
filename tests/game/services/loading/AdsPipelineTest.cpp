// The start-up pipeline: steps run strictly one after another, a failing step is skipped, the
// service steps wait for their services with their time limits and settle waits, and the scene
// steps swap the loading scene for the game scene.

#include "AdsFixture.h"
#include "game/services/NotificationWrapper.h"
#include "game/services/loading/AdSdkLoader.h"
#include "game/services/loading/AnalyticsSdkInit.h"
#include "game/services/loading/SocialSdkLoader.h"

namespace game::test {
namespace {

using AdsPipelineTest = AdsFixture;

TEST_F(AdsPipelineTest, EmptyListOnlyRegistersTheListeners) {
    Build({}, /*withGame=*/false);
    EXPECT_TRUE(controller->IsPipelineDone());
    EXPECT_TRUE(UiScreenHello::OnConsentDialogShownEvent.HasListeners());
    EXPECT_TRUE(Network().SdkInitialized.HasListeners());
    Frames(30);
    EXPECT_EQ(world->GetScene(GAME_SCENE), nullptr);
    EXPECT_NE(world->GetScene(LOADING_SCENE), nullptr);
}

TEST_F(AdsPipelineTest, AFailingStepIsSkippedAndTheNextStartsInTheFrameItFailed) {
    struct Case {
        const char* name;
        Step failing;
        int64_t failFrame;  // the frame (after the pipeline's start) in which the step fails
        const char* line;
    };
    const Case cases[] = {
        {"base step", {"LoadingOperation", ""}, 0, "does not implement Load"},
        {"fails at once", {"ProbeStep", R"("fail": true)"}, 0, "probe failed at once"},
        {"fails later", {"ProbeStep", R"("fail": true, "frames": 3)"}, 3, "probe failed later"},
        {"attribution refused",
         {"AttributionSdkInit", R"("attributionObjectScript": "AdsController/Attribution")"},
         0,
         "refused to start"},
        {"attribution without its component",
         {"AttributionSdkInit", ""},
         0,
         "no attribution start-up component"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        platform::AttributionService::Get().Settings().failStart = true;
        Build({c.failing, {"ProbeStep", R"("frames": 1)"}}, /*withGame=*/false);
        auto* next = StepAt<ProbeStep>(1);
        ASSERT_NE(next, nullptr);
        const int64_t startFrame = 1;  // the scene (and the controller) came in the first frame
        Frames(6);
        if (c.failFrame == 0)
            EXPECT_EQ(next->loadFrame, startFrame);  // the same frame
        else {
            // A step's own routine fails it in a frame's routine phase; the pipeline goes on in
            // that phase or the next.
            EXPECT_GE(next->loadFrame, startFrame + c.failFrame);
            EXPECT_LE(next->loadFrame, startFrame + c.failFrame + 1);
        }
        EXPECT_TRUE(controller->IsPipelineDone());
        EXPECT_FALSE(log.Find(engine::LogLevel::Log, {c.line}).empty());
    }
}

TEST_F(AdsPipelineTest, StepsRunOneAfterAnother) {
    Build({{"ProbeStep", R"("frames": 4)"}, {"ProbeStep", R"("frames": 2)"}, {"ProbeStep", ""}}, false);
    Frames(10);
    auto *a = StepAt<ProbeStep>(0), *b = StepAt<ProbeStep>(1), *c = StepAt<ProbeStep>(2);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->loadFrame, 1);
    // A step ends in a frame's routine phase; the pipeline notices it in that phase or the next.
    EXPECT_GE(b->loadFrame, a->loadFrame + 4);
    EXPECT_LE(b->loadFrame, a->loadFrame + 5);
    EXPECT_GE(c->loadFrame, b->loadFrame + 2);
    EXPECT_LE(c->loadFrame, b->loadFrame + 3);
}

TEST_F(AdsPipelineTest, SocialStepWaitsForTheAnswerThenSettles) {
    struct Case {
        double answerSeconds;
        bool never;
        double expected;
    };
    const Case cases[] = {
        {0.0, false, 0.0},
        {0.4, false, 0.4},
        {3.2, false, 6.2},  // 3.2 s, then 3 s of settling
        {0.0, true, 10.0},  // the 5 s limit, then 5 s of settling
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answerSeconds + (c.never ? 100.0 : 0.0));
        TearDown();
        SetUp();
        platform::SocialService::Get().Settings().answerSeconds = c.answerSeconds;
        platform::SocialService::Get().Settings().neverAnswers = c.never;
        Build({{"SocialSdkLoader", ""}}, false);
        const double took = RunUntil([&] { return controller->IsPipelineDone(); });
        EXPECT_NEAR(took, c.expected, 0.06);
        EXPECT_EQ(platform::SocialService::Get().IsInitialized(), !c.never);
    }
}

TEST_F(AdsPipelineTest, AdStepEndsWhenTheServiceStartsOrAfterTwentySeconds) {
    struct Case {
        double startSeconds;  // negative: never
        double expected;
    };
    for (const Case& c : {Case{0.0, 0.0}, Case{1.5, 2.5}, Case{-1.0, 20.0}}) {
        SCOPED_TRACE(c.startSeconds);
        TearDown();
        SetUp();
        Network().Settings().startSeconds = c.startSeconds;
        Build({{"AdSdkLoader", ""}});
        const double took = RunUntil([&] { return controller->IsPipelineDone(); });
        EXPECT_NEAR(took, c.expected, 0.06);
        const bool started = c.startSeconds >= 0.0;
        EXPECT_EQ(StepAt<AdSdkLoader>(0)->loaded, started);
        EXPECT_EQ(log.Find(engine::LogLevel::Warning, {"did not start"}).size(), started ? 0u : 1u);
        // The step removes its listener once the service has started.
        EXPECT_EQ(AdsController::AdSdkLoaded.HasListeners(), !started);
        RunSeconds(1.0);
        EXPECT_EQ(controller->IsRewardedLoaded(), started);
    }
}

TEST_F(AdsPipelineTest, FirstLaunchEventsOnlyOnADeviceThatNeverStartedALevel) {
    struct Case {
        int sessions;
        bool analyticsAllowed;
        bool written;
    };
    const Case cases[] = {
        {0, true, true}, {3, true, false}, {0, false, false},  // dropped while the player refuses analytics
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sessions) + (c.analyticsAllowed ? " allowed" : " refused"));
        TearDown();
        SetUp();
        Data().allTimePlayedSessions = c.sessions;
        Data().AnaliticsAllowed = c.analyticsAllowed;
        Data().GDPRShown = true;  // the player answered at an earlier launch
        Build({{"AnalyticsSdkInit", ""}, {"ProbeStep", ""}}, false);
        EXPECT_EQ(StepAt<ProbeStep>(1)->loadFrame, 1);  // the check answered at once
        const std::string file = AnalyticsFile();
        EXPECT_EQ(file.find(AnalyticsSdkInit::FIRST_LAUNCH_EVENT_1) != std::string::npos, c.written) << file;
        EXPECT_EQ(file.find(AnalyticsSdkInit::FIRST_LAUNCH_EVENT_2) != std::string::npos, c.written);
        if (c.written) {
            EXPECT_LT(file.find(AnalyticsSdkInit::FIRST_LAUNCH_EVENT_1),
                      file.find(AnalyticsSdkInit::FIRST_LAUNCH_EVENT_2));
            EXPECT_NE(file.find("\"value\":0.01"), std::string::npos) << file;
            EXPECT_NE(file.find("\"currency\":\"USD\""), std::string::npos) << file;
        }
        EXPECT_EQ(platform::AnalyticsServices::Revenue().PendingCount(), 0u);  // written or dropped
    }
}

TEST_F(AdsPipelineTest, AttributionStepStartsTheServiceAndTakesOneSecond) {
    Build({{"AttributionSdkInit", R"("attributionObjectScript": "AdsController/Attribution")"}}, false);
    EXPECT_TRUE(platform::AttributionService::Get().IsStarted());
    EXPECT_NEAR(RunUntil([&] { return controller->IsPipelineDone(); }), 1.0, 0.05);
}

TEST_F(AdsPipelineTest, SceneStepsSwapTheLoadingSceneForTheGameScene) {
    Build({{"GameLoadingOperation", std::string(R"("sceneName": ")") + GAME_SCENE + "\""},
           {"GameUnLoadingOperation", std::string(R"("sceneName": ")") + LOADING_SCENE + "\""}});
    RunUntil([&] { return controller->IsPipelineDone(); }, 5.0);
    ASSERT_TRUE(controller->IsPipelineDone());
    EXPECT_NE(world->GetScene(GAME_SCENE), nullptr);
    EXPECT_EQ(world->GetScene(LOADING_SCENE), nullptr);
    ASSERT_NE(world->ActiveScene(), nullptr);
    EXPECT_EQ(world->ActiveScene()->Name(), GAME_SCENE);  // new objects belong to the game scene
    // The controller, its overlay and the build switches outlive the loading scene.
    EXPECT_EQ(AdsController::Instance(), world->FindObjectOfType<AdsController>());
    EXPECT_NE(world->Find("HouseAdOverlay"), nullptr);
    EXPECT_EQ(world->Find("UIController"), nullptr);  // an ordinary object of the loading scene
    EXPECT_TRUE(log.Find(engine::LogLevel::Log, {"could not be"}).empty());
}

TEST_F(AdsPipelineTest, MissingGameSceneFailsTheStepAndTheNextStillRuns) {
    Build({{"GameLoadingOperation", R"("sceneName": "NoSuchScene")"}, {"ProbeStep", ""}}, false);
    RunUntil([&] { return controller->IsPipelineDone(); }, 5.0);
    EXPECT_GE(StepAt<ProbeStep>(1)->loadFrame, 2);
    EXPECT_FALSE(log.Find(engine::LogLevel::Log, {"NoSuchScene", "could not be loaded"}).empty());
    ASSERT_NE(world->ActiveScene(), nullptr);
    EXPECT_EQ(world->ActiveScene()->Name(), LOADING_SCENE);
}

TEST_F(AdsPipelineTest, NotificationWrapperClearsScheduledAndShownNotificationsWhenCreated) {
    for (int pending : {0, 3}) {
        SCOPED_TRACE(pending);
        platform::LocalNotifications::ResetForTests();
        for (int i = 0; i < pending; ++i)
            platform::LocalNotifications::AddForTests({"Come back", "Your bottle misses you", i % 2 == 0});
        Build({}, false);
        world->CreateObject("Notifications")->AddComponent<NotificationWrapper>();
        EXPECT_EQ(platform::LocalNotifications::CancelAllCalls(), 1);
        EXPECT_EQ(platform::LocalNotifications::PendingCount(), 0u);
        EXPECT_EQ(platform::LocalNotifications::ShownCount(), 0u);
        world->RemoveModule(&ui);
        world.reset();
    }
}

}  // namespace
}  // namespace game::test
