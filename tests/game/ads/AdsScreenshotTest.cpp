// Pictures of the loading screen and of the house-ad overlay in the game's window, for a person
// to look at. Runs only when HF_ADS_SCREENSHOTS names a folder and a display is available
// (e.g. under Xvfb with Mesa's software OpenGL); otherwise skipped.

#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/GameSetup.h"
#include "game/GameTestSupport.h"
#include "game/services/AdsController.h"
#include "game/services/ServiceComponents.h"
#include "game/ui/consent/ConsentComponents.h"
#include "platform/ads/HouseAdNetwork.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace game::test {
namespace {

class AdsScreenshotTest : public ::testing::TestWithParam<int> {};

struct Shot {
    const char* file;
    int64_t showVideoAtFrame;  // -1: no video
    int64_t afterFrames;
};
const Shot SHOTS[] = {
    {"loading.png", -1, 1},
    {"house_ad_playing.png", 40, 40 + 170},
    {"house_ad_end_card.png", 40, 40 + 330},
};

TEST_P(AdsScreenshotTest, Window) {
    const char* folder = std::getenv("HF_ADS_SCREENSHOTS");
    if (!folder || !std::getenv("DISPLAY")) GTEST_SKIP() << "set HF_ADS_SCREENSHOTS and DISPLAY";
    const Shot& shot = SHOTS[GetParam()];
    RegisterGameComponents();
    RegisterConsentComponents();
    RegisterServiceComponents();
    AdsController::ResetForTests();
    // The end card stays up until the picture is taken.
    platform::ads::HouseAdNetwork::Get().Settings().endCardSeconds = 60.0;
    ScratchDir dir;
    app::LaunchOptions options;
    options.scene = "LoadingBar";
    options.quiet = true;
    options.dataDir = dir.Path();
    options.width = 540;
    options.height = 960;
    options.screenshot = (std::filesystem::path(folder) / shot.file).string();
    options.afterFrames = shot.afterFrames;
    options.deployment = {{platform::ads::HouseAdNetwork::CONSENT_STATE_NAME, "does_not_apply"}};
    app::HostHooks hooks;
    hooks.beforeFrame = [&](engine::World&, int64_t frame) {
        if (frame == shot.showVideoAtFrame) AdsController::Instance()->ShowRewarded({}, {}, {}, {});
    };
    const app::RunResult result = app::RunGame(options, hooks);
    EXPECT_EQ(result.exitCode, 0) << result.message;
    EXPECT_TRUE(std::filesystem::exists(options.screenshot));
    AdsController::ResetForTests();
    engine::Log::SetEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(Shots, AdsScreenshotTest, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace game::test
