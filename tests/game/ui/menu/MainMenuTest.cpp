// The main menu as shipped: its buttons, the shop badge, the settings panel's taps, heights and
// animation, the VIP mode button and the narrow-screen top bar.

#include "MenuFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/OpenUrl.h"
#include "game/data/GameSettings.h"
#include "game/debug/DebugManager.h"
#include "game/ui/menu/SettingsBack.h"
#include "platform/Deployment.h"

namespace {

using game::EUIType;
using game::StateGameManager;
using game::UIController;

constexpr const char* SHOP = "RootView/Bottom/Shop";
constexpr const char* BADGE = "RootView/Bottom/Shop/Badge";
constexpr const char* MAP = "RootView/Bottom/Map";
constexpr const char* PLAY = "RootView/Bottom/PlayPulse/Play";
// VIP_OFF and VIP_ON are two separate objects, each with a Button of its own, so a test taps the
// face that is showing rather than one button with two looks.
constexpr const char* VIP_OFF = "RootView/Bottom/VipOff";
constexpr const char* VIP_ON = "RootView/Bottom/VipOn";
constexpr const char* GEAR = "RootView/TopPanel/Settings/Gear";
constexpr const char* PANEL = "RootView/TopPanel/Settings/SettingsPanel";
// This path ends in a slash, unlike the others, because a button's name is appended to it
// directly.
constexpr const char* BUTTONS = "RootView/TopPanel/Settings/SettingsPanel/Buttons/";

class MainMenuTest : public game::test::MenuFixture {
protected:
    // The opener and the log flag are static and outlive a test. Openers set in a test capture
    // that test's locals by reference, so one left installed would point at dead variables.
    void TearDown() override {
        engine::OpenUrl::SetOpener({});
        game::DebugManager::logEnabled = false;
        MenuFixture::TearDown();
    }
    // Looked up from `menu` on each call, so it follows the new menu after a test has called Start
    // again.
    game::SettingsBack* Panel() { return Get<game::SettingsBack>(menu, PANEL); }
    engine::GameObject* PanelButton(const std::string& name) { return Find(menu, BUTTONS + name); }
    // This is the animated height: it changes over the frames after a gear tap. ButtonsHeight
    // reads a different rectangle, which already has its final value when the tap returns.
    float BgHeight() { return Get<engine::ui::RectTransform>(menu, std::string(PANEL) + "/Bg")->sizeDelta.y; }
    float ButtonsHeight() {
        return Get<engine::ui::RectTransform>(menu, std::string(PANEL) + "/Buttons")->sizeDelta.y;
    }
    // Reads the object's own flag, not that of its parents, so the result does not depend on
    // whether the menu itself is up.
    bool Shown(const std::string& path) { return Find(menu, path)->activeSelf(); }
    /// Shows the main menu again, as coming back from another screen does.
    void ShowMenuAgain() {
        // Goes through the controller and not the shop button, so the button's handler does not
        // run. Return then takes the shop off the stack and the menu is shown anew.
        UIController::ShowWindow(EUIType::ShopScreen);
        UIController::Return();
    }
};

// Walks one session through the badge's three answers: invited before the first visit, then
// decided by the balance, then off for good once no coin bottle is left.
TEST_F(MainMenuTest, TheShopBadgeInvitesOnFirstStartThenOnlyWhenTheNextBottleIsAffordable) {
    Start();
    EXPECT_TRUE(Shown(BADGE)) << "first start: shop never opened, no coins";
    EXPECT_EQ(Get<engine::ui::Text>(menu, "RootView/TopPanel/Coins/Amount")->text, "0");

    Tap(menu, SHOP);
    EXPECT_EQ(Top(), EUIType::ShopScreen);
    EXPECT_TRUE(Data().ShopVisited);
    // Stored parses the text in the preferences, so this proves the write itself and not just the
    // value in memory.
    EXPECT_EQ(Stored()["ShopVisited"], true) << "saved at once";
    UIController::Return();
    EXPECT_FALSE(Shown(BADGE)) << "visited, and 0 coins buy nothing";

    // The balance is followed while the menu is up: NEXT_BOTTLE_PRICE (1000) with 4 skins unlocked.
    Data().AddCurrency(999);
    // 999 is one coin short of the price of 1000.
    EXPECT_FALSE(Shown(BADGE));
    EXPECT_EQ(Get<engine::ui::Text>(menu, "RootView/TopPanel/Coins/Amount")->text, "999");
    // 999 + 1 = 1000, which equals the price, so the comparison includes equality. The menu is not
    // shown again here: the balance change alone has to refresh the badge.
    Data().AddCurrency(1);
    EXPECT_TRUE(Shown(BADGE));

    // Every coin bottle unlocked: nothing left to buy.
    for (const game::PlayerData& entry : game::PlayersSettings::Shared().bottleList)
        if (entry.groupType == game::EPlayerGroupType::ForCurrency)
            Data().SetPlayerLockStatus(entry.PlayerType, true);
    // The 1000 coins are still there, so the badge can only go out because nothing is left to buy.
    // The unlocks were made in the data, and a new showing makes the menu evaluate them.
    ShowMenuAgain();
    EXPECT_FALSE(Shown(BADGE));
}

TEST_F(MainMenuTest, WithFewerThanTwoSkinsUnlockedTheBadgeComparesTheFirstBottlePrice) {
    Start();
    // Without this the first-start invitation would keep the badge on whatever the balance is.
    Data().ShopVisited = true;
    // Leaves exactly one bottle unlocked, which is below the two from which the higher price
    // applies.
    for (auto& record : Data().bottlesStates)
        record.isUnlocked = record.PlayerType == game::EPlayerType::BottleDefault;
    // One coin below the price and the price itself, to pin the inclusive comparison.
    const std::pair<int, bool> cases[] = {{249, false}, {250, true}};
    for (auto [gems, badge] : cases) {
        Data().VipGems = gems;
        ShowMenuAgain();
        EXPECT_EQ(Shown(BADGE), badge) << gems << " coins against FIRST_BOTTLE_PRICE 250";
    }
}

TEST_F(MainMenuTest, EachButtonDoesItsJobAndWritesItsTraceLine) {
    Start();
    game::DebugManager::logEnabled = true;
    // Recording starts after Start, so the counts of one below cover only the taps made in this
    // test.
    game::test::LogRecorder log;
    std::string opened;
    // Keeps the address and reports success, so the policy tap launches nothing.
    engine::OpenUrl::SetOpener([&](const std::string& url) {
        opened = url;
        return true;
    });
    platform::Deployment::Current().Set(platform::Deployment::PRIVACY_POLICY_URL,
                                        "https://example.org/privacy");

    Tap(menu, MAP);
    EXPECT_EQ(Top(), EUIType::MapScreen);
    EXPECT_FALSE(Data().MapNotification);
    // The tap clears the notification in memory only; the stored document still has the old value,
    // and the notice on the map button follows the one in memory.
    EXPECT_EQ(Stored()["MapNotification"], true) << "not saved here";
    UIController::Return();
    EXPECT_FALSE(Shown("RootView/Bottom/Map/Notice"));

    Data().rateShowed = true;  // the rate button shows for a player who saw the rate screen
    // Setting the flag does not touch the button by itself; showing the menu again applies it.
    ShowMenuAgain();
    ASSERT_TRUE(PanelButton("Rate")->activeSelf());
    // The panel has not been opened here. Tap calls Click on the component directly, so the
    // animation state of the panel does not matter.
    Tap(menu, std::string(BUTTONS) + "Rate");
    EXPECT_EQ(Top(), EUIType::RateUsScreen);
    UIController::Return();

    Tap(menu, std::string(BUTTONS) + "Policy");
    EXPECT_EQ(opened, "https://example.org/privacy");

    Tap(menu, GEAR);
    // No frame runs between the tap and this check, so the flag must be raised within the tap.
    EXPECT_TRUE(Panel()->isTweening);
    Tap(menu, SHOP);
    // Each of these four buttons was tapped once above, so a count of two would mean a handler
    // that runs twice.
    for (const char* line : {"[MainMenuUI::OnBtnMapClick]", "[MainMenuUI::OnBtnRateClick]",
                             "[MainMenuUI::OnBtnSettingsClick]", "[MainMenuUI::OnShopBtnClick]"})
        EXPECT_EQ(log.Find(engine::LogLevel::Log, {line}).size(), 1u) << line;

    UIController::Return();
    Tap(menu, PLAY);
    EXPECT_EQ(session->CurrentState(), StateGameManager::State::GamePlay)
        << "play starts with the first jump";
    EXPECT_FALSE(menu->IsShown());
}

TEST_F(MainMenuTest, SoundAndVibrationTapsFlipTheSavedSwitchAndThePicture) {
    Start();
    // Counts the setter's event, so the test can tell a switch that was really set from a picture
    // that merely changed.
    int soundEvents = 0;
    Data().OnSoundStateChanged.Add([&] { ++soundEvents; });
    auto* soundIcon = Get<engine::ui::Image>(menu, std::string(BUTTONS) + "Sound/Icon");
    EXPECT_EQ(soundIcon->sprite, "sound_on");

    Tap(menu, std::string(BUTTONS) + "Sound");
    EXPECT_FALSE(Data().SoundEnabled());
    EXPECT_EQ(Stored()["SoundEnabled"], false);
    EXPECT_EQ(soundIcon->sprite, "sound_off");
    EXPECT_EQ(soundEvents, 1) << "the audio mutes through the setter's event";

    // The starting value is read, not assumed, so the test checks the flip whatever the default
    // is.
    const bool vibro = Data().VibroEnabled();
    Tap(menu, std::string(BUTTONS) + "Vibration");
    EXPECT_EQ(Data().VibroEnabled(), !vibro);
    EXPECT_EQ(Stored()["VibroEnabled"], !vibro);
    // Still one: the vibration tap must not raise the sound event.
    EXPECT_EQ(soundEvents, 1);

    // A later showing reads the saved switches again.
    Data().SetSoundEnabled(true);
    // The switch was changed in the data and not by a tap, so this showing is what has to bring
    // the picture up to date.
    ShowMenuAgain();
    EXPECT_EQ(soundIcon->sprite, "sound_on");
}

TEST_F(MainMenuTest, TwoTapsWithinTheOpeningTimeOpenThePanelOnce) {
    Start();
    Frames(1);  // the panel's first frame: the vibration button is hidden for good
    EXPECT_FALSE(PanelButton("Vibration")->activeSelf());
    game::SettingsBack* panel = Panel();
    ASSERT_FALSE(panel->IsShow());

    Tap(menu, GEAR);
    Frames(6);        // 0.1 s
    Tap(menu, GEAR);  // ignored: the panel is still opening
    EXPECT_TRUE(panel->isTweening);
    EXPECT_FALSE(panel->IsShow());

    // Background (0.18 s), then sound, vibration and policy 0.05 s apart, 0.15 s each: open at
    // 0.43 s.
    Frames(17);  // 0.38 s
    // Frame 23, about 0.38 s. The hidden vibration button still takes its slot: sound starts at
    // 0.18 s, vibration at 0.23 s and policy at 0.28 s, which ends at 0.28 + 0.15 = 0.43 s.
    EXPECT_FALSE(panel->IsShow()) << "the policy button is still growing";
    EXPECT_TRUE(panel->isTweening);
    Frames(6);  // 0.48 s
    EXPECT_TRUE(panel->IsShow());
    EXPECT_FALSE(panel->isTweening);
    EXPECT_FLOAT_EQ(BgHeight(), 390.0f) << "sound and policy only";
    EXPECT_FLOAT_EQ(PanelButton("Sound")->transform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(PanelButton("Policy")->transform().LocalScale().x, 1.0f);

    // Closing: policy, sound shrink 0.05 s apart; the background follows 0.05 s after the last.
    Tap(menu, GEAR);
    // IsShow turns false as soon as closing begins, so it does not mean that the panel is gone;
    // isTweening tells the two apart.
    EXPECT_FALSE(panel->IsShow());
    EXPECT_TRUE(panel->isTweening);
    // Policy starts shrinking at 0 s, sound at 0.05 s and the background at 0.10 s. Its 0.18 s
    // then end at 0.28 s, between this check and the next one.
    Frames(14);  // 0.23 s
    EXPECT_TRUE(panel->isTweening) << "the background is still folding";
    EXPECT_TRUE(Find(menu, PANEL)->activeSelf());
    Frames(5);  // 0.32 s (done at 0.28 s)
    EXPECT_FALSE(panel->isTweening);
    EXPECT_FALSE(Find(menu, PANEL)->activeSelf()) << "a closed panel is put away";
    EXPECT_FLOAT_EQ(BgHeight(), game::SettingsBack::CLOSED_HEIGHT);
    EXPECT_FLOAT_EQ(PanelButton("Sound")->transform().LocalScale().x, 0.0f);

    Tap(menu, GEAR);  // and opens again from there
    EXPECT_TRUE(Find(menu, PANEL)->activeSelf());
    // Half a second is longer than the 0.43 s that opening takes.
    Seconds(0.5);
    EXPECT_TRUE(panel->IsShow());
}

TEST_F(MainMenuTest, ShowingTheMenuAgainCollapsesThePanelAtOnceEvenMidWay) {
    Start();
    Data().rateShowed = true;
    Tap(menu, GEAR);
    // 0.1 s lies inside the 0.18 s of the background, before the first button starts to grow.
    Seconds(0.1);  // the background is still growing
    ASSERT_TRUE(Panel()->isTweening);
    ShowMenuAgain();
    // No frame has run since the menu was shown, so the collapse is done by the showing itself and
    // not by an animation.
    EXPECT_FALSE(Panel()->isTweening);
    EXPECT_FALSE(Panel()->IsShow());
    EXPECT_FLOAT_EQ(BgHeight(), game::SettingsBack::CLOSED_HEIGHT);
    for (const char* b : {"Sound", "Policy", "Rate"})
        EXPECT_FLOAT_EQ(PanelButton(b)->transform().LocalScale().x, 0.0f) << b;
    EXPECT_TRUE(Find(menu, PANEL)->activeSelf()) << "keeps its active state";
    // A full second is longer than the whole opening, so an animation still running would have
    // changed the values checked next.
    Seconds(1.0);
    EXPECT_FLOAT_EQ(BgHeight(), game::SettingsBack::CLOSED_HEIGHT) << "the stopped animation stays stopped";
    EXPECT_FLOAT_EQ(PanelButton("Sound")->transform().LocalScale().x, 0.0f);
    EXPECT_FALSE(Panel()->IsShow());
    // A gear tap is ignored while isTweening is set, so a flag left over from the stopped
    // animation would block the panel.
    Tap(menu, GEAR);  // taps are taken again
    EXPECT_TRUE(Panel()->isTweening);
}

TEST_F(MainMenuTest, TheRateButtonAndThePanelHeightsFollowTheRateFlags) {
    struct Case {
        bool rateShowed, fiveStars;
        // Expected after a gear tap opens the panel; closedHeight is expected after a showing and
        // again after the closing tap.
        float openHeight;
        float closedHeight;
        bool rate;
    };
    // The rate button needs rateShowed without five stars, and adds 100 to the open height (390 to
    // 490). The closed height equals the open one when rateShowed is set and is 100 lower when it
    // is not.
    const Case cases[] = {
        {false, false, 390, 290, false},  // never saw the rate screen
        {true, false, 490, 490, true},    // saw it, no five stars yet
        {true, true, 390, 390, false},    // gave five stars
        {false, true, 390, 290, false},
    };
    for (const Case& c : cases) {
        Start();
        const std::string what = fmt::format("rateShowed {} five stars {}", c.rateShowed, c.fiveStars);
        Data().rateShowed = c.rateShowed;
        Data().RateUsFiveStars = c.fiveStars;
        ShowMenuAgain();
        EXPECT_FLOAT_EQ(Panel()->panelHeight, c.closedHeight) << what;
        EXPECT_FLOAT_EQ(ButtonsHeight(), c.closedHeight) << what;

        Tap(menu, GEAR);
        // The button area has its open height right after the tap, while the background only gets
        // there by animation and is checked after the wait.
        EXPECT_FLOAT_EQ(ButtonsHeight(), c.openHeight) << what;
        EXPECT_EQ(PanelButton("Rate")->activeSelf(), c.rate) << what;
        // Longer than the 0.43 s that opening takes without the rate button, to leave room for one
        // more button.
        Seconds(0.6);
        ASSERT_TRUE(Panel()->IsShow()) << what;
        EXPECT_FLOAT_EQ(BgHeight(), c.openHeight) << what;
        if (c.rate) {
            EXPECT_FLOAT_EQ(PanelButton("Rate")->transform().LocalScale().x, 1.0f) << what;
        }

        Tap(menu, GEAR);
        EXPECT_FLOAT_EQ(ButtonsHeight(), c.closedHeight) << what;
        EXPECT_EQ(PanelButton("Rate")->activeSelf(), c.rate) << what;
        // Each case gets a fresh scene. The loop ends with SetUp because the test framework calls
        // TearDown once more after the body and needs a live fixture for it.
        TearDown();
        SetUp();
    }
}

TEST_F(MainMenuTest, TwoVipTapsLeaveTheSavedFlagAsItWasAndSaveEachTime) {
    Start({.vipBuild = true});
    std::vector<bool> announced;
    // The listener records the order as well as the number of changes, which the last check of
    // this test compares.
    Data().OnVipModeChanged.Add([&](bool on) { announced.push_back(on); });
    EXPECT_TRUE(Shown(VIP_OFF));
    EXPECT_FALSE(Shown(VIP_ON));

    Tap(menu, VIP_OFF);
    EXPECT_TRUE(Data().VipEnabled());
    EXPECT_EQ(Stored()["VipEnabled"], true);
    EXPECT_TRUE(Shown(VIP_ON));
    EXPECT_FALSE(Shown(VIP_OFF)) << "exactly one face";

    // The faces have swapped, so the second tap has to go to the other object.
    Tap(menu, VIP_ON);
    EXPECT_FALSE(Data().VipEnabled());
    EXPECT_EQ(Stored()["VipEnabled"], false);
    EXPECT_TRUE(Shown(VIP_OFF));
    EXPECT_EQ(announced, (std::vector<bool>{true, false})) << "the camera and rooms follow";
}

// Without the build's VIP switch the button is not there, and a tap that still reaches it
// changes nothing: the camera is never swapped.
TEST_F(MainMenuTest, WithoutTheVipBuildSwitchTheVipButtonIsHiddenAndDead) {
    // An explicit false and an empty optional are different scenes: the second has no GameSettings
    // object at all. Both must give the same result.
    for (const std::optional<bool> vipBuild : {std::optional<bool>(false), std::optional<bool>()}) {
        Start({.vipBuild = vipBuild});
        const std::string what = vipBuild ? "build switch off" : "no build switches";
        std::vector<bool> announced;
        Data().OnVipModeChanged.Add([&](bool on) { announced.push_back(on); });
        EXPECT_FALSE(Shown(VIP_OFF)) << what;
        EXPECT_FALSE(Shown(VIP_ON)) << what;
        // Calls the handler directly because both faces are hidden. The refusal therefore has to
        // sit in the handler and not only in the button's visibility.
        menu->OnBtnVipModeClick();
        EXPECT_FALSE(Data().VipEnabled()) << what;
        EXPECT_TRUE(announced.empty()) << what;
        TearDown();
        SetUp();
    }
}

TEST_F(MainMenuTest, OnNarrowScreensTheTopBarMovesDown) {
    // Both screens are 1080 wide, so only the height decides: 2340 / 1080 is about 2.17 and moves
    // the bar by 160, 1920 / 1080 is about 1.78 and leaves it.
    const std::pair<glm::ivec2, float> cases[] = {{{1080, 2340}, -160.0f}, {{1080, 1920}, 0.0f}};
    for (auto [size, y] : cases) {
        Start({.screen = size});
        const auto* top = Get<engine::ui::RectTransform>(menu, "RootView/TopPanel");
        EXPECT_FLOAT_EQ(top->anchoredPosition.y, y) << size.x << "x" << size.y;
        EXPECT_FLOAT_EQ(top->anchoredPosition.x, 0.0f);
        TearDown();
        SetUp();
    }
}

// The title is the progress plus one: 0 gives "Level 1" and 11 gives "Level 12". At 2147483647 one
// more would overflow a 32-bit int, so the number stays.
TEST_F(MainMenuTest, TheLevelTitleShowsTheLevelAboutToBePlayed) {
    Start();
    EXPECT_EQ(Get<engine::ui::Text>(menu, "RootView/TopPanel/Level")->text, "Level 1");
    Data().SetProgressLvl(11);
    ShowMenuAgain();
    EXPECT_EQ(Get<engine::ui::Text>(menu, "RootView/TopPanel/Level")->text, "Level 12");
    // The largest progress a save can hold is shown as the last number, not one past it.
    Data().SetProgressLvl(2147483647);
    ShowMenuAgain();
    EXPECT_EQ(Get<engine::ui::Text>(menu, "RootView/TopPanel/Level")->text, "Level 2147483647");
}

}  // namespace
