/*
 * Checks how the JSON text of a sound bank becomes groups, and what is logged when part of it is
 * wrong. Most cases hand the text straight to SoundBank::Parse with a made-up file name, which is
 * expected back in the messages, so no files are needed. Damage is graded: a bad field falls back
 * to its default, an entry without a usable clip is dropped, and an unreadable bank comes out
 * empty. A LogRecorder has to be alive before the parse, because that is when the lines are
 * written.
 */
#include "engine/audio/SoundBank.h"
#include "tests/support/LogRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {
namespace {

TEST(SoundBankTest, ReadsEveryFieldAndFindsNamesExactly) {
    SoundBank bank = SoundBank::Parse(R"({ "sounds": {
        "water": { "clips": ["tap_1", "tap_2"], "volume": 0.4, "pitch": [0.9, 1.2], "spatial": true,
                   "loop": true, "minDistance": 3, "maxDistance": 30 },
        "Jump":  { "clips": ["hop"], "pitch": 1.5 } } })",
                                      "test.json");
    ASSERT_EQ(bank.Groups().size(), 2u);
    const SoundGroup* water = bank.Find("water");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->clips, (std::vector<std::string>{"tap_1", "tap_2"}));
    EXPECT_FLOAT_EQ(water->volume, 0.4f);
    EXPECT_FLOAT_EQ(water->pitchMin, 0.9f);
    EXPECT_FLOAT_EQ(water->pitchMax, 1.2f);
    EXPECT_TRUE(water->spatial);
    EXPECT_TRUE(water->loop);
    EXPECT_FLOAT_EQ(water->minDistance, 3.0f);
    EXPECT_FLOAT_EQ(water->maxDistance, 30.0f);

    // A single pitch number sets both ends of the range, here 1.5 to 1.5. The fields this entry
    // leaves out take their defaults.
    const SoundGroup* jump = bank.Find("Jump");
    ASSERT_NE(jump, nullptr);
    EXPECT_FLOAT_EQ(jump->pitchMin, 1.5f);
    EXPECT_FLOAT_EQ(jump->pitchMax, 1.5f);
    EXPECT_FLOAT_EQ(jump->volume, 1.0f);
    EXPECT_FALSE(jump->spatial);
    EXPECT_FALSE(jump->loop);

    // The first two differ from a stored name only in case and the third is a prefix of one, so a
    // lookup that ignores case or accepts partial matches fails here.
    EXPECT_EQ(bank.Find("Water"), nullptr);
    EXPECT_EQ(bank.Find("jump"), nullptr);
    EXPECT_EQ(bank.Find("Jum"), nullptr);
}

// An entry is dropped only when it leaves nothing to play. If its clips are usable, a bad field
// costs just that field.
struct BadEntry {
    const char* name;
    const char* entry;
    const char* logged;  // a fragment of the line naming the problem
    bool kept;           // the entry stays in the bank (with defaults for the bad field)
    friend void PrintTo(const BadEntry& c, std::ostream* os) { *os << c.entry; }
};

class SoundBankBadEntryTest : public ::testing::TestWithParam<BadEntry> {};

TEST_P(SoundBankBadEntryTest, IsLoggedWithFileAndEntryAndSparesTheRest) {
    const BadEntry& c = GetParam();
    support::LogRecorder log;
    // The entry is pasted in as raw JSON, so a case can also be something other than an object.
    // "Good" stands beside it to show that one bad entry does not take its neighbours along.
    std::string text = std::string(R"({ "sounds": { "Good": { "clips": ["g"] }, "Bad": )") + c.entry + " } }";
    SoundBank bank = SoundBank::Parse(text, "rooms.json");
    // One line has to hold the file, the entry and the problem together; three lines with one
    // fragment each would not count.
    EXPECT_EQ(log.Count(LogLevel::Warning, {"rooms.json", "'Bad'", c.logged}), 1) << c.entry;
    EXPECT_NE(bank.Find("Good"), nullptr);
    const SoundGroup* bad = bank.Find("Bad");
    ASSERT_EQ(bad != nullptr, c.kept) << c.entry;
    if (bad) {
        // A default-built group supplies the expected values, so the test does not repeat them.
        // With minDistance 50 and maxDistance 10, both distances must return to their defaults,
        // not only one.
        const SoundGroup defaults;
        EXPECT_EQ(bad->clips, std::vector<std::string>{"a"});
        EXPECT_EQ(bad->volume, defaults.volume);
        EXPECT_EQ(bad->pitchMin, defaults.pitchMin);
        EXPECT_EQ(bad->pitchMax, defaults.pitchMax);
        EXPECT_EQ(bad->loop, defaults.loop);
        EXPECT_EQ(bad->minDistance, defaults.minDistance);
        EXPECT_EQ(bad->maxDistance, defaults.maxDistance);
    }
}

// The first four cases leave no usable clip and are dropped; the others have the clip "a" and
// stay.
INSTANTIATE_TEST_SUITE_P(
    Entries, SoundBankBadEntryTest,
    ::testing::Values(
        BadEntry{"NotAnObject", R"("Jump")", "must be an object", false},
        BadEntry{"NoClips", R"({ "volume": 1 })", "\"clips\"", false},
        BadEntry{"EmptyClips", R"({ "clips": [] })", "\"clips\"", false},
        BadEntry{"ClipsNotNames", R"({ "clips": [3, ""] })", "no usable clip", false},
        BadEntry{"VolumeTooLoud", R"({ "clips": ["a"], "volume": 1.5 })", "\"volume\"", true},
        BadEntry{"VolumeNotANumber", R"({ "clips": ["a"], "volume": "loud" })", "\"volume\"", true},
        BadEntry{"PitchReversed", R"({ "clips": ["a"], "pitch": [1.2, 0.8] })", "\"pitch\"", true},
        BadEntry{"PitchZero", R"({ "clips": ["a"], "pitch": 0 })", "\"pitch\"", true},
        BadEntry{"LoopNotABool", R"({ "clips": ["a"], "loop": "yes" })", "\"loop\"", true},
        BadEntry{"DistancesReversed", R"({ "clips": ["a"], "minDistance": 50, "maxDistance": 10 })",
                 "minDistance", true},
        BadEntry{"UnknownField", R"({ "clips": ["a"], "volumme": 0.5 })", "\"volumme\"", true}),
    [](const ::testing::TestParamInfo<BadEntry>& info) { return info.param.name; });

TEST(SoundBankTest, UnreadableBankIsEmptyWithOneErrorNamingIt) {
    struct Case {
        const char* text;
        const char* why;
    };
    // The first text is cut off, the second is valid JSON but an array, and the third is an object
    // with a misspelled key. Only the third gets as far as the check for "sounds".
    for (const Case& c : {Case{"{ \"sounds\": { ", "not a JSON object"}, Case{"[1, 2]", "not a JSON object"},
                          Case{"{ \"sound\": {} }", "no \"sounds\""}}) {
        support::LogRecorder log;
        SoundBank bank = SoundBank::Parse(c.text, "broken.json");
        EXPECT_TRUE(bank.Groups().empty()) << c.text;
        EXPECT_EQ(log.Count(LogLevel::Error, {"broken.json", c.why}), 1) << c.text;
    }
    // A new recorder for the file case, so the errors of the loop above are not counted. A file
    // that cannot be opened must also give an empty bank and one error, not a failure in the
    // caller.
    support::LogRecorder log;
    EXPECT_TRUE(SoundBank::LoadFile("/nonexistent/bank.json").Groups().empty());
    EXPECT_EQ(log.Count(LogLevel::Error, {"/nonexistent/bank.json"}), 1);
}

}  // namespace
}  // namespace engine::test
