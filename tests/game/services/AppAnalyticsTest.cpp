/*
 * Checks what AppAnalytics writes for the start, finish and loss of a level by reading the
 * recorded events back as JSON. Each test sets game data and, where needed, the clock by hand,
 * calls the static reporting functions and looks at the newest event. Besides the values, the
 * tests fix their JSON types and the order of the keys.
 */
#include "game/services/AppAnalytics.h"

#include "game/services/ServicesFixture.h"

#include <limits>

using namespace game;
using game::NSGameData::GameData;

namespace {

class AppAnalyticsTest : public game::test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Collection is switched on after the base set-up; with it off no event would be recorded.
        platform::AnalyticsServices::Levels().SetDataCollectionEnabled(true);
    }
    // Needs at least one recorded event. The ordered JSON type keeps the keys as written, which
    // the key order checks depend on.
    nlohmann::ordered_json LastParams() { return AnalyticsLines().back()["params"]; }
};

TEST_F(AppAnalyticsTest, LevelStartOnAFreshDeviceAndLaterLevels) {
    struct Case {
        int progress;
        int sessionsBefore;
        const char* name;
        const char* number;
        const char* random;
        int count;
    };
    // The level number is progress plus one: 12 gives "13". In the last case three earlier
    // sessions leave the count at 10, so it follows progress.
    for (const Case& c :
         {Case{0, 0, "bethroom_1", "1", "0", 1}, Case{12, 0, "simpsons_3", "13", "0", 13},
          Case{499, 0, "kidsroom_75", "500", "1", 500}, Case{9, 3, "kidsroom_5", "10", "0", 10}}) {
        GameData& data = GameData::Instance();
        data.SetProgressLvl(c.progress);
        data.allTimePlayedSessions = c.sessionsBefore;
        AppAnalytics::LevelStart();
        auto p = LastParams();
        EXPECT_EQ(AnalyticsLines().back()["event"], "level_start");
        EXPECT_EQ(p["level_name"], c.name) << c.progress;
        EXPECT_EQ(p["level_number"], c.number);
        EXPECT_EQ(p["level_random"], c.random);
        // The count is a JSON integer, while number and random are strings.
        EXPECT_TRUE(p["level_count"].is_number_integer());
        EXPECT_EQ(p["level_count"], c.count);
        std::vector<std::string> keys;
        for (auto it = p.begin(); it != p.end(); ++it) keys.push_back(it.key());
        EXPECT_EQ(keys,
                  (std::vector<std::string>{"level_name", "level_number", "level_random", "level_count"}));
    }
}

TEST_F(AppAnalyticsTest, LevelNumbersAndCountsAtTheLargestIntStayThere) {
    // Progress plus one would overflow here, so number and count are expected to stay at the
    // largest int.
    const int high = std::numeric_limits<int>::max();
    GameData& data = GameData::Instance();
    data.SetProgressLvl(high);
    data.allTimePlayedSessions = high;
    AppAnalytics::LevelStart();
    EXPECT_EQ(LastParams()["level_number"], "2147483647");
    EXPECT_EQ(LastParams()["level_count"], high);
    AppAnalytics::LevelFinish();
    EXPECT_EQ(LastParams()["level_number"], "2147483647");
    EXPECT_EQ(LastParams()["level_count"], high);
}

TEST_F(AppAnalyticsTest, LostLevelReportsRoundedTimeProgressAndSecondChances) {
    GameData::Instance().SetProgressLvl(12);
    // Halves round to the even number: 12.5 gives "12" and 13.5 gives "14".
    for (auto [seconds, expected] : {std::pair{12.5, "12"}, std::pair{13.5, "14"}}) {
        // Setting the clock directly makes the level's length exact, with no frames involved.
        engine::Time::Mutable().time = 100.0;
        AppAnalytics::LevelStart();
        // Assigned after LevelStart, so whatever the start does to the counter cannot change what
        // LevelFailed reads.
        AppAnalytics::_continue = 1;
        // The fraction 0.85 is reported as the whole percentage "85".
        AppAnalytics::progressSource = [] { return 0.85f; };
        engine::Time::Mutable().time = 100.0 + seconds;
        AppAnalytics::LevelFailed();
        auto p = LastParams();
        EXPECT_EQ(p["result"], "lose");
        EXPECT_EQ(p["time"], expected);
        EXPECT_EQ(p["progress"], "85");
        EXPECT_EQ(p["continue"], "1");
        EXPECT_EQ(p["level_number"], "13");
        std::vector<std::string> keys;
        for (auto it = p.begin(); it != p.end(); ++it) keys.push_back(it.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"level_number", "level_name", "level_count", "level_random",
                                                  "result", "time", "progress", "continue"}));
    }
    // The source is static and would otherwise stay in place for later tests.
    AppAnalytics::progressSource = nullptr;
}

TEST_F(AppAnalyticsTest, NothingIsWrittenWhileConsentIsRefused) {
    // Takes back the permission that SetUp gave.
    platform::AnalyticsServices::Levels().SetDataCollectionEnabled(false);
    AppAnalytics::LevelStart();
    AppAnalytics::LevelFinish();
    EXPECT_TRUE(AnalyticsLines().empty());
}

}  // namespace
