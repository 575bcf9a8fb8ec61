// The screen manager over the session: which screens the player sees after each session change,
// the delayed results, the stack rules, the back key and the narrow-screen rule.

#include "game/levels/LevelFixture.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Screen.h"
#include "engine/window/Input.h"
#include "game/core/Finisher.h"
#include "game/core/GameController.h"
#include "game/core/StateGameManager.h"
#include "game/services/AdsController.h"
#include "game/ui/ScreenRegistry.h"
#include "game/ui/UIController.h"

#include <algorithm>

namespace {

using game::EUIType;
using game::UIController;
using game::UIScreen;

// A screen that counts how often it was shown and how often the back key reached it.
class ProbeScreen : public UIScreen {
public:
    // Goes up once for each time the manager shows the screen, including when a screen above it
    // closes, so tests can tell a refresh from a screen that simply stayed visible.
    int shows = 0;
    int backKeys = 0;

    // The press is counted and nothing else happens: the probe doesn't close itself, so the stack
    // after a back press is the same as before it.
    void OnBackKey() override { ++backKeys; }

protected:
    void OnUpdateStart() override {
        ++shows;
        RaiseShowBegin();
    }
};

// Doubled braces are fmt escapes for single ones in the JSON. The component's rootView names the
// child object "View", so the two strings must stay equal.
std::string ProbeTemplate(const std::string& name, const std::string& type) {
    return fmt::format(
        R"({{"name":"{0}","components":[{{"type":"ProbeScreen","screenType":"{1}","rootView":"View"}}],
        "children":[{{"name":"View"}}]}})",
        name, type);
}

class ScreenManagerTest : public game::test::LevelFixture {
protected:
    // Each type here gets both a row in the settings table and a template file. ExitScreen is left
    // out on purpose of the test for a type without a template; adding it would break that test.
    const std::vector<EUIType> TYPES = {
        EUIType::MainMenuScreen, EUIType::LevelDoneScreen, EUIType::GdprScreen, EUIType::SecondChanceScreen,
        EUIType::ShopScreen,     EUIType::RateUsScreen,    EUIType::MapScreen,  EUIType::LevelFailScreen};

    // Builds the scene and, unless firstFrame is false, runs one frame, after which the main menu
    // is on the stack. Pass false to act before the manager has seen its first session state.
    void Start(const std::string& extraScene = "", bool firstFrame = true, glm::ivec2 screen = {1080, 1920}) {
        // GoogleTest makes a new fixture object per test, while component registration lasts for
        // the whole process, hence a static flag rather than a member.
        static bool registered = false;
        if (!registered) {
            game::RegisterScreenManagerComponents();
            game::RegisterScreen<ProbeScreen>("ProbeScreen");
            registered = true;
        }
        engine::Screen::SetDrawableSize(screen.x, screen.y);
        std::string rows;
        for (EUIType type : TYPES) {
            const std::string_view t = game::UI_TYPES.Name(type);
            // The comma is chosen by looking at rows before the new text is appended: the first
            // row comes out as {...}, the second as ,{...}, which keeps the array valid JSON.
            rows += fmt::format(R"({}{{"screenType":"{}","screenPrefab":"ui/{}.json"}})",
                                rows.empty() ? "" : ",", t, t);
        }
        // This text is spliced after the level's own objects, so it opens with a comma. Anything
        // passed as extraScene lands behind the UI object and has to open with one too.
        Build(fmt::format(R"(,{{"name":"UI","components":[
              {{"type":"UISettings","hudPrefab":"ui/Hud.json","screensPrefabs":[{}]}},
              {{"type":"UIController","screensRoot":"UI/Screens","hudRoot":"UI/Hud","waitingRoot":"UI",
                "_uiSettings":"UI","gamePlay":"GameController","_stateGameManager":"Session"}}],
              "children":[{{"name":"Hud"}},{{"name":"Screens"}}]}}{})",
                          rows, extraScene),
              [&] {
                  // The paths must match the screenPrefab values written into rows above, since
                  // both are built from the same type name.
                  for (EUIType type : TYPES) {
                      const std::string t(game::UI_TYPES.Name(type));
                      Add("ui/" + t + ".json", ProbeTemplate(t, t));
                  }
                  Add("ui/Hud.json",
                      ProbeTemplate("Hud", std::string(game::UI_TYPES.Name(EUIType::GamePlayHUD))));
              });
        ui = UIController::Instance();
        session = game::StateGameManager::Instance();
        // A failed ASSERT leaves Start, not the calling test, which would carry on with a null ui.
        ASSERT_NE(ui, nullptr);
        if (firstFrame) Frames(1);
    }
    void TearDown() override {
        game::AdsController::Instance()->SetRewardedLoaded(false);
        engine::Input::Reset();
        LevelFixture::TearDown();
    }

    // Reserved6 stands for "no screen on the stack", so a comparison with a real type fails
    // cleanly instead of following a null pointer.
    EUIType Top() const { return ui->TopScreen() ? ui->TopScreen()->ScreenType() : EUIType::Reserved6; }
    // Listed from the bottom of the stack to the top: the last entry is the screen the player
    // sees.
    std::vector<EUIType> StackTypes() const {
        std::vector<EUIType> out;
        for (UIScreen* s : ui->Stack()) out.push_back(s->ScreenType());
        return out;
    }
    // The cast holds because the templates in this scene all use ProbeScreen. Tests use the result
    // unchecked, so the type must have been shown earlier in the test.
    ProbeScreen* Screen(EUIType t) const { return static_cast<ProbeScreen*>(ui->Instantiated(t)); }
    void WinLevel() {
        session->PlayStart();
        ReachAllFinishBoxes();
    }
    // Fires the landing event by hand instead of simulating a fall, so the loss comes at once and
    // the delay can be timed from here.
    void LoseLevel() {
        session->PlayStart();
        bottle->OnPlayerLand.Invoke();
    }
    /// Frames until at least `seconds` of game time have passed.
    void Seconds(double seconds) { Frames(int(seconds / DT + 0.5)); }

    UIController* ui = nullptr;
    game::StateGameManager* session = nullptr;
};

TEST_F(ScreenManagerTest, TheFirstSessionRecordClosesAnEarlierConsentScreenAndALaterOneSitsOnTop) {
    Start("", false);
    // No frame has run yet, so the manager meets the first session state with this screen already
    // open, closes it and puts the main menu in its place.
    UIController::ShowWindow(EUIType::GdprScreen);
    Frames(1);
    EXPECT_EQ(StackTypes(), std::vector<EUIType>{EUIType::MainMenuScreen});
    EXPECT_FALSE(Screen(EUIType::GdprScreen)->IsShown());

    UIController::ShowWindow(EUIType::GdprScreen);
    EXPECT_EQ(StackTypes(), (std::vector<EUIType>{EUIType::MainMenuScreen, EUIType::GdprScreen}));
    EXPECT_FALSE(Screen(EUIType::MainMenuScreen)->IsShown());
    UIController::Return();
    EXPECT_TRUE(Screen(EUIType::MainMenuScreen)->IsShown());
    // The first showing came with the first frame, the second from Return.
    EXPECT_EQ(Screen(EUIType::MainMenuScreen)->shows, 2) << "shown again, so it refreshes";
}

TEST_F(ScreenManagerTest, AWonLevelCreditsTheRewardJustBeforeTheCompleteScreenWithTheHudUnderneath) {
    Start();
    WinLevel();
    // Read after the win and before the delay ends; the equality check at 0.4 seconds proves that
    // winning alone pays nothing.
    const int before = Data().VipGems;
    ASSERT_EQ(session->CurrentState(), game::StateGameManager::State::GameFinish);
    ASSERT_TRUE(ui->Hud() && ui->Hud()->IsShown());
    Seconds(0.4);
    EXPECT_EQ(ui->TopScreen(), nullptr) << "nothing before half a second";
    EXPECT_EQ(Data().VipGems, before);
    // 0.4 + 0.15 = 0.55 seconds since the win, just past the half second.
    Seconds(0.15);
    EXPECT_EQ(Top(), EUIType::LevelDoneScreen);
    EXPECT_EQ(Data().VipGems, before + session->CurrencyReward());
    EXPECT_TRUE(ui->Hud()->IsShown());

    // Next level: HUD hidden, stack emptied, main menu on top; the result screen is kept for reuse.
    UIScreen* done = Screen(EUIType::LevelDoneScreen);
    session->NextRoom();
    EXPECT_FALSE(ui->Hud()->IsShown());
    EXPECT_EQ(StackTypes(), std::vector<EUIType>{EUIType::MainMenuScreen});
    EXPECT_FALSE(done->IsShown());
    WinLevel();
    Seconds(0.55);
    EXPECT_EQ(ui->TopScreen(), done);
}

TEST_F(ScreenManagerTest, ALostLevelShowsTheFailScreenOrTheSecondChanceWithTheFailScreenPushedOnTop) {
    Start(R"(,{"name":"Settings","components":[{"type":"GameSettings","reviveEnabled":true}]})");
    LoseLevel();
    // Revive is switched on in the scene, yet this loss leads to the fail screen; the touch count,
    // probability and loaded ad are arranged only for the second attempt.
    Seconds(0.55);
    EXPECT_EQ(StackTypes(), std::vector<EUIType>{EUIType::LevelFailScreen});

    session->RoomRestart();
    EXPECT_EQ(StackTypes(), std::vector<EUIType>{EUIType::MainMenuScreen});
    Data().TOUCHES_TO_REVIVE = 1;
    Data().SECOND_CHANCE_PROBABILITY = 1.0f;
    game::AdsController::Instance()->SetRewardedLoaded(true);
    session->PlayStart();
    Frames(1);
    KickAndLand();
    bottle->OnPlayerLand.Invoke();
    Seconds(0.55);
    EXPECT_EQ(StackTypes(), std::vector<EUIType>{EUIType::SecondChanceScreen});
    UIController::ShowWindow(EUIType::LevelFailScreen);
    EXPECT_EQ(StackTypes(), (std::vector<EUIType>{EUIType::SecondChanceScreen, EUIType::LevelFailScreen}));
    EXPECT_FALSE(Screen(EUIType::SecondChanceScreen)->IsShown());
}

TEST_F(ScreenManagerTest, ASecondChanceTakenHidesAndShowsTheHudAgainAndClosesTheResults) {
    Start();
    LoseLevel();
    Seconds(0.55);
    // Taken while the HUD is visible. IsShown is true before and after the reset, so only a count
    // one higher proves that it was hidden and shown again.
    const int hudShows = static_cast<ProbeScreen*>(ui->Hud())->shows;
    session->RoomReset();
    EXPECT_EQ(session->CurrentState(), game::StateGameManager::State::GamePlay);
    EXPECT_TRUE(ui->Stack().empty());
    EXPECT_TRUE(ui->Hud()->IsShown());
    EXPECT_EQ(static_cast<ProbeScreen*>(ui->Hud())->shows, hudShows + 1);
}

TEST_F(ScreenManagerTest, TheSameScreenTwiceIsStackedTwiceAndOneReturnShowsItAgain) {
    Start();
    ProbeScreen* menu = Screen(EUIType::MainMenuScreen);
    // Both stack entries are the same object. Its count runs 1 from the first frame, 2 from this
    // push and 3 from the first Return.
    UIController::ShowWindow(EUIType::MainMenuScreen);
    EXPECT_EQ(ui->Stack().size(), 2u);
    EXPECT_TRUE(menu->IsShown());
    EXPECT_EQ(menu->shows, 2);
    UIController::Return();
    EXPECT_EQ(ui->Stack().size(), 1u);
    EXPECT_TRUE(menu->IsShown());
    EXPECT_EQ(menu->shows, 3);
    UIController::Return();
    EXPECT_TRUE(ui->Stack().empty());
    EXPECT_FALSE(menu->IsShown()) << "nothing left on the screen";
    UIController::Return();  // an empty stack does nothing
}

TEST_F(ScreenManagerTest, ATypeWithoutTemplateShowsNothingAndLeavesTheTopScreen) {
    Start();
    EXPECT_EQ(UIController::ShowWindow(EUIType::ExitScreen), nullptr);
    EXPECT_EQ(StackTypes(), std::vector<EUIType>{EUIType::MainMenuScreen});
    EXPECT_TRUE(Screen(EUIType::MainMenuScreen)->IsShown());
    UIController::ShowTransit();  // no waiting row either: nothing, no crash
    UIController::HideTransit();
}

// What each real screen does with the back key is checked in BackKeyTest.
TEST_F(ScreenManagerTest, TheBackKeyGoesOnceToTheTopScreenOnly) {
    Start();
    session->PlayStart();
    Frames(1);
    ASSERT_NE(ui->Hud(), nullptr);
    // The stack checked below holds a single main menu, the one pushed here, because starting play
    // has already cleared the earlier one.
    UIController::ShowWindow(EUIType::MainMenuScreen);
    UIController::ShowWindow(EUIType::MapScreen);
    UIController::ShowWindow(EUIType::ShopScreen);
    // BeginFrame on both sides confines the press to the one frame in between.
    auto pressBack = [&] {
        engine::Input::BeginFrame();
        engine::Input::InjectBack();
        Frames(1);
        engine::Input::BeginFrame();
    };
    pressBack();
    Frames(2);  // no press: nothing more
    EXPECT_EQ(Screen(EUIType::ShopScreen)->backKeys, 1);
    EXPECT_EQ(Screen(EUIType::MapScreen)->backKeys, 0);
    EXPECT_EQ(Screen(EUIType::MainMenuScreen)->backKeys, 0);
    EXPECT_EQ(static_cast<ProbeScreen*>(ui->Hud())->backKeys, 0) << "the HUD is not stacked";
    EXPECT_EQ(StackTypes(),
              (std::vector<EUIType>{EUIType::MainMenuScreen, EUIType::MapScreen, EUIType::ShopScreen}))
        << "the probe keeps itself open";

    UIController::EmptyStack();
    pressBack();  // nothing on the stack: nobody is asked, nothing opens
    EXPECT_EQ(Screen(EUIType::ShopScreen)->backKeys, 1);
    EXPECT_TRUE(ui->Stack().empty());
}

TEST_F(ScreenManagerTest, HideWindowRemovesTheFirstOfItsTypeWithoutShowingTheOneBelow) {
    Start();
    UIController::ShowWindow(EUIType::MapScreen);
    UIController::ShowWindow(EUIType::ShopScreen);
    // Takes a screen out of the middle, so the visible shop screen is untouched. Hiding the shop
    // next removes the top one, and unlike Return that doesn't bring back the menu.
    UIController::HideWindow(EUIType::MapScreen);
    EXPECT_EQ(StackTypes(), (std::vector<EUIType>{EUIType::MainMenuScreen, EUIType::ShopScreen}));
    UIController::HideWindow(EUIType::ShopScreen);
    EXPECT_EQ(StackTypes(), std::vector<EUIType>{EUIType::MainMenuScreen});
    EXPECT_FALSE(Screen(EUIType::MainMenuScreen)->IsShown()) << "the screen below stays hidden";
}

TEST_F(ScreenManagerTest, NarrowScreensAreTallerThanAboutOnePointEightEightTimesTheirWidth) {
    // The height to width ratios are about 2.17, 1.78 and 1.8796; the last sits just below the
    // limit, so a slightly lower threshold would fail here.
    const std::pair<glm::ivec2, bool> cases[] = {
        {{1080, 2340}, true}, {{1080, 1920}, false}, {{1080, 2030}, false}};
    for (auto [size, narrow] : cases) {
        Start("", true, size);
        EXPECT_EQ(UIController::Instance()->IsNarrowScreen(), narrow) << size.x << "x" << size.y;
        // Each size needs a fresh scene. The closing SetUp also leaves the fixture ready for the
        // TearDown that GoogleTest runs itself after the last case.
        TearDown();
        SetUp();
    }
}

}  // namespace
