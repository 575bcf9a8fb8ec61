// Pausing the shipped game scene: the HUD's pause button, the P key, a controller's Start and the
// window losing focus open the pause screen during play, which stops game time until it closes;
// outside play, or with the focus option off, nothing pauses.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/BackgroundTap.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInputFeed.h"
#include "engine/ui/UiModule.h"
#include "engine/window/Input.h"
#include "game/GameSetup.h"
#include "game/GameTestSupport.h"
#include "game/core/GameController.h"
#include "game/core/StateGameManager.h"
#include "game/data/GameData.h"
#include "game/data/PlayersSettings.h"
#include "game/ui/UIController.h"
#include "game/ui/UIScreen.h"
#include "game/ui/hud/UiScreenIngame.h"
#include "game/ui/settings/GameOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using game::EUIType;
using game::UIController;

constexpr const char* SCENE = "scenes/MainScene.json";

// Runs the whole shipped scene on virtual frames with injected input. The members are public
// because the pause lambdas reach them through a PauseTest reference, which a test class derived
// from this one could not do with protected members.
class PauseTest : public ::testing::Test {
public:
    void SetUp() override {
        game::RegisterGameComponents();
        engine::Screen::SetDrawableSize(1080, 1920);
        engine::Input::Reset();
        engine::Time::Reset();
        // The store has to be global before the game data is reset and the scene is built, so that
        // neither starts on a store left by another test.
        prefs = engine::Prefs::Open(dir.Path());
        engine::Prefs::SetGlobal(prefs.get());
        game::NSGameData::GameData::ResetForTests();
        game::PlayersSettings::ResetSharedForTests();
        world = std::make_unique<engine::World>(&library);
        modules = std::make_unique<game::GameModules>(*world, game::ModuleOptions{});
        auto loaded = library.LoadFile(SCENE);
        ASSERT_TRUE(loaded.Ok()) << (loaded.errors.empty() ? "" : loaded.errors.front());
        world->Instantiate(SCENE);
        Frames(1);
        ui = UIController::Instance();
        ASSERT_NE(ui, nullptr);
    }
    void TearDown() override {
        // modules was built on a reference to the world, so it goes first.
        modules.reset();
        world.reset();
        engine::Input::Reset();
        // A test may end while paused, with the time scale still at 0, as the focus option test
        // does; the scale is global and would freeze the next test.
        engine::Time::SetTimeScale(1.0f);
        game::NSGameData::GameData::ResetForTests();
        engine::Prefs::SetGlobal(nullptr);
        engine::Log::SetEnabled(true);
    }

    // Frames as the hosts run them: the input of the frame goes to the UI, then the world.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Input injected before the call reaches the UI and then the world in the first frame.
            // BeginFrame comes last, so that input is put away only after both have seen it.
            if (modules) engine::ui::FeedUiFromInput(*world, modules->Ui());
            world->Frame(engine::Time::VIRTUAL_FRAME_SECONDS);
            engine::Input::BeginFrame();
        }
    }
    // Two state machines have to agree that play is on. A failed ASSERT here leaves only this
    // helper, and the calling test goes on.
    void StartPlay() {
        game::StateGameManager::Instance()->PlayStart();
        Frames(2);
        ASSERT_EQ(game::StateGameManager::Instance()->CurrentState(),
                  game::StateGameManager::State::GamePlay);
        ASSERT_EQ(game::GameController::Instance()->CurrentState(), game::GameController::State::Run);
    }
    // Press and release each get a frame of their own, so a second call with the same key counts
    // as a new press: P pauses, and P again resumes.
    void Key(engine::Key key) {
        engine::Input::KeyEvent(key, true);
        Frames(1);
        engine::Input::KeyEvent(key, false);
        Frames(1);
    }
    void TapAt(glm::vec2 px) {
        engine::Input::InjectTap(px);
        Frames(1);
    }
    engine::ui::Button* PauseButton() {
        auto* hud = dynamic_cast<game::UiScreenIngame*>(ui->Hud());
        return hud ? hud->pauseButton.Get() : nullptr;
    }
    // Looks at the top of the stack only: an empty stack gives false, and so does a pause screen
    // that is covered or not shown.
    bool Paused() const {
        const game::UIScreen* top = ui->TopScreen();
        return top && top->ScreenType() == EUIType::PauseScreen && top->IsShown();
    }

    game::test::ScratchDir dir;
    std::unique_ptr<engine::Prefs> prefs;
    // Declared before world, which is built with its address, so the library is destroyed after
    // the world.
    engine::TemplateLibrary library;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<game::GameModules> modules;
    UIController* ui = nullptr;
};

TEST_F(PauseTest, EachWayToPauseStopsPlayAndTheGameGoesOnWhereItWasAfterResume) {
    struct Way {
        const char* name;
        std::function<void(PauseTest&)> pause;
    } ways[] = {
        {"the HUD's pause button",
         [](PauseTest& t) {
             // A failed ASSERT returns from the lambda alone; the Paused() check after the call is
             // what stops the test.
             ASSERT_NE(t.PauseButton(), nullptr);
             t.TapAt(t.PauseButton()
                         ->gameObject()
                         .GetComponent<engine::ui::RectTransform>()
                         ->ScreenRect()
                         .Center());
         }},
        {"the P key", [](PauseTest& t) { t.Key(engine::Key::P); }},
        {"a controller's Start",
         [](PauseTest& t) {
             engine::Input::ControllerButton(0, engine::PadButton::Start, true);
             t.Frames(1);
             engine::Input::ControllerButton(0, engine::PadButton::Start, false);
             t.Frames(1);
         }},
        {"the window losing focus",
         [](PauseTest& t) {
             t.world->SetApplicationPaused(true);
             t.Frames(1);
             t.world->SetApplicationPaused(false);  // back in the window: still paused
             t.Frames(1);
         }},
    };
    // The ways share one world, so each round must end in the menu with nothing paused, or the
    // next StartPlay begins from the wrong state.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        StartPlay();
        way.pause(*this);
        ASSERT_TRUE(Paused());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "game time stands still";
        // Pausing shows in the time scale and the screen stack, not here: the controller stays in
        // Run, so play can go on without a new start.
        EXPECT_EQ(game::GameController::Instance()->CurrentState(), game::GameController::State::Run);

        engine::Input::InjectBack();
        Frames(1);
        EXPECT_TRUE(Paused()) << "the back key leaves the pause screen as it is";
        Key(engine::Key::P);
        EXPECT_FALSE(Paused()) << "P resumes";
        EXPECT_TRUE(ui->Stack().empty());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(game::StateGameManager::Instance()->CurrentState(),
                  game::StateGameManager::State::GamePlay);
        EXPECT_TRUE(ui->Hud()->IsShown());
        // Back to the menu for the next way: the same level from its start.
        game::StateGameManager::Instance()->NextRoom();
        Frames(2);
    }
}

TEST_F(PauseTest, NothingPausesOutsidePlayOrWhenTheFocusOptionIsOff) {
    ASSERT_EQ(ui->TopScreen()->ScreenType(), EUIType::MainMenuScreen);
    Key(engine::Key::P);
    world->SetApplicationPaused(true);
    Frames(1);
    world->SetApplicationPaused(false);
    EXPECT_EQ(ui->Stack().size(), 1u) << "the main menu stays alone: there is no play to pause";
    EXPECT_FALSE(ui->CanPause());

    game::GameOptions::SetPauseOnFocusLoss(false);
    StartPlay();
    world->SetApplicationPaused(true);
    Frames(1);
    world->SetApplicationPaused(false);
    Frames(1);
    EXPECT_FALSE(Paused()) << "with the option off, switching windows leaves play running";
    // Shows that play was really on, so the missing pause above comes from the option and not from
    // being outside play.
    EXPECT_TRUE(ui->CanPause());
    Key(engine::Key::P);
    EXPECT_TRUE(Paused()) << "the key still pauses";
    EXPECT_FALSE(ui->CanPause()) << "a pause screen on top is not paused again";
}

TEST_F(PauseTest, PausedFromTheKeysEnterResumesAndPlayPutsTheKeysAway) {
    // The keys walk the main menu to Play; play has nothing to walk, so they are put away.
    Key(engine::Key::Down);
    // The first Down only wakes navigation and lands on the starting button; if it moved on from
    // there, Return would not start play.
    ASSERT_TRUE(modules->Ui().Focus().IsNavigating());
    Key(engine::Key::Return);
    ASSERT_EQ(game::StateGameManager::Instance()->CurrentState(), game::StateGameManager::State::GamePlay)
        << "the menu starts on Play";
    Frames(1);
    EXPECT_FALSE(modules->Ui().Focus().IsNavigating());

    Key(engine::Key::P);
    ASSERT_TRUE(Paused());
    const game::UIScreen* pause = ui->TopScreen();
    EXPECT_EQ(modules->Ui().Focus().Focused(), pause->defaultFocus.Get()) << "Resume is in focus";
    Key(engine::Key::Return);
    EXPECT_FALSE(Paused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PauseTest, ThePauseButtonKeepsClearOfThePlayAreaAndTapsThereStillKick) {
    StartPlay();
    ASSERT_NE(PauseButton(), nullptr);
    // A rectangle in pixels with y growing downwards, so its lower edge is y + height. On the 1080
    // by 1920 screen the limits below come to 230.4 from the top and 216 from the left.
    const engine::ui::UiRect button =
        PauseButton()->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const engine::ui::BackgroundTap* area = game::GameController::Instance()->backdrop.Get();
    ASSERT_NE(area, nullptr);
    // Where the bot taps: the play area's middle (without a rectangle it covers the screen).
    const auto* areaRect = area->gameObject().GetComponent<engine::ui::RectTransform>();
    const glm::vec2 centre = areaRect ? areaRect->ScreenRect().Center() : glm::vec2(540.0f, 960.0f);
    EXPECT_FALSE(button.Contains(centre));
    EXPECT_LT(button.y + button.height, 1920.0f * 0.12f) << "the button sits in the top strip";
    EXPECT_LT(button.x + button.width, 1080.0f * 0.2f) << "at the left edge, beside the progress bar";
    // Compares the object the tap would hit, so another HUD element lying over the middle fails
    // here even when the button itself is clear of it.
    EXPECT_EQ(modules->Ui().Raycast(*world, centre), &area->gameObject())
        << "the middle of the screen, where the bot taps, is the play area's";

    int kicks = 0;
    // The listener holds kicks by reference and kickTapped is static, so it has to be removed
    // before the test returns. An ASSERT between Add and Remove could return early and leave it
    // pointing at a dead variable.
    const engine::ListenerId counting = game::GameController::kickTapped.Add([&] { ++kicks; });
    TapAt(centre);
    engine::Input::KeyEvent(engine::Key::Space, true);
    Frames(1);
    engine::Input::KeyEvent(engine::Key::Space, false);
    Frames(1);
    game::GameController::kickTapped.Remove(counting);
    // One kick from the tap and one from the press of the space bar make 2; a release that also
    // kicked would give 3.
    EXPECT_EQ(kicks, 2) << "a tap on the play area and the space bar both kick";
    EXPECT_FALSE(Paused());
}

}  // namespace
