// The debug panel's options: the level entries, the bottles, the switches they stand for, the ad
// service's debugger and how the panel lists them.

#include "engine/ui/DebugOptions.h"
#include "game/core/StateGameManager.h"
#include "game/props/dressing/RoomColorizer.h"
#include "game/ui/debug/MediationDebugger.h"
#include "game/ui/debug/SROptions.h"
#include "levels/LevelFixture.h"
#include "platform/ads/HouseAdNetwork.h"

namespace game::test {
namespace {

// Calls the debug options directly or through a panel and checks their effects on saved player
// data, the running level, static switches and the ad debugger. Each test starts from a built
// level that has run two frames. Tests that care about persistence drop the game data held in
// memory and read it again from the store. The options, the debugger and the ad network are
// reached through static accessors, so tear-down resets the debugger and the network before the
// level goes away.
class SROptionsTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Build();
        Frames(2);
    }
    void TearDown() override {
        // A network left started would let the debugger open at once, and the test that expects it
        // to stay closed would then depend on the order of the tests.
        MediationDebugger::Get().ResetForTests();
        platform::ads::HouseAdNetwork::Get().ResetForTests();
        LevelFixture::TearDown();
    }
    SROptions& Options() { return SROptions::Current(); }
};

// From level 12, CurrentLevel ends at 13 whether 7 or 400 is entered, while MoveToLevel takes the
// entered value, 7 or 0, as it is.
TEST_F(SROptionsTest, CurrentLevelGoesOneUpWhateverIsEnteredAndMoveToLevelGoesToTheValue) {
    const struct {
        bool current;
        int entered, expected;
    } cases[] = {{true, 7, 13}, {false, 7, 7}, {true, 400, 13}, {false, 0, 0}};
    for (const auto& c : cases) {
        // Each case starts again from level 12 with the lava flag set and the bottle far along the
        // level, so that the effects of a restart can be seen.
        Data().SetProgressLvl(12);
        BonusLevels::LavaPlaced = true;
        bottle->transform().SetPosition({30, 5, 0});
        if (c.current)
            Options().SetCurrentLevel(c.entered);
        else
            Options().SetMoveToLevel(c.entered);
        EXPECT_EQ(Data().ProgressLvl(), c.expected)
            << (c.current ? "CurrentLevel " : "MoveToLevel ") << c.entered;
        // Both entries read back the same progress, whichever of them was used to change it.
        EXPECT_EQ(Options().CurrentLevel(), c.expected);
        EXPECT_EQ(Options().MoveToLevel(), c.expected);
        EXPECT_FALSE(BonusLevels::LavaPlaced);
        EXPECT_LT(bottle->transform().Position().x, 10.0f) << "play restarts at the level's start";
        NSGameData::GameData::ResetForTests();  // read back from the store: it was saved
        EXPECT_EQ(Data().ProgressLvl(), c.expected);
    }
}

// At level 0 there is nothing to step back to, so the progress stays at 0 and the bottle's return
// from x = 30 is the proof of the restart.
TEST_F(SROptionsTest, PreviousLevelAtTheFirstStaysThereAndStillRestarts) {
    ASSERT_EQ(Data().ProgressLvl(), 0);
    bottle->transform().SetPosition({30, 5, 0});
    Options().GoToPrevLevel();
    EXPECT_EQ(Data().ProgressLvl(), 0);
    EXPECT_LT(bottle->transform().Position().x, 10.0f);
    // Set only now, so that its clearing can be credited to the step to the next level, which
    // moves the progress from 0 to 1.
    BonusLevels::LavaPlaced = true;
    Options().GoToNextLevel();
    EXPECT_EQ(Data().ProgressLvl(), 1);
    EXPECT_FALSE(BonusLevels::LavaPlaced);
}

TEST_F(SROptionsTest, LockBottlesLocksEveryBottleTheOneInUseIncluded) {
    // Unlocking first gives the lock something to change; bottles that were locked from the start
    // would prove nothing.
    Options().UnlockBottles();
    for (auto& s : Data().bottlesStates) EXPECT_TRUE(s.isUnlocked);
    Options().LockBottles();
    for (auto& s : Data().bottlesStates) EXPECT_FALSE(s.isUnlocked) << int(s.PlayerType);
    // Read before the reset, so the check after reloading asks about the bottle that was in use
    // when the lock was applied.
    const EPlayerType inUse = Data().CurrentPlayer();
    NSGameData::GameData::ResetForTests();  // saved: the bottle in use reads back locked
    EXPECT_FALSE(Data().IsPlayerUnlocked(inUse));
}

TEST_F(SROptionsTest, TheMediationDebuggerOpensOnlyOnceTheAdServiceHasStarted) {
    auto& network = platform::ads::HouseAdNetwork::Get();
    // The network has not started yet, so this request must leave the debugger closed. The same
    // call after the start opens it.
    Options().ShowMediationDebugger();
    EXPECT_FALSE(MediationDebugger::Get().IsOpen());
    network.MarkInitializedForTests();
    Options().ShowMediationDebugger();
    ASSERT_TRUE(MediationDebugger::Get().IsOpen());
    // Raised while the debugger is open, so that the event turns up in its list of callbacks
    // together with the unit's name.
    network.MakeRewardedReadyForTests("unit-a");
    EXPECT_NE(MediationDebugger::Get().LastCallbacks().find("RewardedLoaded unit-a"), std::string::npos);
    EXPECT_NE(MediationDebugger::Get().State().find("initialised"), std::string::npos);
}

// Compares names as ordered lists, so a moved, missing or additional entry fails just as a renamed
// one does.
TEST_F(SROptionsTest, ThePanelListsTheEntriesByCategoryInTheirOrderWithTheirRanges) {
    engine::ui::DebugOptions panel;
    Options().AddTo(panel);
    const auto listed = panel.Categories();
    std::vector<std::string> categories;
    for (const auto& c : listed) categories.push_back(c.name);
    EXPECT_EQ(categories,
              (std::vector<std::string>{"Utilities", "AB Group", platform::ads::HouseAdNetwork::NETWORK_NAME,
                                        "Debug", "Marketing Build"}));
    // The first category is Utilities by the check above. Its entries are not sorted by name:
    // UnlockBottles stands before LockBottles.
    std::vector<std::string> utilities;
    for (const auto* e : listed[0].entries) utilities.push_back(e->name);
    EXPECT_EQ(utilities, (std::vector<std::string>{"ShowGdprScreen", "UnlockBottles", "LockBottles",
                                                   "Add1000Gems", "Add250Gems", "GoToNextLevel",
                                                   "GoToPrevLevel", "RatedAllToFalse", "GetRoomProgress",
                                                   "CurrentRoomType", "CurrentLevel", "MoveToLevel"}));
    const auto* current = panel.Find("CurrentLevel");
    // The pointer is tested before the range is read, so a missing entry ends the test instead of
    // being dereferenced.
    ASSERT_TRUE(current && current->hasRange);
    EXPECT_EQ(current->min, 0);
    EXPECT_EQ(current->max, 500);
    // MoveToLevel carries no range, although it changes the same progress as the entry limited to
    // 0 to 500.
    EXPECT_FALSE(panel.Find("MoveToLevel")->hasRange);
    EXPECT_TRUE(panel.Find("GetRoomProgress")->IsReadOnly());
    EXPECT_TRUE(panel.Find("CurrentRoomType")->IsReadOnly());
    // The progress changes after the entries were added, and the text is asked for without adding
    // them again. Level 27 falls in the kitchen.
    Data().SetProgressLvl(27);
    EXPECT_EQ(panel.ValueText("CurrentRoomType"), "Kitchen");
}

// Holds the address of each static flag, so a value set by name through the panel can be checked
// directly at its target.
TEST_F(SROptionsTest, TheDebugSwitchesSetWhatTheyStandFor) {
    engine::ui::DebugOptions panel;
    Options().AddTo(panel);
    const struct {
        const char* entry;
        bool* flag;
    } cases[] = {{"Lava", &BonusLevels::overrideLava},
                 {"ChromaKey", &RoomColorizer::ChromaKey},
                 {"ChromaFloor", &RoomColorizer::ChromaFloor},
                 {"ChromaWall", &RoomColorizer::ChromaWall},
                 {"AroundColor", &RoomColorizer::_aroundColor}};
    for (const auto& c : cases) {
        // Turning a switch on and then off shows that both values get through, and leaves these
        // flags off when the loop ends.
        for (bool on : {true, false}) {
            ASSERT_TRUE(panel.SetBool(c.entry, on)) << c.entry;
            EXPECT_EQ(*c.flag, on) << c.entry;
            EXPECT_EQ(panel.GetBool(c.entry), on) << c.entry;
        }
    }
    // Checked apart from the table because the log's state is read through a function and not
    // through the address of a flag.
    ASSERT_TRUE(panel.SetBool("LogEnabled", true));
    EXPECT_TRUE(engine::Log::IsEnabled());
    ASSERT_TRUE(panel.SetBool("LogEnabled", false));
    EXPECT_FALSE(engine::Log::IsEnabled());
}

TEST_F(SROptionsTest, CoinsAndTheRatePromptsFlags) {
    // The balance is compared with its value before the calls, so the test does not depend on how
    // many gems a player starts with: 1000 and 250 add 1250.
    const int before = Data().VipGems;
    Options().Add1000Gems();
    Options().Add250Gems();
    EXPECT_EQ(Data().VipGems, before + 1250);
    // Both flags are raised first, because a reset of flags that were already false would go
    // unnoticed.
    Data().SetRated(true);
    Data().SetRateShowed(true);
    Options().RatedAllToFalse();
    EXPECT_FALSE(Data().rated);
    EXPECT_FALSE(Data().rateShowed);
}

}  // namespace
}  // namespace game::test
