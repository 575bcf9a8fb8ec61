// The shop in the game scene as shipped: the screen table opens it over the main menu, the stage
// shows the current bottle, and its close button goes back to the menu.

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "game/GameSetup.h"
#include "game/GameTestSupport.h"
#include "game/data/GameData.h"
#include "game/services/AdsController.h"
#include "game/ui/UIController.h"
#include "game/ui/results/ResultScreenComponents.h"
#include "game/ui/shop/GroupPlayersPanel.h"
#include "game/ui/shop/ShopComponents.h"
#include "game/ui/shop/UiScreenVitrine.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* SCENE = "scenes/MainScene.json";

TEST(ShopSceneTest, TheMenuOpensTheShopAndItsCloseButtonGoesBack) {
    // Registration comes before LoadFile, so the component types used in the scene are known by
    // the time the scene is read.
    game::RegisterGameComponents();
    game::RegisterResultScreenComponents();
    game::RegisterShopComponents();
    engine::TemplateLibrary library;
    auto loaded = library.LoadFile(SCENE);
    ASSERT_TRUE(loaded.Ok()) << "the game scene " << SCENE
                             << " does not load: " << (loaded.errors.empty() ? "" : loaded.errors.front());
    engine::Layers::Reset();
    engine::Screen::SetDrawableSize(1080, 1920);
    game::test::ScratchDir dir;
    auto prefs = engine::Prefs::Open(dir.Path());
    engine::Prefs::SetGlobal(prefs.get());
    game::NSGameData::GameData::ResetForTests();
    game::AdsController::ResetForTests();
    // The destructor runs on every way out, including the early return of a failed ASSERT. It is
    // declared after prefs and therefore destroyed first, so the global pointer is cleared before
    // the Prefs object it points to is freed.
    struct Restore {
        ~Restore() {
            game::AdsController::ResetForTests();
            game::NSGameData::GameData::ResetForTests();
            engine::Prefs::SetGlobal(nullptr);
            engine::Log::SetEnabled(true);
        }
    } restore;
    {
        // The inner block ends the world before restore runs: modules goes first, then world, both
        // while the preferences and game data are still in place.
        engine::World world(&library);
        game::GameModules modules(world, {});
        world.Instantiate(SCENE);
        world.Frame(engine::Time::VIRTUAL_FRAME_SECONDS);
        game::UIController* ui = game::UIController::Instance();
        ASSERT_NE(ui, nullptr);
        // May be null. It is kept as the baseline that closing the shop has to bring back.
        game::UIScreen* below = ui->TopScreen();

        // The cast gives null both for a missing window and for a window of another class, so one
        // assertion covers both.
        auto* shop =
            dynamic_cast<game::UiScreenVitrine*>(game::UIController::ShowWindow(game::EUIType::ShopScreen));
        ASSERT_NE(shop, nullptr) << "the screen table has no usable shop row";
        world.Frame(engine::Time::VIRTUAL_FRAME_SECONDS);
        EXPECT_EQ(ui->TopScreen(), shop);
        EXPECT_TRUE(shop->IsShown());
        EXPECT_EQ(shop->ScreenType(), game::EUIType::ShopScreen);
        ASSERT_NE(shop->CurrentBottleModel(), nullptr);
        EXPECT_EQ(shop->CurrentBottleModel()->layer(), engine::Layers::UI);
        // Four entries fit the page indices 0 to 3 that ShopScreenTest walks through.
        EXPECT_EQ(shop->_groupPlayersPanel->curItemsData.size(), 4u) << "this build has the premium page";

        shop->closeButton->Click();
        world.Frame(engine::Time::VIRTUAL_FRAME_SECONDS);
        EXPECT_FALSE(shop->IsShown());
        EXPECT_EQ(ui->TopScreen(), below);
        // With nothing open beforehand, the comparison above already demands an empty top, and
        // there is no screen left to ask.
        if (below) {
            EXPECT_TRUE(below->IsShown());
        }
    }
}

}  // namespace
