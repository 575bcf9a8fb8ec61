/*
 * Checks the skin catalogue from three sides: the shipped data against the rules the shop relies
 * on, the parser against small JSON catalogues built here, and the unlock query against stored
 * player state. Entry and Catalog assemble that JSON, so most cases spell out only what they
 * change. Parsing returns a value together with a list of errors, and a bad entry is dropped while
 * good ones stay, so the tests read both. The unlock test also needs global preferences and game
 * data, which its fixture sets up and resets.
 */
#include "engine/core/Template.h"
#include "engine/prefs/Prefs.h"
#include "game/data/GameData.h"
#include "game/data/PlayersSettings.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

using game::EPlayerGroupType;
using game::EPlayerType;
using game::PlayerData;
using game::PlayersSettings;
using game::NSGameData::GameData;

namespace {

// An entry with a valid model; extra is spliced into the entry's members.
std::string Entry(const char* type, const char* group, const std::string& extra = "") {
    // The extra text lands directly before "model", so it must be empty or end with its own comma,
    // as "price": 5, does. The profile starts and ends at x = 0 and its heights never fall, which
    // keeps the model from adding errors of its own.
    return std::string(R"({"PlayerType": ")") + type + R"(", "groupType": ")" + group + R"(", )" + extra +
           R"("model": {"profile": [[0, 0], [0.2, 0], [0.2, 0.7], [0.08, 0.8], [0, 0.8]], "bodyColor": "#336699"}})";
}

// Places finished JSON objects unaltered and in order, so a position in the vector is the index an
// error message shows. An empty vector gives an empty list.
std::string Catalog(const std::vector<std::string>& bottles, const std::vector<std::string>& premium) {
    auto join = [](const std::vector<std::string>& items) {
        std::string out;
        for (const auto& i : items) out += (out.empty() ? "" : ",") + i;
        return out;
    };
    return R"({"bottleList": [)" + join(bottles) + R"(], "premiumBottleList": [)" + join(premium) + "]}";
}

TEST(PlayersSettingsTest, ShippedCatalogHoldsEverySkinOnceAsTheShopNeedsThem) {
    const PlayersSettings::LoadResult loaded = PlayersSettings::LoadFrom(engine::TemplateLibrary());
    // ADD_FAILURE does not stop the test, so one run reports all load errors, not just the first.
    for (const std::string& e : loaded.errors) ADD_FAILURE() << e;
    const PlayersSettings& catalog = loaded.value;

    std::map<EPlayerType, int> count;
    for (const PlayerData& e : catalog.bottleList) ++count[e.PlayerType];
    for (const PlayerData& e : catalog.premiumBottleList) ++count[e.PlayerType];
    // Indexing the map yields 0 for a type that was never counted, so a missing skin fails here
    // just as one listed twice, or once in each list, does.
    for (const auto& [name, type] : game::PLAYER_TYPES.entries) EXPECT_EQ(count[type], 1) << name;

    EXPECT_GE(std::count_if(catalog.bottleList.begin(), catalog.bottleList.end(),
                            [](const PlayerData& e) { return e.groupType == EPlayerGroupType::ForCurrency; }),
              18);
    EXPECT_TRUE(std::any_of(catalog.bottleList.begin(), catalog.bottleList.end(),
                            [](const PlayerData& e) { return e.groupType == EPlayerGroupType::ForAds; }));
    EXPECT_EQ(std::count_if(catalog.bottleList.begin(), catalog.bottleList.end(),
                            [](const PlayerData& e) { return e.isInstagram; }),
              1);
    for (const PlayerData& e : catalog.bottleList) {
        EXPECT_FALSE(game::IsPremiumPlayerType(e.PlayerType)) << e.model.name;
        EXPECT_NE(e.groupType, EPlayerGroupType::Premium) << e.model.name;
        EXPECT_NE(e.groupType, EPlayerGroupType::Unknown) << e.model.name;
    }
    for (const PlayerData& e : catalog.premiumBottleList) {
        EXPECT_EQ(e.groupType, EPlayerGroupType::Premium) << e.model.name;
        EXPECT_TRUE(e.model.finish == game::EBottleFinish::Metal ||
                    e.model.finish == game::EBottleFinish::Glow)
            << e.model.name << ": premium skins stand out";
    }
    // 27 designs of their own: no two share a name, a shape or a colour scheme.
    std::set<std::string> names;
    std::set<std::vector<float>> shapes, schemes;
    for (const auto* list : {&catalog.bottleList, &catalog.premiumBottleList})
        for (const PlayerData& e : *list) {
            const game::BottleModel& m = e.model;
            // The segment count followed by the flattened x, y pairs makes one comparable key.
            // Floats compare exactly, so any difference in a point counts as another shape.
            std::vector<float> shape{float(m.segments)};
            for (const glm::vec2& p : m.profile) shape.insert(shape.end(), {p.x, p.y});
            names.insert(m.name);
            shapes.insert(shape);
            // The key holds six channels: all of the body colour, red and green of the label, and
            // red of the cap. Skins that differ only in another channel count as the same scheme.
            schemes.insert(
                {m.bodyColor.r, m.bodyColor.g, m.bodyColor.b, m.labelColor.r, m.labelColor.g, m.capColor.r});
            EXPECT_GT(m.TotalHeight(), 0.7f) << m.name;
            EXPECT_LT(m.TotalHeight(), 1.1f) << m.name;
        }
    EXPECT_EQ(names.size(), 27u);
    EXPECT_EQ(shapes.size(), 27u);
    EXPECT_EQ(schemes.size(), 27u);
}

TEST(PlayersSettingsTest, GetPlayerDataLooksInTheBottleListThenThePremiumList) {
    const auto loaded = PlayersSettings::Parse(
        Catalog({Entry("Bottle1", "ForCurrency"), Entry("BottlePremium1", "ForAds")},
                {Entry("BottlePremium2", "Premium"), Entry("BottlePremium3", "Premium")}),
        "test");
    ASSERT_TRUE(loaded.Ok()) << loaded.errors.front();
    const PlayersSettings& catalog = loaded.value;
    // Comparing addresses shows that the result points into the catalogue's own lists, so it is
    // valid only while that catalogue lives. BottlePremium1 sits in bottleList here and is still
    // found, so its name does not decide where the lookup searches.
    EXPECT_EQ(catalog.GetPlayerData(EPlayerType::Bottle1), &catalog.bottleList[0]);
    EXPECT_EQ(catalog.GetPlayerData(EPlayerType::BottlePremium1), &catalog.bottleList[1]);
    EXPECT_EQ(catalog.GetPlayerData(EPlayerType::BottlePremium2), &catalog.premiumBottleList[0]);
    EXPECT_EQ(catalog.GetPlayerData(EPlayerType::Bottle5), nullptr);
}

TEST(PlayersSettingsTest, MalformedEntriesAreNamedAndLeftOut) {
    struct Case {
        std::string entry;
        const char* fragment;
    };
    // Each entry breaks one rule and is parsed at index 1, behind a good Bottle1; that is why
    // repeating Bottle1 is an error. Profile points count from 0: in the falling profile, point 2
    // has height 0.4 after 0.5 at point 1. The label band ends at 0.9, above a bottle only 0.6
    // high.
    const Case cases[] = {
        {Entry("Bottle99", "ForCurrency"), "bottleList[1] (Bottle99): PlayerType: unknown value 'Bottle99'"},
        {Entry("Bottle2", "ForCoins"), "bottleList[1] (Bottle2): groupType: unknown value 'ForCoins'"},
        {Entry("Bottle2", "ForAds", R"("isInstagram": "yes", )"), "isInstagram: expected true or false"},
        {Entry("Bottle2", "ForAds", R"("price": 5, )"), "bottleList[1] (Bottle2): price: unknown member"},
        {Entry("Bottle1", "ForAds"), "bottleList[1] (Bottle1): PlayerType: listed before"},
        {R"({"PlayerType": "Bottle2", "groupType": "ForAds"})", "bottleList[1] (Bottle2): model: missing"},
        {R"({"PlayerType": "Bottle2", "groupType": "ForAds", "model": {"profile": [[0, 0], [0.2, 0], [0, 0.8]],)"
         R"( "bodyColor": "#fff"}})",
         "model: bodyColor: expected a colour"},
        {R"({"PlayerType": "Bottle2", "groupType": "ForAds", "model": {"profile": [[0, 0], [0.2, 0], [0.2, 0.8]],)"
         R"( "bodyColor": "#ffffff"}})",
         "model: profile: must start and end on the axis"},
        {R"({"PlayerType": "Bottle2", "groupType": "ForAds", "model": {"profile": [[0, 0], [0.2, 0.5], [0, 0.4]],)"
         R"( "bodyColor": "#ffffff"}})",
         "model: profile: point 2: height 0.4 is below"},
        {R"({"PlayerType": "Bottle2", "groupType": "ForAds", "model": {"profile": [[0, 0], [0.2, 0.5], [0, 0.6]],)"
         R"( "bodyColor": "#ffffff", "labelBand": [0.5, 0.9]}})",
         "model: labelBand: [0.5, 0.9] is not a band"},
        {R"({"PlayerType": "Bottle2", "groupType": "ForAds", "model": {"profile": [[0, 0], [0.2, 0.5], [0, 0.6]],)"
         R"( "bodyColor": "#ffffff", "outlineColor": "dark"}})",
         "model: outlineColor: expected a colour"},
    };
    for (const Case& c : cases) {
        const auto loaded =
            PlayersSettings::Parse(Catalog({Entry("Bottle1", "ForCurrency"), c.entry}, {}), "cat.json");
        // Exactly one error means that a fault is reported once and sets off no follow-up
        // messages. The assertion also guards the errors[0] reads below.
        ASSERT_EQ(loaded.errors.size(), 1u) << c.entry;
        // Calling rfind with position 0 can match only at the start, so this is a prefix test for
        // the source name.
        EXPECT_EQ(loaded.errors[0].rfind("cat.json: ", 0), 0u) << loaded.errors[0];
        EXPECT_NE(loaded.errors[0].find(c.fragment), std::string::npos) << loaded.errors[0];
        ASSERT_EQ(loaded.value.bottleList.size(), 1u) << "the good entry stays";
        EXPECT_EQ(loaded.value.bottleList[0].PlayerType, EPlayerType::Bottle1);
    }
    // Valid JSON whose root is not an object has to fail as well as text that breaks off.
    EXPECT_FALSE(PlayersSettings::Parse("[]", "cat.json").Ok());
    EXPECT_FALSE(PlayersSettings::Parse("{\"bottleList\": [", "cat.json").Ok());
    // A number beyond a double is the JSON reader's range error, not a syntax error.
    const auto huge = PlayersSettings::Parse(R"({"bottleList": [1e400]})", "cat.json");
    ASSERT_EQ(huge.errors.size(), 1u);
    EXPECT_NE(huge.errors[0].find("cat.json: not valid JSON"), std::string::npos) << huge.errors[0];
}

// Gives each test its own preferences in a scratch directory, so lock states saved by one test
// cannot reach the next.
class PaidPlayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefs = engine::Prefs::Open(dir.Path());
        // The preferences become global before the game data is reset, so the data starts over
        // with the scratch store in place.
        engine::Prefs::SetGlobal(prefs.get());
        GameData::ResetForTests();
    }
    void TearDown() override {
        // Runs in the reverse order of SetUp: the game data is reset while the store is still
        // global, and the global pointer is cleared before prefs is destroyed.
        GameData::ResetForTests();
        engine::Prefs::SetGlobal(nullptr);
    }
    // Declared before prefs and therefore destroyed after it, so the directory outlasts the store
    // opened in it.
    game::test::ScratchDir dir;
    std::unique_ptr<engine::Prefs> prefs;
};

TEST_F(PaidPlayersTest, AllPaidUnlockedFollowsOnlyTheCoinSkinsOfTheBottleList) {
    const auto loaded = PlayersSettings::Parse(
        Catalog(
            {Entry("Bottle1", "ForCurrency"), Entry("Bottle2", "ForAds"), Entry("Bottle3", "ForCurrency")},
            {Entry("BottlePremium1", "Premium")}),
        "test");
    ASSERT_TRUE(loaded.Ok());
    const PlayersSettings& catalog = loaded.value;
    GameData& data = GameData::Instance();

    EXPECT_FALSE(catalog.IsAllPaidPlayerUnlocked());
    // Passing true unlocks the skin. Bottle1 alone is not enough, because Bottle3 is also sold for
    // coins.
    data.SetPlayerLockStatus(EPlayerType::Bottle1, true);
    EXPECT_FALSE(catalog.IsAllPaidPlayerUnlocked());
    data.SetPlayerLockStatus(EPlayerType::Bottle3, true);
    EXPECT_TRUE(catalog.IsAllPaidPlayerUnlocked()) << "the video skin stays locked";
    // Locking a skin again turns the answer back, so it follows the current state and is not
    // remembered once true.
    data.SetPlayerLockStatus(EPlayerType::Bottle1, false);
    EXPECT_FALSE(catalog.IsAllPaidPlayerUnlocked());

    // With no coin skins there is nothing left to unlock, so the answer is true even though
    // Bottle2 was never unlocked.
    const auto noCoinSkins = PlayersSettings::Parse(Catalog({Entry("Bottle2", "ForAds")}, {}), "test");
    EXPECT_TRUE(noCoinSkins.value.IsAllPaidPlayerUnlocked());
}

}  // namespace
