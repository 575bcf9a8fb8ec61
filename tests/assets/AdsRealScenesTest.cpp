// The shipped scenes through the game's own host, headless: launching into the loading scene
// ends with the game scene loaded, the loading scene gone and the main menu up and live, with
// the ads controller and its overlay still there and a rewarded video loaded.

#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameSetup.h"
#include "game/GameTestSupport.h"
#include "game/data/GameData.h"
#include "game/services/AdsController.h"
#include "game/services/ServiceComponents.h"
#include "game/ui/UIController.h"
#include "game/ui/UIScreen.h"
#include "game/ui/consent/ConsentComponents.h"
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
    // Nothing went wrong on the way, apart from the configuration fetch that has no address here.
    for (const std::string& line : log.Find(engine::LogLevel::Warning, {})) {
        const bool configFetch = line.find("remote configuration") != std::string::npos ||
                                 line.find("UPDATE FAILDED") != std::string::npos ||
                                 line.find("response.status") != std::string::npos;
        EXPECT_TRUE(configFetch) << line;
    }
    AdsController::ResetForTests();
    NSGameData::GameData::ResetForTests();
    engine::Log::SetEnabled(true);  // the game switches the engine log off in play
}

}  // namespace
}  // namespace game::test
