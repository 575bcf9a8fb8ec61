// The rooms in the game window: the green filming colouring switched on from the debug options
// paints the walls and the floor green, and switched off again gives them their palette back.
// The pictures are kept beside the test for a person to look at.

#include "TestDisplay.h"
#include "app/GameHost.h"
#include "engine/core/World.h"
#include "engine/render/RgbaImage.h"
#include "game/core/StateGameManager.h"
#include "game/ui/debug/SROptions.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A saved game past the consent screen at the Kitchen's progress level 27.
void WriteSave(const fs::path& dir) {
    const std::string doc =
        R"({\"GDPRShown\":true,\"AnaliticsAllowed\":true,\"AdsAllowed\":true,\"progressLvl\":27})";
    std::ofstream(dir / "prefs.json")
        << R"({"floats":{},"ints":{},"strings":{"NSGameData.GameData_save_v001":")" << doc
        << R"("},"version":1})";
}

// The share of pixels of the wall high above the furniture (right of the title, under the HUD)
// that are pure-ish green.
float GreenWall(const engine::RgbaImage& img) {
    int green = 0, n = 0;
    for (int y = 160; y < 240; ++y)
        for (int x = 310; x < 500; ++x, ++n) {
            const glm::u8vec4 p = img.At(x, y);
            green += p.g > 120 && p.r < 60 && p.b < 60;
        }
    return float(green) / float(n);
}

engine::RgbaImage Shoot(const std::string& name, bool greenThenBack) {
    support::ScratchDir dir("hf-room-looks-" + name);
    WriteSave(dir.Path());
    app::LaunchOptions o;
    o.quiet = true;
    o.seed = 5;
    o.dataDir = dir.Path();
    const std::string file = (fs::path(HF_TEST_OUTPUT_DIR) / (name + ".png")).string();
    fs::remove(file);
    o.screenshot = file;
    o.afterFrames = 200;
    app::HostHooks hooks;
    hooks.virtualClock = true;
    hooks.beforeFrame = [&](engine::World&, int64_t frame) {
        if (frame == 150) game::SROptions::Current().SetAroundColor(true);
        if (greenThenBack && frame == 180) game::SROptions::Current().SetAroundColor(false);
    };
    const app::RunResult result = app::RunGame(o, hooks);
    game::SROptions::Current().SetAroundColor(false);
    EXPECT_EQ(result.exitCode, 0) << result.message;
    std::string error;
    auto image = engine::RgbaImage::ReadPng(file, &error);
    EXPECT_TRUE(image) << error;
    return image ? *image : engine::RgbaImage{};
}

class RoomLooksShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!engine::testing::EnsureDisplay(&why)) GTEST_SKIP() << "the window tests need a display: " << why;
    }
};

TEST_F(RoomLooksShotTest, GreenColouringPaintsTheWallGreenAndGivesThePaletteBack) {
    const engine::RgbaImage green = Shoot("room-green", false);
    ASSERT_EQ(green.width, 540);
    EXPECT_GT(GreenWall(green), 0.6f) << "the wall under the green colouring";
    const engine::RgbaImage back = Shoot("room-green-off", true);
    ASSERT_EQ(back.width, 540);
    EXPECT_LT(GreenWall(back), 0.05f) << "the palette's wall again";
}

}  // namespace
