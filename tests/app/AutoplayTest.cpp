// The bot plays the first prepared Bethroom levels from a fresh data folder in the real game
// scene with their recorded routes, and wins every one.

#include "app/GameHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

TEST(AutoplayTest, FivePreparedBethroomLevelsAreWonFromAFreshStart) {
    const std::string dir = (std::filesystem::temp_directory_path() / "hf-autoplay").string();
    std::filesystem::remove_all(dir);
    app::LaunchOptions o;
    o.headless = true;
    o.seed = 3;
    o.quiet = true;
    o.scene = "MainScene";
    o.dataDir = dir;
    o.autoplay = "5";
    testing::internal::CaptureStdout();
    app::RunResult r = app::RunGame(o);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(r.exitCode, 0) << r.message;
    nlohmann::json summary = nlohmann::json::parse(r.autoplaySummary, nullptr, false);
    ASSERT_TRUE(summary.is_object()) << r.autoplaySummary;
    EXPECT_EQ(summary["levels"], 5) << out;
    EXPECT_EQ(summary["won"], 5) << out;
    for (int level = 0; level < 5; ++level)
        EXPECT_NE(out.find("level " + std::to_string(level) + " Bethroom won"), std::string::npos) << out;
}

}  // namespace
