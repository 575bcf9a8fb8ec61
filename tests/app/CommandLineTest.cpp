/*
 * Feeds argument lists to the command-line parser and checks the options or the error text that
 * come back, then checks how a requested sound name resolves against a bank. The parser reports
 * trouble through its error string, empty on success, so tests of valid lines assert that before
 * reading options.
 */
#include "app/CommandLine.h"
#include "app/PlaySound.h"
#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>

using app::ParseCommandLine;

TEST(CommandLineTest, UnderstandsTheHeadlessRunFlags) {
    // The list holds no program name: its first entry is already an option.
    auto r = ParseCommandLine({"--headless", "--frames", "120", "--seed", "9", "--data-dir", "/tmp/x",
                               "--scene", "MainScene", "--restore-save",
                               "NSGameData.GameData_save_v001.unreadable.20261201T100000.000Z"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.seed, 9u);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.scene, "MainScene");
    EXPECT_EQ(r.options.restoreSave, "NSGameData.GameData_save_v001.unreadable.20261201T100000.000Z");
}

TEST(CommandLineTest, BadLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each message is a fragment searched for in the error, so the text around it is free to
    // differ. Every case needs at least one argument, because the failure output reads args[0].
    for (const Case& c : std::vector<Case>{
             {{"--fly"}, "unknown option '--fly'"},
             {{"--frames"}, "--frames needs a value"},
             {{"--frames", "ten"}, "--frames needs a whole number"},
             {{"--frames", "-3"}, "--frames needs a whole number"},
             {{"--seed", "1x"}, "--seed needs a whole number"},
             {{"--after-frames", "0"}, "of at least 1"},
             {{"--set", "NOEQUALS"}, "--set needs NAME=VALUE"},
             {{"--restore-save"}, "--restore-save needs a value"},
             {{"--quiet", "--verbose"}, "--quiet and --verbose cannot be used together"},
             {{"--render-scale", "0.2"}, "--render-scale needs a number from 0.25 to 1"},
             {{"--render-scale", "1.5"}, "--render-scale needs a number from 0.25 to 1"},
             {{"--render-scale", "half"}, "--render-scale needs a number from 0.25 to 1"},
         }) {
        auto r = ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.args[0] << ": " << r.error;
    }
}

TEST(CommandLineTest, StatsAndRenderScale) {
    auto fixed = ParseCommandLine({"--stats", "--render-scale", "0.5"});
    ASSERT_EQ(fixed.error, "");
    EXPECT_TRUE(fixed.options.stats);
    EXPECT_EQ(fixed.options.renderScale, 0.5f);
    auto automatic = ParseCommandLine({"--render-scale", "auto"});
    ASSERT_EQ(automatic.error, "");
    // "auto" is stored as 0, below the accepted minimum of 0.25, so it cannot be confused with a
    // fixed scale; an absent option leaves the optional empty.
    EXPECT_EQ(automatic.options.renderScale, 0.0f);
    EXPECT_FALSE(ParseCommandLine({}).options.renderScale.has_value());
}

TEST(CommandLineTest, PlaySoundTakesABankNameFirstThenACueName) {
    // Holding just Coin and Bike separates the two lookups: Bike is found in the bank and goes no
    // further, while CollectCoin misses there and is resolved as a cue. Matching is
    // case-sensitive, so collectcoin misses both and comes back unchanged.
    const auto bank = engine::SoundBank::Parse(
        R"({"sounds": {"Coin": {"clips": ["coin"]}, "Bike": {"clips": ["bike"]}}})", "test");
    const std::pair<const char*, const char*> cases[] = {
        {"Coin", "Coin"},                // a bank name
        {"CollectCoin", "Coin"},         // a cue plays its sound
        {"Flamingo", "Duck"},            // a cue whose sound this bank lacks still names it
        {"Bike", "Bike"},                // the bank's Bike, not the Bike cue's Bell
        {"collectcoin", "collectcoin"},  // neither: left for the player to report
    };
    for (auto [name, sound] : cases) EXPECT_EQ(app::PlaySoundName(name, bank), sound) << name;
}
