// A run whose scene or a template the scene holds is damaged cannot start: it says which file and
// exits 1 instead of running an empty world. The damaged copy lies in --assets DIR, which is
// searched before the shipped folder.

#include "app/GameHost.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(DamagedAssetsTest, ATruncatedOrGarbledStartFileIsExitOneNamingTheFile) {
    const char* const files[] = {"scenes/MainScene.json", "scenes/LoadingBar.json", "data/GameSettings.json",
                                 "ui/ScreenTable.json", "bottles/PlayerBottle.json"};
    // Cut in the middle, or a stray character where the document opens.
    const auto truncate = [](const std::string& text) { return text.substr(0, text.size() / 2); };
    const auto garble = [](const std::string& text) { return "#" + text.substr(1); };
    for (const char* file : files) {
        const std::string original = support::ReadFile(std::string(HF_SOURCE_ASSETS_DIR) + "/" + file);
        ASSERT_FALSE(original.empty()) << file;
        for (const std::string& damaged : {truncate(original), garble(original)}) {
            const support::ScratchDir scratch("hf-damaged");
            const fs::path assets = fs::path(scratch.Path()) / "assets";
            fs::create_directories((assets / file).parent_path());
            std::ofstream(assets / file) << damaged;
            app::LaunchOptions o;
            o.headless = true;
            o.frames = 1;
            o.quiet = true;
            o.assetsDir = assets.string();
            o.dataDir = scratch / "data";
            const app::RunResult result = app::RunGame(o);
            EXPECT_EQ(result.exitCode, 1) << file;
            EXPECT_NE(result.message.find(file), std::string::npos) << file << ": " << result.message;
        }
    }
}

}  // namespace
