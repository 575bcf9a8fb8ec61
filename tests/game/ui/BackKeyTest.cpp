// The back key on each screen of the shipped game scene: the screens the player may back out of
// close and show the menu again; every other screen stays on top as it was.

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/window/Input.h"
#include "game/GameSetup.h"
#include "game/GameTestSupport.h"
#include "game/data/GameData.h"
#include "game/data/PlayersSettings.h"
#include "game/ui/UIController.h"
#include "game/ui/UIScreen.h"
#include "game/ui/UISettings.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using game::EUIType;
using game::UIController;

constexpr const char* SCENE = "scenes/MainScene.json";

// One row per screen: closes is true when the back key must take the screen off the stack and
// bring the menu back, false when the stack must not change at all.
struct BackCase {
    EUIType type;
    bool closes;
};

// Every screen the shipped table stacks (the waiting overlay is outside the stack).
constexpr BackCase CASES[] = {
    {EUIType::ShopScreen, true},       {EUIType::MapScreen, true},
    {EUIType::RateUsScreen, true},     {EUIType::MainMenuScreen, false},
    {EUIType::GdprScreen, false},      {EUIType::PauseScreen, false},
    {EUIType::ExitScreen, false},      {EUIType::LevelDoneScreen, false},
    {EUIType::LevelFailScreen, false}, {EUIType::SecondChanceScreen, false},
    {EUIType::OptionsScreen, true},
};

TEST(BackKeyTest, EachShippedScreenClosesOnTheBackKeyOrStaysAsItWas) {
    game::RegisterGameComponents();
    engine::TemplateLibrary library;
    engine::Screen::SetDrawableSize(1080, 1920);
    game::test::ScratchDir dir;
    auto prefs = engine::Prefs::Open(dir.Path());
    engine::Prefs::SetGlobal(prefs.get());
    game::NSGameData::GameData::ResetForTests();
    game::PlayersSettings::ResetSharedForTests();
    // Its destructor also runs after a failed ASSERT, which returns from the test at once. It is
    // declared after prefs but before world and modules, so those two are destroyed first, then
    // the global pointer is cleared, and only then is the store freed.
    struct Restore {
        ~Restore() {
            engine::Input::Reset();
            game::NSGameData::GameData::ResetForTests();
            engine::Prefs::SetGlobal(nullptr);
            engine::Log::SetEnabled(true);
        }
    } restore;

    engine::World world(&library);
    game::GameModules modules(world, {});
    auto loaded = library.LoadFile(SCENE);
    ASSERT_TRUE(loaded.Ok()) << (loaded.errors.empty() ? "" : loaded.errors.front());
    world.Instantiate(SCENE);
    world.Frame(engine::Time::VIRTUAL_FRAME_SECONDS);
    UIController* ui = UIController::Instance();
    ASSERT_NE(ui, nullptr);

    // A screen added to the shipped table needs its case here.
    std::set<EUIType> covered;
    for (const BackCase& c : CASES) covered.insert(c.type);
    const auto* table = ui->_uiSettings.Get();
    ASSERT_NE(table, nullptr);
    for (const game::UIData& row : table->screensPrefabs) {
        if (row.screenType == EUIType::WaitingScreen) continue;
        EXPECT_TRUE(covered.count(row.screenType)) << game::UI_TYPES.Name(row.screenType) << " has no case";
    }

    for (const BackCase& c : CASES) {
        const std::string name(game::UI_TYPES.Name(c.type));
        // Each case starts from the menu alone, so what the previous case left open cannot count.
        // The menu's own case skips the second ShowWindow because the menu is already up.
        UIController::CloseAllWindows();
        UIController::ShowWindow(EUIType::MainMenuScreen);
        if (c.type != EUIType::MainMenuScreen) {
            ASSERT_NE(UIController::ShowWindow(c.type), nullptr) << name;
        }
        // A copy, because the live stack changes under the key press. Comparing the pointers later
        // also shows a screen that was replaced or moved, which a size check would miss.
        const std::vector<game::UIScreen*> before = ui->Stack();

        engine::Input::BeginFrame();
        engine::Input::InjectBack();
        world.Frame(engine::Time::VIRTUAL_FRAME_SECONDS);
        // Ends the frame's input so the injected press does not carry over into the next case.
        engine::Input::BeginFrame();

        if (c.closes) {
            // For the shop, two stacked screens become one. before.back() is read after it closed,
            // so this relies on closing to hide the screen and not destroy it.
            ASSERT_EQ(ui->Stack().size(), before.size() - 1) << name;
            EXPECT_FALSE(before.back()->IsShown()) << name;
            EXPECT_EQ(ui->TopScreen()->ScreenType(), EUIType::MainMenuScreen) << name;
            EXPECT_TRUE(ui->TopScreen()->IsShown()) << name;
        } else {
            EXPECT_EQ(ui->Stack(), before) << name;
            // An equal stack alone would not notice a top screen hidden in place.
            EXPECT_TRUE(ui->TopScreen()->IsShown()) << name;
        }
    }
    UIController::CloseAllWindows();
}

}  // namespace
