// The shipped scenes through the game's own host, headless: launching into the loading scene
// ends with the game scene loaded, the loading scene gone and the main menu up and live, with
// the ads controller and its overlay still there and a rewarded video loaded.

#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "game/GameSetup.h"
#include "game/GameTestSupport.h"
#include "game/data/GameData.h"
#include "game/services/AdsController.h"
#include "game/services/ServiceComponents.h"
#include "game/services/loading/AnalyticsSdkInit.h"
#include "game/ui/UIController.h"
#include "game/ui/UIScreen.h"
#include "game/ui/consent/ConsentComponents.h"
#include "game/ui/consent/UiScreenHello.h"
#include "platform/analytics/AnalyticsServices.h"

#include <fstream>
#include <sstream>
#include "platform/Deployment.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/notifications/LocalNotifications.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

TEST(AdsRealScenesTest, LaunchIntoTheLoadingSceneEndsAtTheMainMenu) {
    engine::TemplateLibrary library;
    ASSERT_TRUE(library.Resolve("scenes/MainScene.json"))
        << "the game scene scenes/MainScene.json is missing";
    RegisterGameComponents();
    RegisterConsentComponents();
    RegisterServiceComponents();
    AdsController::ResetForTests();
    platform::LocalNotifications::ResetForTests();
    platform::LocalNotifications::AddForTests({"Come back", "Your bottle misses you", false});
    ScratchDir dir;
    LogRecorder log;

    app::LaunchOptions options;
    options.headless = true;
    options.quiet = true;
    options.scene = "LoadingBar";
    options.frames = 300;
    options.dataDir = dir.Path();
    // Outside the consent area, so no consent screen covers the menu on a first launch.
    options.deployment = {{platform::ads::HouseAdNetwork::CONSENT_STATE_NAME, "does_not_apply"},
                          {platform::ads::HouseAdNetwork::COUNTRY_CODE_NAME, "US"}};
    int64_t menuFrame = -1;
    struct End {
        bool gameScene = false, loadingScene = true, menuShown = false, controller = false, overlay = false,
             rewarded = false, loadingScreenGone = false;
    } end;
    app::HostHooks hooks;
    hooks.beforeFrame = [&](engine::World& world, int64_t frame) {
        UIController* ui = UIController::Instance();
        UIScreen* top = ui ? ui->TopScreen() : nullptr;
        const bool menu = top && top->ScreenType() == EUIType::MainMenuScreen && top->IsShown();
        if (menu && menuFrame < 0) menuFrame = frame;
        if (frame != options.frames - 1) return;
        end.gameScene = world.GetScene("MainScene") != nullptr;
        end.loadingScene = world.GetScene("LoadingBar") != nullptr;
        end.menuShown = menu;
        end.controller = world.FindObjectOfType<AdsController>() == AdsController::Instance();
        end.overlay = world.Find("HouseAdOverlay") != nullptr;
        end.rewarded = AdsController::Instance()->IsRewardedLoaded();
        end.loadingScreenGone = world.Find("LoadingScreen") == nullptr;
    };
    const app::RunResult result = app::RunGame(options, hooks);
    ASSERT_EQ(result.exitCode, 0) << result.message;
    EXPECT_TRUE(end.gameScene);
    EXPECT_FALSE(end.loadingScene);
    EXPECT_TRUE(end.menuShown);
    EXPECT_TRUE(end.controller);
    EXPECT_TRUE(end.overlay);
    EXPECT_TRUE(end.rewarded);
    EXPECT_TRUE(end.loadingScreenGone);
    EXPECT_GE(menuFrame, 0);
    EXPECT_LT(menuFrame, 10);  // the game scene loads right after the analytics start
    EXPECT_EQ(platform::LocalNotifications::PendingCount(), 0u);
    // Nothing went wrong on the way: with no configuration address there is no fetch to fail.
    for (const std::string& line : log.Find(engine::LogLevel::Warning, {})) ADD_FAILURE() << line;
    AdsController::ResetForTests();
    NSGameData::GameData::ResetForTests();
    engine::Log::SetEnabled(true);  // the game switches the engine log off in play
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A first launch inside the consent area: the start-up check's first-launch events wait for the
// player's answer on the consent screen, and only an answer that allows analytics writes them.
TEST(AdsRealScenesTest, FirstLaunchEventsWaitForTheConsentAnswer) {
    for (const bool allow : {true, false}) {
        SCOPED_TRACE(allow ? "analytics allowed" : "analytics refused");
        RegisterGameComponents();
        RegisterConsentComponents();
        RegisterServiceComponents();
        AdsController::ResetForTests();
        NSGameData::GameData::ResetForTests();
        ScratchDir dir;
        LogRecorder log;
        app::LaunchOptions options;
        options.headless = true;
        options.quiet = true;
        options.scene = "LoadingBar";
        options.frames = 240;
        options.dataDir = dir.Path();
        options.deployment = {{platform::ads::HouseAdNetwork::CONSENT_STATE_NAME, "applies"},
                              {platform::ads::HouseAdNetwork::COUNTRY_CODE_NAME, "DE"}};
        const int64_t answerFrame = 150;
        std::string beforeAnswer;
        bool answered = false;
        app::HostHooks hooks;
        hooks.beforeFrame = [&](engine::World& world, int64_t frame) {
            if (frame != answerFrame) return;
            beforeAnswer = ReadAll(platform::AnalyticsServices::FilePath());
            UiScreenHello* hello = world.FindObjectOfType<UiScreenHello>();
            if (!hello || !hello->analyticsToggle || !hello->advertisingToggle) return;
            hello->analyticsToggle->isOn = allow;
            hello->advertisingToggle->isOn = true;
            hello->StartHello();
            if (!allow) hello->WarningPass();
            answered = true;
        };
        const app::RunResult result = app::RunGame(options, hooks);
        ASSERT_EQ(result.exitCode, 0) << result.message;
        ASSERT_TRUE(answered) << "the consent screen was not up at frame " << answerFrame;
        EXPECT_EQ(beforeAnswer.find("fib_low_value"), std::string::npos)
            << "written before the player answered:\n"
            << beforeAnswer;
        const std::string after = ReadAll(dir.Path() + "/" + platform::AnalyticsServices::FILE_NAME);
        EXPECT_EQ(after.find(AnalyticsSdkInit::FIRST_LAUNCH_EVENT_1) != std::string::npos, allow) << after;
        EXPECT_EQ(after.find(AnalyticsSdkInit::FIRST_LAUNCH_EVENT_2) != std::string::npos, allow) << after;
    }
    AdsController::ResetForTests();
    NSGameData::GameData::ResetForTests();
    engine::Log::SetEnabled(true);  // the game switches the engine log off in play
}

}  // namespace
}  // namespace game::test
