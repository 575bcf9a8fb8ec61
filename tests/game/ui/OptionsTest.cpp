// The settings page of the shipped game scene: reached from the main menu's settings panel, each
// control stores its setting and puts it in force at once, and a restart (the store read back
// from disk, a fresh scene) finds every setting as the player left it, in force again.

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/MotionPreference.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/window/Input.h"
#include "game/GameSetup.h"
#include "game/GameTestSupport.h"
#include "game/core/GameController.h"
#include "game/core/StateGameManager.h"
#include "game/data/GameData.h"
#include "game/data/PlayersSettings.h"
#include "game/ui/UIController.h"
#include "game/ui/menu/UiScreenMain.h"
#include "game/ui/settings/GameOptions.h"
#include "game/ui/settings/UIOptions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using game::EUIType;
using game::UIController;

constexpr const char* SCENE = "scenes/MainScene.json";

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterGameComponents();
        engine::Screen::SetDrawableSize(1080, 1920);
        engine::Input::Reset();
        game::PlayersSettings::ResetSharedForTests();
    }
    void TearDown() override {
        Stop();
        engine::ui::MotionPreference::SetReduced(false);
        engine::Input::Reset();
        engine::Time::SetTimeScale(1.0f);
        engine::Log::SetEnabled(true);
    }

    // Starts the game on the store in the scratch folder, as a launch does.
    void Launch() {
        engine::Time::Reset();
        prefs = engine::Prefs::Open(dir.Path());
        engine::Prefs::SetGlobal(prefs.get());
        game::NSGameData::GameData::ResetForTests();
        world = std::make_unique<engine::World>(&library);
        modules = std::make_unique<game::GameModules>(*world, game::ModuleOptions{});
        ASSERT_TRUE(library.LoadFile(SCENE).Ok());
        world->Instantiate(SCENE);
        Frames(1);
        ASSERT_NE(UIController::Instance(), nullptr);
    }
    // Quits: the scene goes, unsaved settings are written as the host writes them.
    void Stop() {
        modules.reset();
        world.reset();
        if (prefs) {
            ASSERT_TRUE(prefs->Flush());
        }
        game::NSGameData::GameData::ResetForTests();
        engine::Prefs::SetGlobal(nullptr);
        prefs.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(engine::Time::VIRTUAL_FRAME_SECONDS);
    }
    // The page as the player reaches it: the settings button, then the page's button in the panel.
    game::UIOptions* OpenFromMenu() {
        auto* menu = dynamic_cast<game::UiScreenMain*>(UIController::Instance()->TopScreen());
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        menu->settingsButton->Click();
        Frames(60);  // the panel folds out and its buttons pop in
        EXPECT_NE(menu->optionsButton.Get(), nullptr);
        if (!menu->optionsButton) return nullptr;
        EXPECT_TRUE(menu->optionsButton->gameObject().activeInHierarchy());
        EXPECT_FLOAT_EQ(menu->optionsButton->transform().LocalScale().x, 1.0f) << "popped in with the others";
        menu->optionsButton->Click();
        Frames(1);
        return dynamic_cast<game::UIOptions*>(UIController::Instance()->TopScreen());
    }

    game::test::ScratchDir dir;
    std::unique_ptr<engine::Prefs> prefs;
    engine::TemplateLibrary library;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<game::GameModules> modules;
};

TEST_F(OptionsTest, EachSettingIsStoredAndStillInForceAfterARestart) {
    Launch();
    game::UIOptions* page = OpenFromMenu();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsShown());
    // The defaults, as a first launch shows them.
    EXPECT_TRUE(page->soundToggle->isOn);
    EXPECT_FLOAT_EQ(page->volumeSlider->value, 1.0f);
    const bool vibration = game::NSGameData::GameData::Instance().VibroEnabled();
    EXPECT_EQ(page->vibrationToggle->isOn, vibration);
    EXPECT_FALSE(page->fullscreenToggle->isOn);
    EXPECT_TRUE(page->pauseOnFocusLossToggle->isOn);
    EXPECT_FALSE(page->reducedMotionToggle->isOn);
    EXPECT_TRUE(page->renderScaleRow->activeSelf());
    EXPECT_FLOAT_EQ(page->renderScaleSlider->value, 0.0f) << "the renderer chooses the scale at first";

    page->volumeSlider->SetValue(0.35f);
    page->renderScaleSlider->SetValue(1.0f);
    for (engine::ui::Toggle* t : {page->vibrationToggle.Get(), page->fullscreenToggle.Get(),
                                  page->pauseOnFocusLossToggle.Get(), page->reducedMotionToggle.Get()})
        t->Submit();
    Frames(1);
    engine::AudioManager* audio = engine::AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_FLOAT_EQ(audio->Volume(), 0.35f) << "the listener's gain follows the slider at once";
    EXPECT_TRUE(engine::ui::MotionPreference::Reduced());
    EXPECT_EQ(game::NSGameData::GameData::Instance().VibroEnabled(), !vibration);
    page->soundToggle->Submit();
    EXPECT_TRUE(audio->IsMuted()) << "the page's sound switch is the panel's: it mutes";
    EXPECT_FLOAT_EQ(game::GameOptions::RenderScale(), 1.0f) << "the full resolution, stored";
    EXPECT_FLOAT_EQ(audio->Volume(), 0.35f) << "muting keeps the volume for later";
    page->btnClose->Click();
    EXPECT_EQ(UIController::Instance()->TopScreen()->ScreenType(), EUIType::MainMenuScreen);

    Stop();
    engine::ui::MotionPreference::SetReduced(false);  // a new process starts without it
    Launch();
    audio = engine::AudioManager::Instance();
    EXPECT_FLOAT_EQ(audio->Volume(), 0.35f);
    EXPECT_TRUE(audio->IsMuted());
    EXPECT_TRUE(engine::ui::MotionPreference::Reduced());
    EXPECT_EQ(game::NSGameData::GameData::Instance().VibroEnabled(), !vibration);
    EXPECT_TRUE(game::GameOptions::Fullscreen()) << "what the app opens the window with";
    EXPECT_FALSE(game::GameOptions::PauseOnFocusLoss());

    // Pause on focus loss off: switching windows during play leaves it running.
    game::StateGameManager::Instance()->PlayStart();
    Frames(2);
    world->SetApplicationPaused(true);
    Frames(1);
    world->SetApplicationPaused(false);
    EXPECT_TRUE(UIController::Instance()->Stack().empty());
    game::StateGameManager::Instance()->NextRoom();
    Frames(2);

    page = OpenFromMenu();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->soundToggle->isOn);
    EXPECT_FLOAT_EQ(page->volumeSlider->value, 0.35f);
    EXPECT_EQ(page->vibrationToggle->isOn, !vibration);
    EXPECT_TRUE(page->fullscreenToggle->isOn);
    EXPECT_FALSE(page->pauseOnFocusLossToggle->isOn);
    EXPECT_TRUE(page->reducedMotionToggle->isOn);
    EXPECT_FLOAT_EQ(page->renderScaleSlider->value, 1.0f);
}

// The render scale's slider: its first tenth is automatic, then a quarter of the resolution up to
// all of it; a stored scale comes back to the same place.
TEST(OptionsRenderScaleTest, TheSliderMapsOntoAutomaticAndAQuarterToFullResolution) {
    struct Case {
        float position, scale;
    };
    for (const Case& c :
         {Case{0.0f, 0.0f}, Case{0.05f, 0.0f}, Case{0.1f, 0.25f}, Case{0.55f, 0.625f}, Case{1.0f, 1.0f}}) {
        EXPECT_FLOAT_EQ(game::UIOptions::ScaleForSlider(c.position), c.scale) << c.position;
        if (c.scale > 0.0f) {
            EXPECT_FLOAT_EQ(game::UIOptions::SliderForScale(c.scale), c.position) << c.scale;
        }
    }
    EXPECT_FLOAT_EQ(game::UIOptions::SliderForScale(0.0f), 0.0f);
}

TEST_F(OptionsTest, StoredValuesOutOfRangeAreClampedAndReducedMotionTonesDownEffects) {
    Launch();
    game::GameOptions::SetVolume(3.0f);
    EXPECT_FLOAT_EQ(game::GameOptions::Volume(), 1.0f);
    prefs->SetFloat(game::GameOptions::VOLUME_KEY, -2.0f);
    EXPECT_FLOAT_EQ(game::GameOptions::Volume(), 0.0f) << "a hand-edited store cannot go below silence";

    struct Case {
        bool reduced;
        int count, shown;
    } cases[] = {{false, 100, 100}, {true, 100, 20}, {true, 50, 10}, {true, 3, 1}, {true, 0, 0}};
    for (const Case& c : cases) {
        engine::ui::MotionPreference::SetReduced(c.reduced);
        EXPECT_EQ(engine::ui::MotionPreference::Scaled(c.count), c.shown)
            << c.count << (c.reduced ? " reduced" : "");
    }
}

}  // namespace
