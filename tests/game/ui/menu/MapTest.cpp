// The map as shipped: opened from the main menu, its room buttons show the room progress as
// bottle gauges; a room button restarts the level of the current progress and closes the map.

#include "MenuFixture.h"

#include "engine/ui/Image.h"
#include "game/levels/LevelsControl.h"
#include "game/ui/menu/UIBottle.h"
#include "game/ui/menu/UILevelButton.h"
#include "game/ui/menu/UIMap.h"

namespace {

using game::EUIType;
using game::UIController;

class MapTest : public game::test::MenuFixture {
protected:
    // Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function
    // that returns a pointer. Callers must therefore check the result for null themselves.
    game::UIMap* OpenMap() {
        Tap(menu, "RootView/Bottom/Map");
        auto* map = dynamic_cast<game::UIMap*>(ui->TopScreen());
        EXPECT_NE(map, nullptr);
        return map;
    }
    static std::vector<game::UILevelButton*> Rooms(game::UIMap* map) {
        return map->gameObject().GetComponentsInChildren<game::UILevelButton>(true);
    }
};

// One map object is refreshed through several showings, and every room button is expected to show
// the same gauges, since the fills depend on the progress and not on the room.
TEST_F(MapTest, TheGaugesShowTheRoomProgressFiveLevelsABottle) {
    Start();
    struct Case {
        int progressLvl;  // room progress p = P % 5 + (P / 35) * 5
        std::vector<float> fills;
        std::vector<bool> activeOutlines;
    };
    // Bottle i gets p / 5 - i. For P = 37, p = 37 % 5 + (37 / 35) * 5 = 2 + 5 = 7, so the fills
    // are 1.4, 0.4 and -0.6. An outline is active only for a fill above zero, so p = 0 lights
    // none.
    const Case cases[] = {
        {37, {1.4f, 0.4f, -0.6f}, {true, true, false}},  // p = 7
        {0, {0.0f, -1.0f, -2.0f}, {false, false, false}},
        {4, {0.8f, -0.2f, -1.2f}, {true, false, false}},
    };
    game::UIMap* map = OpenMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(Rooms(map).size(), 7u) << "one button per room type";
    for (const Case& c : cases) {
        Data().SetProgressLvl(c.progressLvl);
        UIController::ShowWindow(EUIType::MapScreen);  // every showing refreshes
        for (game::UILevelButton* room : Rooms(map)) {
            const std::string what =
                fmt::format("P {} room {}", c.progressLvl, game::ROOM_TYPES.Name(room->roomType));
            ASSERT_EQ(room->bottles.size(), c.fills.size()) << what;
            for (size_t i = 0; i < c.fills.size(); ++i) {
                game::UIBottle* bottle = room->bottles[i];
                EXPECT_FLOAT_EQ(bottle->fillAmount, c.fills[i]) << what << " bottle " << i;
                // The bottle keeps the raw value, while its picture is clamped to 0..1: 1.4 is
                // drawn as 1 and -0.6 as 0.
                EXPECT_FLOAT_EQ(bottle->inlineImage->fillAmount, std::clamp(c.fills[i], 0.0f, 1.0f)) << what;
                EXPECT_EQ(bottle->outline->sprite,
                          c.activeOutlines[i] ? bottle->activeOutline : bottle->inactiveOutline)
                    << what << " bottle " << i;
            }
            EXPECT_TRUE(room->button->IsInteractable()) << what << ": p >= 0 always plays";
            EXPECT_EQ(room->buttonIcon->sprite, room->activeIcon) << what;
            // The mark must be on for the room of the last room type and off for the others.
            EXPECT_EQ(room->currentMark->activeSelf(), room->roomType == Data().LastRoomType()) << what;
        }
        UIController::Return();
    }
}

TEST_F(MapTest, ARoomButtonRestartsTheCurrentLevelAndClosesTheMap) {
    Start();
    session->PlayStart();
    session->SetStateMain();  // back in the menu with the bottle somewhere in the level
    ASSERT_EQ(Top(), EUIType::MainMenuScreen);
    // The screen on top is taken again after the round through play, so the taps and checks below
    // use the menu now showing.
    menu = dynamic_cast<game::UiScreenMain*>(ui->TopScreen());
    // An object id identifies one built room, so a different id later proves that the level was
    // rebuilt and not just reset in place.
    const engine::ObjectId firstRoomBefore = levels->Rooms[1].Id();

    game::UIMap* map = OpenMap();
    ASSERT_NE(map, nullptr);
    // The map lies over the menu, which stays on the stack below it.
    EXPECT_EQ(ui->Stack().size(), 2u);
    game::UILevelButton* kitchen = nullptr;
    for (game::UILevelButton* room : Rooms(map))
        if (room->roomType == game::RoomType::Kitchen) kitchen = room;
    ASSERT_NE(kitchen, nullptr);
    kitchen->button->Click();  // any room: the level of the current progress

    EXPECT_NE(levels->Rooms[1].Id(), firstRoomBefore) << "the level was built again";
    EXPECT_EQ(session->CurrentState(), game::StateGameManager::State::MainMenu);
    EXPECT_EQ(ui->Stack().size(), 1u);
    EXPECT_EQ(Top(), EUIType::MainMenuScreen);
    EXPECT_TRUE(menu->IsShown());
    EXPECT_FALSE(map->IsShown());
}

TEST_F(MapTest, TheCloseButtonReturnsToTheMenuAndEachShowingRaisesShowBegin) {
    Start();
    game::UIMap* map = OpenMap();
    ASSERT_NE(map, nullptr);
    int showBegins = 0;
    // Subscribed after the first opening, so the expected count of one belongs to the second
    // opening alone.
    map->showBegin.Add([&] { ++showBegins; });
    Tap(map, "RootView/Content/Close");
    EXPECT_FALSE(map->IsShown());
    EXPECT_EQ(Top(), EUIType::MainMenuScreen);
    EXPECT_TRUE(menu->IsShown());
    OpenMap();
    EXPECT_EQ(showBegins, 1);
}

}  // namespace
