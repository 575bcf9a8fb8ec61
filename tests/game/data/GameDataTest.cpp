/*
 * Checks how the player's saved state travels between the GameData object and a JSON document in
 * the preference store. Most tests store a text under SAVE_KEY, load it with Reload, and compare
 * the members, the text saved again and the logged lines. They cover defaults and round trips,
 * then damaged documents, the backup file and documents set aside, and finally events and bottle
 * records. The GameData instance and the global store are shared by the whole process, so the
 * store has to be set before the state is first asked for.
 */
#include "engine/prefs/Prefs.h"
#include "game/data/GameData.h"
#include "game/data/GameDataDocument.h"
#include "tests/game/GameTestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <limits>
#include <memory>
#include <optional>

using game::EPlayerType;
using game::RoomType;
using game::NSGameData::GameData;
using game::NSGameData::GameDataDocument;
using game::NSGameData::PlayerStateData;
using OrderedJson = nlohmann::ordered_json;

namespace {

// Gives a test its own directory and store, with no GameData loaded yet, so a test can still
// decide what the first load finds. The time zone is fixed because saved dates carry their local
// offset.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed zone two hours east of UTC without daylight saving, so the offset is known.
        if (const char* tz = getenv("TZ")) savedTz = tz;
        // POSIX counts this offset westwards, so -2 means two hours ahead of UTC and saved dates
        // end in +02:00. No daylight saving rule follows the number.
        setenv("TZ", "HFT-2", 1);
        tzset();
        prefs = engine::Prefs::Open(dir.Path());
        engine::Prefs::SetGlobal(prefs.get());
        // Drops a state left from earlier, so the next call of Instance loads from the store just
        // made global.
        GameData::ResetForTests();
    }
    void TearDown() override {
        // The state goes first, while the store it works with is still set.
        GameData::ResetForTests();
        engine::Prefs::SetGlobal(nullptr);
        // An unset variable and an empty one are different things, so the optional remembers which
        // it was and the matching call restores it.
        if (savedTz) {
            setenv("TZ", savedTz->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    void Store(const std::string& text) { prefs->SetString(GameData::SAVE_KEY, text); }
    std::string StoredText() const { return prefs->GetString(GameData::SAVE_KEY); }
    OrderedJson Stored() const { return OrderedJson::parse(StoredText()); }
    /// Loads the state again from what is stored now.
    GameData& Reload() {
        // Only the state in memory is dropped; the stored text stays and is what the new state
        // reads. Callers go on with the returned reference, not with one taken earlier.
        GameData::ResetForTests();
        return GameData::Instance();
    }

    // Members are destroyed in reverse order, so the directory outlives the store that keeps its
    // files there.
    game::test::ScratchDir dir;
    std::unique_ptr<engine::Prefs> prefs;
    std::optional<std::string> savedTz;
};

// The stored document of a first launch, every member but LastActivity, in the document's order.
const char* const FIRST_LAUNCH = R"({
  "GamesInSession": 0, "VipGems": 0, "progressLvl": null, "Played": 0, "LastActivity": "",
  "IsUpdateNeeded": true, "calculatedOnLevelInt": 0, "currentLevelReward": 0, "OfflineLVL": 1,
  "MaxReward": 0, "ShopVisited": false, "GDPRShown": false, "AnaliticsAllowed": false, "AdsAllowed": false,
  "allTimePlayedSessions": 0, "instagramClicked": false, "isRewardButtonShown": false, "nakatVibro": true,
  "RateUsFiveStars": false, "bottlesStates": [],
  "ABTestName": "none", "ABTestGroup": "none", "RATEUS_INTERVAL": 30, "SECOND_CHANCE_PROBABILITY": 1.0,
  "COIN_REWARD_AMOUNT": 10, "COIN_REWARD_PERCENT": 10, "COIN_REWARD_ENABLED": true, "TOUCHES_TO_REVIVE": 0,
  "COIN_MULTYPLY_X_3": 3, "COIN_MULTYPLY_X_5": 5, "COIN_MULTYPLY_X_10": 10, "SHOP_COINS_AD_VALUE": 900,
  "REWARDED_PROBABLILITY": 0.3, "RATEUS_FIRSTOCCURRENCE": 10, "FIRST_BOTTLE_PRICE": 250,
  "NEXT_BOTTLE_PRICE": 1000, "COIN_FRENZY_EVERY_X_LEVEL": 5, "FLOOR_IS_LAVA_EVERY_X_LEVEL": 15,
  "DOUBLE_FUN_PROBABILITY": 0.5, "Ready": false, "MapNotification": true, "coinsOnThisLvl": 0,
  "roomsProgress": {"Bethroom": 0}, "SoundEnabled": true, "VibroEnabled": true, "Rated": true,
  "RateShowed": true, "CurrentPlayer": 0, "VipEnabled": false, "LastRoomType": 0
})";

TEST_F(GameDataTest, FirstLaunchStoresTheDefaultDocumentMemberByMember) {
    const auto before = std::chrono::system_clock::now();
    GameData::Instance();
    ASSERT_TRUE(prefs->HasKey("NSGameData.GameData_save_v001"));
    const OrderedJson stored = Stored();
    const OrderedJson expected = OrderedJson::parse(FIRST_LAUNCH);

    // The loop below moves through both documents side by side, so equal sizes must be certain
    // before it starts, or one iterator could run past its end.
    ASSERT_EQ(stored.size(), expected.size());
    auto s = stored.begin();
    for (auto e = expected.begin(); e != expected.end(); ++e, ++s) {
        // The ordered JSON type keeps members in the order they were written, which is what makes
        // this an order check.
        ASSERT_EQ(s.key(), e.key()) << "member order";
        // The date depends on the clock and the records are too many to list, so both are checked
        // separately below.
        if (e.key() == "LastActivity" || e.key() == "bottlesStates") continue;
        EXPECT_EQ(s.value(), e.value()) << e.key();
    }
    // Every type once, in ascending order; exactly the default and the premium skins unlocked.
    const OrderedJson& records = stored["bottlesStates"];
    ASSERT_EQ(records.size(), 27u);
    for (int type = 0; type < 27; ++type) {
        const bool unlocked = type == 0 || type == 22 || type == 23 || type == 24;
        EXPECT_EQ(records[type],
                  (OrderedJson{{"PlayerType", type}, {"isUnlocked", unlocked}, {"adsShowed", 0}}));
    }
    // Floats keep their fraction; the date is local time with its offset.
    const std::string text = StoredText();
    // Searched in the raw text because the parsed numbers 1 and 1.0 compare as equal, which would
    // hide a lost fraction.
    EXPECT_NE(text.find(R"("SECOND_CHANCE_PROBABILITY":1.0,)"), std::string::npos);
    EXPECT_NE(text.find(R"("REWARDED_PROBABLILITY":0.3,)"), std::string::npos);
    const std::string activity = stored["LastActivity"];
    // The length is fixed: seven digits of fraction and a numeric offset, whatever the time is.
    EXPECT_EQ(activity.size(), std::string("2026-12-22T19:40:12.1234567+02:00").size()) << activity;
    EXPECT_EQ(activity.substr(activity.size() - 6), "+02:00");
    const auto parsed = game::ParseIsoDateTime(activity);
    ASSERT_TRUE(parsed);
    // The second of slack allows for the fraction being cut when the date is written.
    EXPECT_GE(*parsed, before - std::chrono::seconds(1));
}

TEST_F(GameDataTest, EveryMemberSurvivesSaveAndLoad) {
    // Non-default values everywhere, written as the game writes them.
    const std::string document =
        R"({"GamesInSession":2,"VipGems":1234,"progressLvl":41,"Played":17,)"
        R"("LastActivity":"2025-03-04T05:06:07.1234567+02:00","IsUpdateNeeded":false,"calculatedOnLevelInt":40,)"
        R"("currentLevelReward":225,"OfflineLVL":3,"MaxReward":9,"ShopVisited":true,"GDPRShown":true,)"
        R"("AnaliticsAllowed":true,"AdsAllowed":true,"allTimePlayedSessions":55,"instagramClicked":true,)"
        R"("isRewardButtonShown":true,"nakatVibro":true,"RateUsFiveStars":true,)"
        R"("bottlesStates":[{"PlayerType":3,"isUnlocked":true,"adsShowed":1},{"PlayerType":0,"isUnlocked":true,"adsShowed":0},)"
        R"({"PlayerType":1,"isUnlocked":false,"adsShowed":0},{"PlayerType":2,"isUnlocked":false,"adsShowed":0},)"
        R"({"PlayerType":4,"isUnlocked":false,"adsShowed":0},{"PlayerType":5,"isUnlocked":false,"adsShowed":0},)"
        R"({"PlayerType":6,"isUnlocked":false,"adsShowed":0},{"PlayerType":7,"isUnlocked":false,"adsShowed":0},)"
        R"({"PlayerType":8,"isUnlocked":false,"adsShowed":0},{"PlayerType":9,"isUnlocked":false,"adsShowed":0},)"
        R"({"PlayerType":10,"isUnlocked":false,"adsShowed":0},{"PlayerType":11,"isUnlocked":false,"adsShowed":0},)"
        R"({"PlayerType":12,"isUnlocked":false,"adsShowed":0},{"PlayerType":13,"isUnlocked":false,"adsShowed":0},)"
        R"({"PlayerType":14,"isUnlocked":false,"adsShowed":0},{"PlayerType":15,"isUnlocked":false,"adsShowed":0},)"
        R"({"PlayerType":16,"isUnlocked":false,"adsShowed":0},{"PlayerType":17,"isUnlocked":false,"adsShowed":0},)"
        R"({"PlayerType":18,"isUnlocked":false,"adsShowed":0},{"PlayerType":19,"isUnlocked":false,"adsShowed":0},)"
        R"({"PlayerType":20,"isUnlocked":false,"adsShowed":0},{"PlayerType":21,"isUnlocked":false,"adsShowed":0},)"
        R"({"PlayerType":22,"isUnlocked":true,"adsShowed":0},{"PlayerType":23,"isUnlocked":true,"adsShowed":0},)"
        R"({"PlayerType":24,"isUnlocked":true,"adsShowed":0},{"PlayerType":25,"isUnlocked":false,"adsShowed":2},)"
        R"({"PlayerType":26,"isUnlocked":true,"adsShowed":0}],)"
        R"("ABTestName":"price_test","ABTestGroup":"b","RATEUS_INTERVAL":31,"SECOND_CHANCE_PROBABILITY":0.25,)"
        R"("COIN_REWARD_AMOUNT":11,"COIN_REWARD_PERCENT":12,"COIN_REWARD_ENABLED":false,"TOUCHES_TO_REVIVE":3,)"
        R"("COIN_MULTYPLY_X_3":4,"COIN_MULTYPLY_X_5":6,"COIN_MULTYPLY_X_10":11,"SHOP_COINS_AD_VALUE":500,)"
        R"("REWARDED_PROBABLILITY":1.0e-05,"RATEUS_FIRSTOCCURRENCE":9,"FIRST_BOTTLE_PRICE":260,)"
        R"("NEXT_BOTTLE_PRICE":1100,"COIN_FRENZY_EVERY_X_LEVEL":6,"FLOOR_IS_LAVA_EVERY_X_LEVEL":16,)"
        R"("DOUBLE_FUN_PROBABILITY":0.75,"Ready":true,"MapNotification":false,"coinsOnThisLvl":30,)"
        R"("roomsProgress":{"Bethroom":5,"Kitchen":2},"SoundEnabled":false,"VibroEnabled":false,"Rated":true,)"
        R"("RateShowed":true,"CurrentPlayer":25,"VipEnabled":true,"LastRoomType":3})";
    // The text has to come back unchanged, so it holds nothing that loading or saving would alter:
    // all 27 records are there, the premium ones are unlocked, and both rating flags are true
    // because Save writes them so. Type 3 stands before type 0 to show that the order of records
    // is kept.
    Store(document);
    GameData& data = Reload();
    EXPECT_EQ(data.VipGems, 1234);
    EXPECT_EQ(data.ProgressLvl(), 41);
    // Value 25 is Bottle22, since the enumeration has the three premium bottles between.
    EXPECT_EQ(data.CurrentPlayer(), EPlayerType::Bottle22);
    EXPECT_FALSE(data.SoundEnabled());
    EXPECT_TRUE(data.VipEnabled());
    EXPECT_FLOAT_EQ(data.REWARDED_PROBABLILITY, 1e-5f);
    data.Save();
    // Compares the text itself, so member order, the date's seven digits and the form 1.0e-05 all
    // count.
    EXPECT_EQ(StoredText(), document);
}

TEST_F(GameDataTest, ProgressLevelIsDerivedFromRoomsProgressWhenNone) {
    Store(R"({"progressLvl":null,"roomsProgress":{"Bethroom":3,"Kitchen":4}})");
    GameData& data = Reload();
    EXPECT_EQ(data.ProgressLvl(), 7);
    // The sum 3 + 4 is kept in the field as well, not only returned by the getter.
    EXPECT_EQ(data.progressLvl, 7);
    EXPECT_EQ(data.roomsProgress, (std::map<RoomType, int>{{RoomType::Bethroom, 3}, {RoomType::Kitchen, 4}}));
}

TEST_F(GameDataTest, CountsAtTheLargestIntStayThere) {
    const int high = std::numeric_limits<int>::max();
    // Each value is at or just under the limit: the rooms' sum would pass it by 5, and the gems
    // are 7 below it when 100 are added.
    Store(R"({"progressLvl":null,"roomsProgress":{"Bethroom":2147483647,"Kitchen":5},"VipGems":2147483640,)"
          R"("bottlesStates":[{"PlayerType":7,"isUnlocked":false,"adsShowed":2147483647}]})");
    GameData& data = Reload();
    EXPECT_EQ(data.ProgressLvl(), high) << "the rooms' counts summed without overflowing";
    data.AddCurrency(100);
    EXPECT_EQ(data.VipGems, high);
    EXPECT_EQ(data.AddShowedAdsOlayer(EPlayerType::Bottle7), high);

    // The sum would fall below the smallest int, and a negative level makes no sense either, so
    // the result is 0.
    Store(R"({"progressLvl":null,"roomsProgress":{"Bethroom":-2147483648,"Kitchen":-5}})");
    EXPECT_EQ(Reload().ProgressLvl(), 0) << "never negative";
}

TEST_F(GameDataTest, ProgressLevelGivesRoomTypeAndRoomProgress) {
    struct Case {
        int progress;
        RoomType room;
        int roomProgress;
    };
    // Seven rooms take turns, five levels each, so a round is 35 levels. Level 39 is one full
    // round, worth 5 in each room, plus 4 into the first room: 9. Level 74 is two rounds plus 4,
    // so 14. Level 12 is the third room, 2 levels in.
    const Case cases[] = {
        {0, RoomType::Bethroom, 0},  {4, RoomType::Bethroom, 4},    {5, RoomType::KidsRoom, 0},
        {12, RoomType::Simpsons, 2}, {19, RoomType::Garage, 4},     {24, RoomType::Gym, 4},
        {25, RoomType::Kitchen, 0},  {34, RoomType::LivingRoom, 4}, {35, RoomType::Bethroom, 5},
        {39, RoomType::Bethroom, 9}, {70, RoomType::Bethroom, 10},  {74, RoomType::Bethroom, 14},
    };
    GameData& data = GameData::Instance();
    for (const Case& c : cases) {
        data.SetProgressLvl(c.progress);
        EXPECT_EQ(data.LastRoomType(), c.room) << c.progress;
        EXPECT_EQ(data.GetRoomProgress(c.room), c.roomProgress) << c.progress;
    }
}

TEST_F(GameDataTest, MissingRecordsAreAppendedLockedAndPremiumOnesUnlocked) {
    OrderedJson records = OrderedJson::array();
    // Types 25 and 26 are left out, and only type 7 is unlocked. The premium bottles and the
    // default one are thus stored as locked, yet only the premium ones are expected to change.
    for (int type = 0; type < 25; ++type)
        records.push_back(
            {{"PlayerType", type}, {"isUnlocked", type == 7}, {"adsShowed", type == 7 ? 1 : 0}});
    Store(OrderedJson{{"bottlesStates", records}}.dump());
    GameData& data = Reload();

    ASSERT_EQ(data.bottlesStates.size(), 27u);
    EXPECT_EQ(data.bottlesStates[25], (PlayerStateData{EPlayerType::Bottle22, false, 0}));
    EXPECT_EQ(data.bottlesStates[26], (PlayerStateData{EPlayerType::Bottle23, false, 0}));
    EXPECT_EQ(data.bottlesStates[7], (PlayerStateData{EPlayerType::Bottle7, true, 1}));
    for (EPlayerType premium :
         {EPlayerType::BottlePremium1, EPlayerType::BottlePremium2, EPlayerType::BottlePremium3})
        EXPECT_TRUE(data.IsPlayerUnlocked(premium));
    EXPECT_FALSE(data.IsPlayerUnlocked(EPlayerType::BottleDefault)) << "a stored record keeps its value";
}

TEST_F(GameDataTest, CurrencyOperationsRefuseAndRaiseInOrder) {
    GameData& data = GameData::Instance();
    std::vector<std::string> events;
    data.OnAddGems.Add([&](int n) { events.push_back("add " + std::to_string(n)); });
    data.OnDeductGems.Add([&](int n) { events.push_back("deduct " + std::to_string(n)); });
    data.OnChangeGems.Add([&](int n) { events.push_back("change " + std::to_string(n)); });

    // Zero and negative amounts are ignored without raising anything; a negative one must not work
    // as a hidden deduction.
    data.AddCurrency(0);
    data.AddCurrency(-5);
    EXPECT_TRUE(events.empty());
    data.AddCurrency(99);
    EXPECT_EQ(Stored()["VipGems"], 99) << "saved by itself";
    // More than the balance of 99 is refused as a whole: the gems stay and no event is raised,
    // which the list at the end confirms.
    EXPECT_FALSE(data.MinusCurrency(100));
    EXPECT_EQ(data.VipGems, 99);
    EXPECT_TRUE(data.MinusCurrency(40));
    EXPECT_EQ(Stored()["VipGems"], 59);
    // The add and deduct events carry the amount, while the change event follows them with the new
    // balance: 99 - 40 = 59.
    EXPECT_EQ(events, (std::vector<std::string>{"add 99", "change 99", "deduct 40", "change 59"}));
}

TEST_F(GameDataTest, UnreadableDocumentIsKeptAsideAndReplacedByAFreshState) {
    // Two of these are broken JSON, and two are valid JSON but not an object. The last breaks off
    // after a readable member, and even that value is not taken: the gems start at 0.
    const char* const unreadable[] = {"{not json", "[1, 2]", "\"text\"", "{\"VipGems\":500,"};
    for (const char* text : unreadable) {
        SCOPED_TRACE(text);
        Store(text);
        // A new recorder for each text, so the count of one error line belongs to this text alone.
        game::test::LogRecorder log;
        GameData& data = Reload();

        EXPECT_EQ(data.VipGems, 0);
        EXPECT_EQ(data.bottlesStates.size(), 27u);
        EXPECT_EQ(Stored()["bottlesStates"].size(), 27u) << "the fresh state is saved at once";
        const auto lines = log.Find(engine::LogLevel::Error, {GameData::SAVE_KEY});
        ASSERT_EQ(lines.size(), 1u);
        const std::string prefix = std::string(GameData::SAVE_KEY) + ".unreadable.";
        const size_t at = lines[0].find(prefix);
        ASSERT_NE(at, std::string::npos) << lines[0];
        // The name of the key is not known beforehand, so it is cut out of the log line, from the
        // prefix to the closing quote.
        const std::string asideKey = lines[0].substr(at, lines[0].find('\'', at) - at);
        EXPECT_EQ(prefs->GetString(asideKey), text) << asideKey;
    }
}

TEST_F(GameDataTest, AMemberThatCannotBeTakenKeepsItsDefaultAndTheRestOfTheDocument) {
    struct Case {
        const char* member;
        const char* value;
    };
    // Wrong types, numbers outside the member's range, a fraction for an int, a room name that is
    // not known and a date that is not one. 2147483648 is one more than the largest int, and 1e39
    // is more than a float can hold.
    const Case cases[] = {
        {"VipGems", "\"lots\""},
        {"VipGems", "1e400"},
        {"VipGems", "-1e400"},
        {"VipGems", "18446744073709551615"},
        {"VipGems", "2147483648"},
        {"VipGems", "12.5"},
        {"progressLvl", "99999999999999999100"},
        {"progressLvl", "-3e12"},
        {"REWARDED_PROBABLILITY", "1e39"},
        {"REWARDED_PROBABLILITY", "null"},
        {"bottlesStates", "[{\"PlayerType\":1,\"isUnlocked\":1}]"},
        {"LastActivity", "\"yesterday\""},
        {"roomsProgress", "{\"Attic\":2}"},
        {"CurrentPlayer", "[]"},
    };
    for (const Case& c : cases) {
        // For VipGems and progressLvl the bad value comes as a second member of the same name. It
        // is the later one that counts, so the result is the default 0 and not 4321 or 20. Double
        // braces are fmt's way to write a single one.
        const std::string text =
            fmt::format(R"({{"VipGems":4321,"progressLvl":20,"MaxReward":7,"{}":{}}})", c.member, c.value);
        SCOPED_TRACE(text);
        Store(text);
        game::test::LogRecorder log;
        GameData& data = Reload();

        EXPECT_EQ(data.MaxReward, 7);
        EXPECT_EQ(data.VipGems, std::string_view(c.member) == "VipGems" ? 0 : 4321);
        EXPECT_EQ(data.ProgressLvl(), std::string_view(c.member) == "progressLvl" ? 0 : 20);
        // No case gives this member a usable value, so the default is right whether it is damaged
        // or absent.
        EXPECT_FLOAT_EQ(data.REWARDED_PROBABLILITY, 0.3f);
        // Even when the whole list is refused, the records are filled up to one per type.
        EXPECT_EQ(data.bottlesStates.size(), 27u);
        EXPECT_EQ(data.CurrentPlayer(), EPlayerType::BottleDefault);
        const auto lines = log.Find(engine::LogLevel::Warning, {GameData::SAVE_KEY, c.member});
        EXPECT_EQ(lines.size(), 1u) << "the member is named once";
        EXPECT_EQ(Stored()["MaxReward"], 7) << "the state is saved without the bad member";
    }
}

TEST_F(GameDataTest, MembersTheDocumentCannotGiveComeFromTheBackupWhereItHoldsThem) {
    // The backup file's document: the previous good state.
    Store(
        R"({"VipGems":500,"Played":3,"MaxReward":9,"OfflineLVL":"four","ShopVisited":false,"progressLvl":12})");
    // The second flush below turns what this one writes into the backup file, so the good document
    // has to go first.
    ASSERT_TRUE(prefs->Flush());
    // The main file's: VipGems and MaxReward damaged (the backup holds both), OfflineLVL
    // damaged in both, GamesInSession damaged and missing from the backup, the rest good.
    Store(R"({"VipGems":"lots","Played":7,"MaxReward":1e400,"OfflineLVL":[],"GamesInSession":-1e20,)"
          R"("ShopVisited":true})");
    ASSERT_TRUE(prefs->Flush());
    // Opens the same directory again, so that the load works from the files as at a new start.
    prefs = engine::Prefs::Open(dir.Path());
    engine::Prefs::SetGlobal(prefs.get());
    game::test::LogRecorder log;
    GameData& data = Reload();

    EXPECT_EQ(data.VipGems, 500);
    EXPECT_EQ(data.MaxReward, 9);
    EXPECT_EQ(data.OfflineLVL, 1) << "bad in both: the default";
    EXPECT_EQ(data.GamesInSession, 0) << "not in the backup: the default";
    EXPECT_EQ(data.Played, 7) << "a good member of the main document stays";
    EXPECT_TRUE(data.ShopVisited);
    // The main document has no progressLvl at all. An absent member is not a damaged one, so the
    // backup's 12 is not used.
    EXPECT_EQ(data.ProgressLvl(), 0) << "only the damaged members come from the backup";
    // The two restored members share one line, in the order in which the document lists them.
    EXPECT_EQ(log.Find(engine::LogLevel::Warning, {"VipGems, MaxReward are taken from the backup"}).size(),
              1u);
    EXPECT_EQ(Stored()["VipGems"], 500) << "the mended state is saved";
    ASSERT_TRUE(prefs->Flush());
    // A flush normally makes the previous main document the backup, and that one held "lots".
    // Finding 500 shows that the damaged document did not take its place.
    EXPECT_EQ(OrderedJson::parse(prefs->BackupString(GameData::SAVE_KEY).value())["VipGems"], 500)
        << "the backup outlives the first flush";
}

TEST_F(GameDataTest, DatesBeyondTheClockAreClampedToItsEnds) {
    // The second date lies even further out than it looks: with its offset of -12:00 it is already
    // in the year 10000 in UTC.
    for (const char* date : {"0001-01-01T00:00:00Z", "9999-12-31T23:59:59.9999999-12:00"}) {
        SCOPED_TRACE(date);
        Store(fmt::format(R"({{"VipGems":4321,"LastActivity":"{}"}})", date));
        GameData& data = Reload();
        EXPECT_EQ(data.VipGems, 4321);
        const int year = static_cast<int>(
            std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(data.LastActivity)).year());
        // The first character tells the two dates apart: the one starting with 0 belongs to the
        // lower end.
        EXPECT_EQ(year, date[0] == '0' ? 1678 : 2262);
    }
}

TEST_F(GameDataTest, EveryMemberAtItsExtremesIsWrittenSoItReadsBack) {
    GameData& data = GameData::Instance();
    const int low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    const float big = std::numeric_limits<float>::max(), tiny = std::numeric_limits<float>::denorm_min();
    data.GamesInSession = low;
    data.VipGems = high;
    data.progressLvl = high;
    data.Played = low;
    data.LastActivity = game::TimePoint::max();
    data.calculatedOnLevelInt = high;
    data.currentLevelReward = low;
    data.OfflineLVL = low;
    data.MaxReward = high;
    data.allTimePlayedSessions = high;
    // A record whose type has no name in the enumeration has to be written and read as a plain
    // number.
    data.bottlesStates.push_back({static_cast<EPlayerType>(high), true, low});
    // Quotes, a backslash, control characters and multi-byte UTF-8 must all come back exactly as
    // they were.
    data.ABTestName = "\"quoted\"\\\n\t\x01 \xc3\xa9\xf0\x9f\x8d\xbe";
    // These two bytes never occur in valid UTF-8, so JSON cannot hold the text exactly. It is
    // therefore not compared after loading; it only must not stop the save or cause a warning on
    // reading.
    data.ABTestGroup = "invalid \xff\xfe text";
    data.SECOND_CHANCE_PROBABILITY = -big;
    data.REWARDED_PROBABLILITY = tiny;
    data.DOUBLE_FUN_PROBABILITY = big;
    data.coinsOnThisLvl = low;
    data.roomsProgress = {{RoomType::Bethroom, high}, {static_cast<RoomType>(low), low}};
    data.SetCurrentPlayer(static_cast<EPlayerType>(low));
    // A copy, because the state this reference belongs to is replaced by the reload.
    const std::string name = data.ABTestName;

    for (game::TimePoint extreme : {game::TimePoint::max(), game::TimePoint::min()}) {
        // Asks for the instance again, since the first round's reload has replaced the one above.
        GameData::Instance().LastActivity = extreme;
        GameData::Instance().Save();
        game::test::LogRecorder log;
        GameData& reloaded = Reload();
        const auto complaints = log.Find(engine::LogLevel::Warning, {});
        // The message is only evaluated when the check fails, so front is not called on an empty
        // list.
        EXPECT_TRUE(complaints.empty()) << complaints.front();
        EXPECT_EQ(reloaded.VipGems, high);
        EXPECT_EQ(reloaded.GamesInSession, low);
        EXPECT_EQ(reloaded.ProgressLvl(), high);
        EXPECT_EQ(reloaded.SECOND_CHANCE_PROBABILITY, -big);
        EXPECT_EQ(reloaded.REWARDED_PROBABLILITY, tiny);
        EXPECT_EQ(reloaded.DOUBLE_FUN_PROBABILITY, big);
        EXPECT_EQ(reloaded.ABTestName, name);
        EXPECT_EQ(reloaded.roomsProgress.size(), 2u);
        EXPECT_EQ(reloaded.CurrentPlayer(), static_cast<EPlayerType>(low));
        // What was read writes the same document again.
        const std::string first = StoredText();
        reloaded.Save();
        // The dates are not compared as values; an equal text after a second save shows that they
        // settle at once and do not drift with every start.
        EXPECT_EQ(StoredText(), first);
    }
}

TEST_F(GameDataTest, ValuesNoDocumentCanHoldAreWrittenAsTheirDefaults) {
    GameData& data = GameData::Instance();
    data.AddCurrency(4321);
    data.SetProgressLvl(20);
    // JSON has no infinity and no NaN, so these three have to be replaced before the text is made,
    // or the whole document could be lost over one float.
    data.REWARDED_PROBABLILITY = std::numeric_limits<float>::infinity();
    data.SECOND_CHANCE_PROBABILITY = -std::numeric_limits<float>::infinity();
    data.DOUBLE_FUN_PROBABILITY = std::numeric_limits<float>::quiet_NaN();
    game::test::LogRecorder log;
    data.Save();
    for (const char* member :
         {"REWARDED_PROBABLILITY", "SECOND_CHANCE_PROBABILITY", "DOUBLE_FUN_PROBABILITY"})
        EXPECT_EQ(log.Find(engine::LogLevel::Error, {member}).size(), 1u) << member;

    GameData& reloaded = Reload();
    // The gems and the level are there to show that the rest of the document is saved as usual.
    EXPECT_EQ(reloaded.VipGems, 4321);
    EXPECT_EQ(reloaded.ProgressLvl(), 20);
    EXPECT_FLOAT_EQ(reloaded.REWARDED_PROBABLILITY, 0.3f);
    EXPECT_FLOAT_EQ(reloaded.SECOND_CHANCE_PROBABILITY, 1.0f);
    EXPECT_FLOAT_EQ(reloaded.DOUBLE_FUN_PROBABILITY, 0.5f);
}

TEST_F(GameDataTest, ADamagedDocumentIsReplacedByTheBackupsAndTheBackupOutlivesTheRun) {
    // On disk: the backup file holds a good state, the main file a damaged one.
    GameData& played = GameData::Instance();
    played.SetProgressLvl(20);
    played.AddCurrency(4321);
    // Puts the good state into the main file; the flush after the damaged text moves it on to the
    // backup.
    ASSERT_TRUE(prefs->Flush());
    Store("{\"VipGems\":");
    ASSERT_TRUE(prefs->Flush());
    // Without this the good state would still be in memory, and the files would not be tested.
    GameData::ResetForTests();

    // Flushes twice, because the second flush is the one that replaces the backup. If the mended
    // state had not been saved at the start, the damaged text would reach the backup then. An
    // ASSERT in here leaves only the lambda.
    const auto run = [&] {  // a start, a level's save and the save at exit
        prefs = engine::Prefs::Open(dir.Path());
        engine::Prefs::SetGlobal(prefs.get());
        GameData& data = Reload();
        EXPECT_EQ(data.ProgressLvl(), 20);
        EXPECT_EQ(data.VipGems, 4321);
        ASSERT_TRUE(prefs->Flush());
        data.Save();
        ASSERT_TRUE(prefs->Flush());
    };
    game::test::LogRecorder log;
    run();
    EXPECT_EQ(log.Find(engine::LogLevel::Error, {GameData::SAVE_KEY, "backup"}).size(), 1u);
    const std::optional<std::string> backup = prefs->BackupString(GameData::SAVE_KEY);
    ASSERT_TRUE(backup);
    EXPECT_EQ(OrderedJson::parse(*backup)["VipGems"], 4321);
    // Starts once more from what the first run left on disk, which must give the same level and
    // gems.
    run();
}

TEST_F(GameDataTest, TheFirstFlushAfterADamagedDocumentKeepsTheBackup) {
    // Nothing good to restore in the backup's document either: the backup file still survives
    // the first flush, so that it can be looked at by hand.
    Store("{\"VipGems\":1,");
    ASSERT_TRUE(prefs->Flush());
    Store("[damaged");
    ASSERT_TRUE(prefs->Flush());
    prefs = engine::Prefs::Open(dir.Path());
    engine::Prefs::SetGlobal(prefs.get());
    Reload();
    ASSERT_TRUE(prefs->Flush());
    // Without the protection the backup would now be "[damaged", the text that was in the main
    // file before this flush.
    EXPECT_EQ(prefs->BackupString(GameData::SAVE_KEY), "{\"VipGems\":1,");
}

TEST_F(GameDataTest, EveryStartNamesTheDocumentsSetAside) {
    const std::string prefix = std::string(GameData::SAVE_KEY) + GameData::UNREADABLE_SUFFIX;
    prefs->SetString(prefix + "20261201T100000.000Z", "{");
    prefs->SetString(prefix + "20261202T100000.000Z", "[");
    // Shares the beginning of the name but not the suffix, so it must not be reported: two lines
    // are expected, not three.
    prefs->SetString(std::string(GameData::SAVE_KEY) + ".other", "{");
    game::test::LogRecorder log;
    GameData::Instance();
    const auto lines = log.Find(engine::LogLevel::Warning, {prefix});
    ASSERT_EQ(lines.size(), 2u);
    // The time in the key sorts as text, so the older document is named first.
    EXPECT_NE(lines[0].find(prefix + "20261201T100000.000Z"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(prefix + "20261202T100000.000Z"), std::string::npos) << lines[1];
}

TEST_F(GameDataTest, ASetAsideDocumentIsPutBackAndTheOneInPlayKeptAside) {
    const std::string key =
        std::string(GameData::SAVE_KEY) + GameData::UNREADABLE_SUFFIX + "20261201T100000.000Z";
    prefs->SetString(key, R"({"VipGems":4321,"progressLvl":20})");
    Store(R"({"VipGems":5})");
    // An empty result means success; otherwise it is a message saying why nothing was done.
    EXPECT_NE(GameData::RestoreSetAside(*prefs, "NoSuchKey"), "");
    // Works on the store alone, so the change shows only after the Reload below.
    EXPECT_EQ(GameData::RestoreSetAside(*prefs, key), "");
    EXPECT_FALSE(prefs->HasKey(key));
    GameData& data = Reload();
    EXPECT_EQ(data.VipGems, 4321);
    EXPECT_EQ(data.ProgressLvl(), 20);
    const auto aside = prefs->KeysStartingWith(std::string(GameData::SAVE_KEY) + GameData::UNREADABLE_SUFFIX);
    // The restored document's key is gone and the replaced one has been given a key, so there is
    // again exactly one.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(prefs->GetString(aside[0]), R"({"VipGems":5})");

    prefs->SetString(key, "{still broken");
    // A document that still cannot be read is refused and keeps its key, so the attempt loses
    // nothing.
    EXPECT_NE(GameData::RestoreSetAside(*prefs, key).find("cannot be read"), std::string::npos);
    EXPECT_TRUE(prefs->HasKey(key));
}

TEST_F(GameDataTest, EmptyDocumentGivesAFreshStateWithoutKeepingAnything) {
    // Both texts stand for having no document, which is not an error: no error line is expected,
    // unlike for broken JSON.
    for (const char* text : {"", "null"}) {
        SCOPED_TRACE(text);
        Store(text);
        game::test::LogRecorder log;
        GameData& data = Reload();
        EXPECT_EQ(data.bottlesStates.size(), 27u);
        EXPECT_TRUE(data.VibroEnabled());
        // Saved before vibration was switched on; the next save keeps it.
        EXPECT_EQ(Stored()["VibroEnabled"], false);
        EXPECT_TRUE(log.Find(engine::LogLevel::Error, {}).empty());
    }
}

TEST_F(GameDataTest, RatingFlagsLoadAsStoredButAlwaysReadAndSaveTrue) {
    Store(R"({"Rated":false,"RateShowed":false})");
    GameData& data = Reload();
    // The fields hold what the document said, while the getter and the saved text ignore them and
    // give true.
    EXPECT_FALSE(data.rated);
    EXPECT_FALSE(data.rateShowed);
    EXPECT_TRUE(data.Rated());
    data.Save();
    EXPECT_EQ(Stored()["Rated"], true);
    EXPECT_EQ(Stored()["RateShowed"], true);
}

TEST_F(GameDataTest, PropertiesRaiseAfterStoringChangedOrNot) {
    GameData& data = GameData::Instance();
    std::vector<std::string> seen;
    data.OnSoundStateChanged.Add([&] { seen.push_back(data.SoundEnabled() ? "sound on" : "sound off"); });
    data.OnVipModeChanged.Add([&](bool v) {
        // The exclamation mark appears if the getter does not yet give the announced value, which
        // would mean the event came before the value was stored.
        seen.push_back(std::string(v ? "vip on" : "vip off") + (data.VipEnabled() == v ? "" : "!"));
    });
    data.OnCurrentPlayerChanged.Add(
        [&] { seen.push_back("player " + std::to_string(int(data.CurrentPlayer()))); });
    // Sound is on already, and the event is still expected: listeners cannot take a call as proof
    // of a change.
    data.SetSoundEnabled(true);
    data.SetSoundEnabled(false);
    data.SetVipEnabled(true);
    data.SetVipEnabled(true);
    data.SetCurrentPlayer(EPlayerType::Bottle5);
    EXPECT_EQ(seen, (std::vector<std::string>{"sound on", "sound off", "vip on", "vip on", "player 5"}));
}

TEST_F(GameDataTest, RecordOperationsWithAndWithoutARecord) {
    GameData& data = GameData::Instance();
    data.GetPlayerStateData(EPlayerType::Bottle4)->adsShowed = 1;
    EXPECT_EQ(data.AddShowedAdsOlayer(EPlayerType::Bottle4), 2);

    // Removes two records that loading would have filled in, to reach the branches for a type
    // without one.
    std::erase_if(data.bottlesStates, [](const PlayerStateData& r) {
        return r.PlayerType == EPlayerType::Bottle9 || r.PlayerType == EPlayerType::BottlePremium2;
    });
    // Without a record there is nothing to count, so the result is 0 and not 1.
    EXPECT_EQ(data.AddShowedAdsOlayer(EPlayerType::Bottle9), 0);
    EXPECT_FALSE(data.IsPlayerUnlocked(EPlayerType::Bottle9));
    data.SetPlayerLockStatus(EPlayerType::Bottle9, false);
    // Setting the status of a type without a record appends one. For a premium bottle it is
    // unlocked although false was passed, while Bottle9 stays locked.
    data.SetPlayerLockStatus(EPlayerType::BottlePremium2, false);
    EXPECT_EQ(data.bottlesStates.back(), (PlayerStateData{EPlayerType::BottlePremium2, true, 0}));
    EXPECT_FALSE(data.IsPlayerUnlocked(EPlayerType::Bottle9));
    data.SetPlayerLockStatus(EPlayerType::Bottle9, true);
    EXPECT_TRUE(data.IsPlayerUnlocked(EPlayerType::Bottle9));
}

TEST(GameDataDocumentTest, FloatsWithAnExponentGainAFraction) {
    // A number with an exponent but no fraction gains ".0", as in 1e-05 to 1.0e-05. One that has a
    // fraction, or has no exponent, stays. So do keys and strings that look like numbers, and the
    // escaped quote checks that a string is not taken to end too early.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"a":1e-05,"b":2E+20})", R"({"a":1.0e-05,"b":2.0E+20})"},
        {R"({"a":1.5e-07,"b":-3e5,"c":12})", R"({"a":1.5e-07,"b":-3.0e5,"c":12})"},
        {R"({"1e5":"x\"1e5","b":[1e3,0.5]})", R"({"1e5":"x\"1e5","b":[1.0e3,0.5]})"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(GameDataDocument::WithFractions(in), out);
}

}  // namespace
