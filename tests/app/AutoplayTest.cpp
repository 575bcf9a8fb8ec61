// The bot plays from a fresh data folder in the real game: the first prepared Bethroom levels
// with their recorded routes, all won; its kicks are taps that a widget over the play area takes
// away; and, launched through the loading scene (consent screen first), losses made on purpose
// that go through the second-chance and level-fail screens.

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/core/StateGameManager.h"
#include "game/data/GameData.h"
#include "game/services/AdsController.h"
#include "game/ui/consent/UiScreenHello.h"
#include "platform/ads/HouseAdNetwork.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <sstream>

namespace {

struct BotRun {
    app::RunResult result;
    std::string out;
    nlohmann::json summary;
};

BotRun Autoplay(app::LaunchOptions o, const std::string& dirName, const app::HostHooks& hooks = {}) {
    const support::ScratchDir dir(dirName);
    o.headless = true;
    o.quiet = true;
    o.dataDir = dir.Path();
    BotRun run;
    testing::internal::CaptureStdout();
    run.result = app::RunGame(o, hooks);
    run.out = testing::internal::GetCapturedStdout();
    run.summary = nlohmann::json::parse(run.result.autoplaySummary, nullptr, false);
    return run;
}

TEST(AutoplayTest, FivePreparedBethroomLevelsAreWonFromAFreshStart) {
    app::LaunchOptions o;
    o.seed = 3;
    o.scene = "MainScene";
    o.autoplay = "5";
    const BotRun run = Autoplay(o, "hf-autoplay");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.message;
    ASSERT_TRUE(run.summary.is_object()) << run.result.autoplaySummary;
    EXPECT_EQ(run.summary["levels"], 5) << run.out;
    EXPECT_EQ(run.summary["won"], 5) << run.out;
    EXPECT_EQ(run.summary["revived"], 0) << run.out;
    for (int level = 0; level < 5; ++level)
        EXPECT_NE(run.out.find("level " + std::to_string(level) + " Bethroom won"), std::string::npos)
            << run.out;
}

// A clear pane over every screen from the moment the level plays takes the taps there: the kicks
// after the first one from the main menu never reach the bottle, and the level that the same run
// wins without it is lost.
TEST(AutoplayTest, AWidgetThatTakesTheTapsOverThePlayAreaLosesTheLevel) {
    for (const bool covered : {false, true}) {
        SCOPED_TRACE(covered ? "covered" : "open");
        app::LaunchOptions o;
        o.seed = 3;
        o.scene = "MainScene";
        o.autoplay = "1";
        o.secondChanceShare = 0.0f;
        bool placed = false;
        app::HostHooks hooks;
        hooks.beforeFrame = [&](engine::World& world, int64_t) {
            const game::StateGameManager* session = game::StateGameManager::Instance();
            if (!covered || placed || !session ||
                session->CurrentState() != game::StateGameManager::State::GamePlay)
                return;
            engine::GameObject* pane = world.CreateObject("Pane");
            pane->AddComponent<engine::ui::Canvas>()->sortOrder = 1000;
            auto* rect = pane->AddComponent<engine::ui::RectTransform>();
            rect->anchorMin = {0, 0};
            rect->anchorMax = {1, 1};
            pane->AddComponent<engine::ui::Image>()->color = {1, 1, 1, 0};
            placed = true;
        };
        const BotRun run = Autoplay(o, "hf-autoplay-pane", hooks);
        ASSERT_EQ(run.result.exitCode, 0) << run.result.message;
        ASSERT_TRUE(run.summary.is_object()) << run.result.autoplaySummary;
        EXPECT_EQ(placed, covered);
        EXPECT_EQ(run.summary["levels"], 1) << run.out;
        EXPECT_EQ(run.summary["won"], covered ? 0 : 1) << run.out;
    }
}

// Every level fumbled: losses after enough landings for a second chance, which the bot takes in
// the given share. A taken chance goes on in the same level (no result line of its own); a
// declined one leads to the level-fail screen and the same level again.
TEST(AutoplayTest, FumbledLevelsGoThroughTheSecondChanceAndFailScreens) {
    struct Case {
        float share;
        bool expectRevived;
    };
    for (const Case& c : {Case{0.5f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.share);
        app::LaunchOptions o;
        o.seed = 2;
        o.autoplay = "3";
        o.fumbleShare = 1.0f;
        o.secondChanceShare = c.share;
        const BotRun run = Autoplay(o, "hf-autoplay-chances");
        ASSERT_EQ(run.result.exitCode, 0) << run.result.message;
        ASSERT_TRUE(run.summary.is_object()) << run.result.autoplaySummary;
        EXPECT_EQ(run.summary["levels"], 3) << run.out;
        EXPECT_GE(run.summary["lost"], 1) << run.out;
        EXPECT_GE(run.summary["declined"], 1) << run.out;
        if (c.expectRevived) {
            EXPECT_GE(run.summary["revived"], 1) << run.out;
            EXPECT_NE(run.out.find(" revived "), std::string::npos) << run.out;
        } else {
            EXPECT_EQ(run.summary["revived"], 0) << run.out;
        }
        // One line per level played, and a lost level is played again next.
        std::istringstream lines(run.out);
        std::string line;
        int lastLost = -1, played = 0;
        const std::regex pattern(R"(^level (\d+) \w+ (won|lost) taps \d+ seconds [\d.]+( revived \d+)?$)");
        while (std::getline(lines, line)) {
            std::smatch m;
            if (!std::regex_match(line, m, pattern)) continue;
            ++played;
            const int level = std::stoi(m[1]);
            if (lastLost >= 0) {
                EXPECT_EQ(level, lastLost) << run.out;
            }
            lastLost = m[2] == "lost" ? level : -1;
        }
        EXPECT_EQ(played, 3) << run.out;
    }
}

// The bot answers the consent screen of a first launch by switching both consents on, but a
// refusal stored by an earlier launch stands unless it is told to accept.
TEST(AutoplayTest, TheBotKeepsAStoredConsentRefusalUnlessToldToAccept) {
    struct Case {
        const char* name;
        bool storedRefusal, acceptConsent, allowedAfter;
    };
    const Case cases[] = {
        {"first launch", false, false, true},
        {"stored refusal", true, false, false},
        {"stored refusal, --accept-consent", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::AdsController::ResetForTests();
        game::NSGameData::GameData::ResetForTests();
        const support::ScratchDir dir("hf-autoplay-consent");
        app::LaunchOptions o;
        o.headless = true;
        o.quiet = true;
        o.dataDir = dir.Path();
        o.deployment = {{platform::ads::HouseAdNetwork::CONSENT_STATE_NAME, "applies"},
                        {platform::ads::HouseAdNetwork::COUNTRY_CODE_NAME, "DE"}};
        if (c.storedRefusal) {
            // An earlier launch: the player switches both off on the consent screen.
            app::LaunchOptions first = o;
            first.frames = 120;
            bool refused = false;
            app::HostHooks hooks;
            hooks.beforeFrame = [&](engine::World& world, int64_t frame) {
                auto* hello = world.FindObjectOfType<game::UiScreenHello>();
                if (refused || frame < 60 || !hello || !hello->IsShown()) return;
                hello->analyticsToggle->isOn = false;
                hello->advertisingToggle->isOn = false;
                hello->StartHello();
                hello->WarningPass();
                refused = true;
            };
            ASSERT_EQ(app::RunGame(first, hooks).exitCode, 0);
            ASSERT_TRUE(refused);
            // The next launch starts the services anew and reads the saved answer.
            game::AdsController::ResetForTests();
            game::NSGameData::GameData::ResetForTests();
        }
        o.autoplay = "2";
        o.seed = 3;
        o.acceptConsent = c.acceptConsent;
        bool adsAllowed = false, analyticsAllowed = false;
        app::HostHooks hooks;
        hooks.beforeFrame = [&](engine::World&, int64_t) {
            const auto& data = game::NSGameData::GameData::Instance();
            adsAllowed = data.AdsAllowed;
            analyticsAllowed = data.AnaliticsAllowed;
        };
        testing::internal::CaptureStdout();
        const app::RunResult result = app::RunGame(o, hooks);
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_EQ(result.exitCode, 0) << result.message;
        EXPECT_NE(out.find("level 0 "), std::string::npos) << out;  // the bot still played
        EXPECT_EQ(analyticsAllowed, c.allowedAfter);
        EXPECT_EQ(adsAllowed, c.allowedAfter);
        game::NSGameData::GameData::ResetForTests();
    }
}

TEST(AutoplayTest, TheBotsSharesAreReadFromTheCommandLine) {
    auto r =
        app::ParseCommandLine({"--autoplay", "4", "--second-chance-share", "0.25", "--fumble-share", "1"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.autoplay, "4");
    EXPECT_FLOAT_EQ(r.options.secondChanceShare, 0.25f);
    EXPECT_FLOAT_EQ(r.options.fumbleShare, 1.0f);
    EXPECT_FALSE(r.options.acceptConsent);
    EXPECT_TRUE(app::ParseCommandLine({"--accept-consent"}).options.acceptConsent);
    EXPECT_FLOAT_EQ(app::ParseCommandLine({}).options.secondChanceShare, 0.5f);
    for (const char* bad : {"1.5", "-0.1", "half"})
        EXPECT_NE(app::ParseCommandLine({"--second-chance-share", bad}).error.find("from 0 to 1"),
                  std::string::npos)
            << bad;
}

}  // namespace
