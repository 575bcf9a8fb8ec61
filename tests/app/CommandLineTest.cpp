#include "app/CommandLine.h"

#include <gtest/gtest.h>

using app::ParseCommandLine;

TEST(CommandLineTest, UnderstandsTheHeadlessRunFlags) {
    auto r = ParseCommandLine({"--headless", "--frames", "120", "--seed", "9", "--data-dir", "/tmp/x", "--scene", "MainScene"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.seed, 9u);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.scene, "MainScene");
}

TEST(CommandLineTest, BadLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {{"--fly"}, "unknown option '--fly'"},
             {{"--frames"}, "--frames needs a value"},
             {{"--frames", "ten"}, "--frames needs a whole number"},
             {{"--frames", "-3"}, "--frames needs a whole number"},
             {{"--seed", "1x"}, "--seed needs a whole number"},
             {{"--after-frames", "0"}, "of at least 1"},
             {{"--set", "NOEQUALS"}, "--set needs NAME=VALUE"},
         }) {
        auto r = ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.args[0] << ": " << r.error;
    }
}
