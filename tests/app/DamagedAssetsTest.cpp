// A run whose scene or a template the scene holds is damaged cannot start: it says which file and
// exits 1 instead of running an empty world. The damaged copy lies in --assets DIR, which is
// searched before the shipped folder.

#include "app/GameHost.h"
#include "engine/core/FileText.h"
#include "tests/support/Files.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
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

TEST(DamagedAssetsTest, AFileBeyondTheSizeLimitIsNamedAndNotRead) {
    struct Case {
        const char* file;
        int exitCode;  // the start scene is needed; without the catalog the levels go on
    };
    for (const Case& c : {Case{"scenes/MainScene.json", 1}, Case{"text/CompositeLevels.txt", 0}}) {
        SCOPED_TRACE(c.file);
        const support::ScratchDir scratch("hf-damaged");
        const fs::path assets = fs::path(scratch.Path()) / "assets";
        fs::create_directories((assets / c.file).parent_path());
        // Sparse: larger than the limit on paper, no disk space used.
        std::ofstream(assets / c.file) << "{}";
        fs::resize_file(assets / c.file, engine::FileText::MAX_BYTES + 1);
        app::LaunchOptions o;
        o.headless = true;
        o.frames = 10;
        o.quiet = true;
        o.scene = "MainScene";
        o.assetsDir = assets.string();
        o.dataDir = scratch / "data";
        support::LogRecorder log(support::LogRecorder::Console::Silenced);
        const app::RunResult result = app::RunGame(o);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.message;
        EXPECT_EQ(log.Find(engine::LogLevel::Error, {c.file, "is larger than 8 MiB; it is not read"}).size(),
                  1u);
    }
}

// Templates met only once play runs: the first level's room, a screen opened from the main menu,
// the screen of a won level and a prop that several rooms share. Each is named when it is needed
// and the bot's levels still run to the end. One process per case, as a player's run would be.
struct PlayCase {
    const char* file;
    const char* openScreen;  // opened over the main menu, or empty
    // Cut in half, or still valid JSON with one misspelt key (so what the file declares, such as
    // a room's type, can still be read while the template cannot be built).
    bool misspelt = false;
};

class DamagedInPlayTest : public ::testing::TestWithParam<PlayCase> {};

TEST_P(DamagedInPlayTest, IsNamedAndPlayGoesOn) {
    const PlayCase& c = GetParam();
    const support::ScratchDir scratch("hf-damaged");
    const fs::path assets = fs::path(scratch.Path()) / "assets";
    fs::create_directories((assets / c.file).parent_path());
    const std::string original = support::ReadFile(std::string(HF_SOURCE_ASSETS_DIR) + "/" + c.file);
    std::string damaged = original.substr(0, original.size() / 2);
    if (c.misspelt) {
        const size_t key = original.find("\"position\"");
        ASSERT_NE(key, std::string::npos);
        damaged = std::string(original).replace(key, 10, "\"positon\"");
    }
    std::ofstream(assets / c.file) << damaged;
    app::LaunchOptions o;
    o.headless = true;
    o.quiet = true;
    o.seed = 3;
    o.scene = "MainScene";
    o.autoplay = "2";
    if (*c.openScreen) o.openScreens = {c.openScreen};
    o.assetsDir = assets.string();
    o.dataDir = scratch / "data";
    support::LogRecorder log(support::LogRecorder::Console::Silenced);
    testing::internal::CaptureStdout();
    const app::RunResult result = app::RunGame(o);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result.exitCode, 0) << result.message;
    const nlohmann::json summary = nlohmann::json::parse(result.autoplaySummary, nullptr, false);
    ASSERT_TRUE(summary.is_object()) << result.autoplaySummary;
    EXPECT_EQ(summary["levels"], 2) << out;
    EXPECT_GE(log.Count(engine::LogLevel::Error, {c.file}), 1) << "the damaged file is named";
}

INSTANTIATE_TEST_SUITE_P(
    Templates, DamagedInPlayTest,
    ::testing::Values(PlayCase{"rooms/Bethroom_1.json", ""}, PlayCase{"rooms/Bethroom_1.json", "", true},
                      PlayCase{"ui/MapScreen.json", "MapScreen"}, PlayCase{"ui/LevelDoneScreen.json", ""}),
    [](const ::testing::TestParamInfo<PlayCase>& info) {
        std::string name = std::string(info.param.file) + (info.param.misspelt ? "_misspelt" : "");
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// A damaged prop that every bathroom and bathroom piece uses: only that prop is lost, not the
// rooms (which left nothing to stand on at the first level's start).
INSTANTIATE_TEST_SUITE_P(SharedProp, DamagedInPlayTest,
                         ::testing::Values(PlayCase{"props/bathroom/Bathtub.json", ""}),
                         [](const ::testing::TestParamInfo<PlayCase>&) { return std::string("Bathtub"); });

}  // namespace
