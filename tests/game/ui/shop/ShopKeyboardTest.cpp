// The shop without a mouse: the arrows move over the bottle tiles of the page in view, moving on
// past a page's last column turns the page (and the focus lands on the new page's tile in the
// same row), and Enter or a controller's A picks the focused bottle.

#include "ShopFixture.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiInputFeed.h"
#include "engine/window/Input.h"

namespace game::test {
namespace {

class ShopKeyboardTest : public ShopFixture {
protected:
    void OpenWithFocus() {
        Open();
        // As the screen manager does for the shop on top of the stack.
        ui->Focus().SetScopeProvider([this] {
            return engine::ui::FocusNavigator::Scope{{shop->rootView.Get()}, shop->defaultFocus.Get()};
        });
    }
    // A press and its release, fed to the UI as the hosts feed it; then the frames a page turn
    // takes to come to rest.
    template <typename Press>
    void Pressed(Press press) {
        for (bool down : {true, false}) {
            engine::Input::BeginFrame();
            press(down);
            engine::ui::FeedUiFromInput(*world, *ui);
            Frames(1);
        }
        for (int i = 0; i < 120 && List().IsMoving(); ++i) {
            engine::Input::BeginFrame();
            engine::ui::FeedUiFromInput(*world, *ui);
            Frames(1);
        }
        engine::Input::BeginFrame();
        engine::ui::FeedUiFromInput(*world, *ui);  // the focus follows a page that came to rest
        Frames(1);
    }
    void Key(engine::Key k) {
        Pressed([k](bool d) { engine::Input::KeyEvent(k, d); });
    }
    void Pad(engine::PadButton b) {
        Pressed([b](bool d) { engine::Input::ControllerButton(2, b, d); });
    }
    // The bottle of the focused tile; Unknown-like -1 when the focus is not on a tile.
    int FocusedBottle() {
        engine::ui::Selectable* s = ui->Focus().Focused();
        auto* tile = s ? s->gameObject().GetComponent<VitrinePlayerItemView>() : nullptr;
        return tile && tile->Entry() ? int(tile->Entry()->PlayerType) : -1;
    }
};

TEST_F(ShopKeyboardTest, ArrowsWalkTheTilesAndTurnThePagesAndEnterPicksABottle) {
    OpenWithFocus();
    const std::vector<EPlayerType> coins = CatalogGroup(EPlayerGroupType::ForCurrency);
    const std::vector<EPlayerType> videos = CatalogGroup(EPlayerGroupType::ForAds);
    std::vector<EPlayerType> premium;
    for (const PlayerData& e : PlayersSettings::Shared().premiumBottleList) premium.push_back(e.PlayerType);
    ASSERT_GE(coins.size(), 12u);
    ASSERT_GE(videos.size(), 3u);
    ASSERT_FALSE(premium.empty());

    Key(engine::Key::Down);
    EXPECT_EQ(FocusedBottle(), int(coins[0])) << "the first tile of the page in view";
    Key(engine::Key::Right);
    Key(engine::Key::Right);
    EXPECT_EQ(FocusedBottle(), int(coins[2]));
    Key(engine::Key::Down);
    EXPECT_EQ(FocusedBottle(), int(coins[5])) << "the row below";
    Key(engine::Key::Up);
    Key(engine::Key::Right);
    EXPECT_EQ(List().NearestCell(), 1) << "past the last column the page turns";
    EXPECT_EQ(FocusedBottle(), int(coins[9])) << "the new page's first tile in the row we left";
    Key(engine::Key::Left);
    EXPECT_EQ(List().NearestCell(), 0);
    EXPECT_EQ(FocusedBottle(), int(coins[2])) << "back: the old page's last tile in that row";

    // With a controller, on to the video page and the premium page.
    for (int i = 0; i < 4; ++i) Pad(engine::PadButton::DPadRight);
    EXPECT_EQ(List().NearestCell(), 2);
    EXPECT_EQ(FocusedBottle(), int(videos[0]));
    for (int i = 0; i < 3; ++i) Pad(engine::PadButton::DPadRight);
    EXPECT_EQ(List().NearestCell(), 3);
    EXPECT_EQ(FocusedBottle(), int(premium[0]));
    Pad(engine::PadButton::A);
    EXPECT_EQ(Data().CurrentPlayer(), premium[0]) << "A picks the focused (always unlocked) bottle";

    Key(engine::Key::Tab);
    EXPECT_NE(FocusedBottle(), int(premium[0])) << "Tab goes on to the next control";
}

}  // namespace
}  // namespace game::test
