// The game scene as shipped: its screen table leads to the main menu on the first frame and to
// the map from the menu's map button.

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "game/GameSetup.h"
#include "game/GameTestSupport.h"
#include "game/data/GameData.h"
#include "game/data/PlayersSettings.h"
#include "game/ui/UIController.h"
#include "game/ui/menu/MainMenuComponents.h"
#include "game/ui/menu/UIMap.h"
#include "game/ui/menu/UiScreenMain.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* SCENE = "scenes/MainScene.json";

// Uses no fixture, so it prepares the static state (layers, screen size, preferences, shared data)
// itself before the world is made.
TEST(RealSceneMenuTest, TheShippedSceneShowsTheMainMenuAndItsMap) {
    game::RegisterGameComponents();
    game::RegisterMainMenuComponents();
    engine::TemplateLibrary library;
    // Checked first so that a missing scene file is reported as such and not as a menu that fails
    // to appear.
    ASSERT_TRUE(library.Resolve(SCENE)) << "the game scene " << SCENE << " is missing";
    engine::Layers::Reset();
    engine::Screen::SetDrawableSize(1080, 1920);
    game::test::ScratchDir dir;
    auto prefs = engine::Prefs::Open(dir.Path());
    engine::Prefs::SetGlobal(prefs.get());
    game::NSGameData::GameData::ResetForTests();
    game::PlayersSettings::ResetSharedForTests();
    // A destructor does the clean-up, so it also runs when an ASSERT returns early. The object is
    // declared after `prefs` and is destroyed before it, so the global pointer is cleared while
    // the preferences still exist.
    struct Restore {
        ~Restore() {
            game::NSGameData::GameData::ResetForTests();
            engine::Prefs::SetGlobal(nullptr);
            engine::Log::SetEnabled(true);
        }
    } restore;
    {
        // The world and its modules live in an inner scope, so they are gone before Restore resets
        // the game data they work with.
        engine::World world(&library);
        game::GameModules modules(world, {});
        auto loaded = library.LoadFile(SCENE);
        ASSERT_TRUE(loaded.Ok()) << "the game scene " << SCENE << " does not load: "
                                 << (loaded.errors.empty() ? "" : loaded.errors.front());
        world.Instantiate(SCENE);
        // Logging is switched on after the scene is created and before the recorder starts, so
        // errors from the first frame are captured.
        engine::Log::SetEnabled(true);
        game::test::LogRecorder log;
        world.Frame(engine::Time::VIRTUAL_FRAME_SECONDS);

        game::UIController* ui = game::UIController::Instance();
        ASSERT_NE(ui, nullptr);
        auto* menu = dynamic_cast<game::UiScreenMain*>(ui->TopScreen());
        ASSERT_NE(menu, nullptr) << "the table's MainMenuScreen row makes a UiScreenMain";
        EXPECT_TRUE(menu->IsShown());
        EXPECT_TRUE(log.Find(engine::LogLevel::Error, {"MainMenuScreen"}).empty());

        menu->mapButton->Click();
        // The map is looked for one frame after the click.
        world.Frame(engine::Time::VIRTUAL_FRAME_SECONDS);
        EXPECT_NE(dynamic_cast<game::UIMap*>(ui->TopScreen()), nullptr);
        EXPECT_TRUE(log.Find(engine::LogLevel::Error, {"MapScreen"}).empty());
    }
}

}  // namespace
