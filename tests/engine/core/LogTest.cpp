/*
 * Checks how log text is cleaned of markup or coloured, and what reaches a log file while the
 * logger is switched off and on.
 */
#include "engine/core/Log.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace engine;

TEST(LogTest, ColourTagsBecomeAnsiOrAreStrippedAndOtherAngleBracketsStay) {
    // Known tags go, while the lone "<" in "3 < 4" stays because it opens no tag.
    EXPECT_EQ(Log::StripTags("<color=yellow>[Main::OnPlay]</color> a <b>bold</b> 3 < 4"),
              "[Main::OnPlay] a bold 3 < 4");
    EXPECT_EQ(Log::TagsToAnsi("<color=red>x</color>"), "\x1b[31mx\x1b[0m");
    EXPECT_EQ(Log::StripTags("List<int> stays"), "List<int> stays");
}

TEST(LogTest, FileGetsPlainTextAndTheSwitchSilencesOnlyOrdinaryLines) {
    const support::ScratchDir scratch("hf-log");
    const std::string path = scratch / "test.log";
    Log::SetConsoleOutput(false);
    Log::OpenFile(path);
    Log::Info("<color=yellow>first</color> {}", 1);
    Log::SetEnabled(false);
    Log::Info("hidden");
    Log::Warning("kept warning");
    Log::Error("kept error");
    Log::SetEnabled(true);
    Log::Warning("second");
    // Closed before reading, so that the lines are written out by then.
    Log::CloseFile();
    Log::SetConsoleOutput(true);
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "first 1\nwarning: kept warning\nerror: kept error\nwarning: second\n");
}
