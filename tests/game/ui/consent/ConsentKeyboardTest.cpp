// The consent pages without a mouse: the keyboard (arrows, Enter) and a controller (D-pad, A)
// go through every page, switch a consent off, keep the refusal and reopen the pages from the
// banner, with the focus starting on each page's main button.

#include "ConsentFixture.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiInputFeed.h"
#include "game/ui/consent/UiScreenHello.h"

namespace game::test {
namespace {

class ConsentKeyboardTest : public ConsentFixture {
protected:
    // A press in one frame and its release in the next, fed to the UI as the hosts feed it.
    template <typename Press>
    void Pressed(Press press) {
        for (bool down : {true, false}) {
            engine::Input::BeginFrame();
            press(down);
            engine::ui::FeedUiFromInput(*world, ui);
            Frames(1);
        }
        engine::Input::BeginFrame();
    }
    void Key(engine::Key k) {
        Pressed([k](bool d) { engine::Input::KeyEvent(k, d); });
    }
    void Pad(engine::PadButton b) {
        Pressed([b](bool d) { engine::Input::ControllerButton(4, b, d); });
    }
    engine::GameObject* Focused() {
        engine::ui::Selectable* s = ui.Focus().Focused();
        return s ? &s->gameObject() : nullptr;
    }
    engine::GameObject* Page(const char* path) {
        return At(controller->Instantiated(EUIType::GdprScreen)->rootView.Get(), path);
    }
    UiScreenHello* Hello() {
        return dynamic_cast<UiScreenHello*>(controller->Instantiated(EUIType::GdprScreen));
    }
};

TEST_F(ConsentKeyboardTest, ArrowsAndEnterGoThroughThePagesAndTheControllerKeepsTheChoice) {
    Build();
    Data().AnaliticsAllowed = Data().AdsAllowed = true;  // as the ad controller leaves them
    ASSERT_NE(UIController::ShowWindow(EUIType::GdprScreen), nullptr);
    Frames(1);
    ASSERT_EQ(Hello()->CurrentPage(), UiScreenHello::PageType::Welcome);

    Key(engine::Key::Down);
    EXPECT_EQ(Focused(), Page("Welcome/Body/Continue")) << "the first key shows the page's button";
    Key(engine::Key::Return);
    ASSERT_EQ(Hello()->CurrentPage(), UiScreenHello::PageType::Description);
    EXPECT_EQ(Focused(), Page("Description/Body/Next")) << "a new page starts on its button";
    Key(engine::Key::Return);
    ASSERT_EQ(Hello()->CurrentPage(), UiScreenHello::PageType::Select);
    EXPECT_EQ(Focused(), Page("Select/Body/Confirm"));
    Key(engine::Key::Up);
    EXPECT_EQ(Focused(), Page("Select/Body/Ads/Switch"));
    Key(engine::Key::Return);
    EXPECT_FALSE(Hello()->advertisingToggle->isOn) << "Enter flips the focused switch";
    Key(engine::Key::Up);
    EXPECT_EQ(Focused(), Page("Select/Body/Analytics/Switch"));
    Key(engine::Key::Down);
    Key(engine::Key::Down);
    Key(engine::Key::Return);
    ASSERT_EQ(Hello()->CurrentPage(), UiScreenHello::PageType::Warning) << "a refusal asks again";
    EXPECT_TRUE(Data().AnaliticsAllowed);
    EXPECT_FALSE(Data().AdsAllowed);

    // The same screen with a controller: the warning page's "keep my choice" below its "back".
    EXPECT_EQ(Focused(), Page("Warning/Body/Back"));
    Pad(engine::PadButton::DPadDown);
    EXPECT_EQ(Focused(), Page("Warning/Body/Keep"));
    Pad(engine::PadButton::A);
    EXPECT_FALSE(Shown(EUIType::GdprScreen)) << "A keeps the refusal and leaves";
    WarningHello* banner = WarningHello::Instance();
    ASSERT_NE(banner, nullptr);
    if (!banner->thisRoot->activeInHierarchy()) banner->Show();  // the ad controller's part
    Frames(1);

    // With no screen stacked the banner is what the D-pad reaches; A on it reopens the pages.
    Pad(engine::PadButton::DPadUp);
    EXPECT_EQ(Focused(), banner->thisRoot.Get());
    Pad(engine::PadButton::A);
    ASSERT_TRUE(Shown(EUIType::GdprScreen));
    Frames(1);
    EXPECT_FALSE(Hello()->advertisingToggle->isOn) << "the switches as the player left them";
}

TEST_F(ConsentKeyboardTest, ThePointerPutsTheFocusAwayAndTheBackKeyKeepsItsRule) {
    Build();
    Data().AnaliticsAllowed = Data().AdsAllowed = true;
    UIController::ShowWindow(EUIType::GdprScreen);
    Frames(1);
    Hello()->SelectCanvOn();
    Key(engine::Key::Tab);
    ASSERT_EQ(Focused(), Page("Select/Body/Confirm"));
    Tap(Page("Select/Body/Analytics/Switch"));
    EXPECT_EQ(Focused(), nullptr) << "a tap hides the focus";
    EXPECT_FALSE(Hello()->analyticsToggle->isOn);
    Key(engine::Key::Space);
    EXPECT_EQ(Hello()->CurrentPage(), UiScreenHello::PageType::Select)
        << "without focus the space bar presses nothing";

    PressBack();
    EXPECT_EQ(Hello()->CurrentPage(), UiScreenHello::PageType::Description)
        << "the back key keeps its rule for this page";
    Key(engine::Key::Down);
    EXPECT_EQ(Focused(), Page("Description/Body/Next"));
}

}  // namespace
}  // namespace game::test
