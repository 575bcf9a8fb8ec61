// Keyboard and controller focus: which neighbour an arrow picks, and what the keys do to the
// controls of a small screen fed the way the hosts feed the UI (FeedUiFromInput).

#include "UiTestWorld.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiInputFeed.h"
#include "engine/window/Input.h"

#include <string>
#include <vector>

namespace engine::ui::testing {
namespace {

using Dir = FocusNavigator::Direction;

// SpatialNeighbour gets the rectangle to start from, a direction and the rectangles of the other
// controls. It answers with an index into that list, negative when nothing lies that way. The
// table below speaks of indices into c instead, so the loop has to translate.
TEST(SpatialNeighbour, PicksTheNearestControlAheadPreferringItsOwnRowOrColumn) {
    // Window pixels, y down: a row of three 100 x 60 tiles at y 100, one more row at y 300, a wide
    // button across the bottom at y 500, and a small one up and to the right, off both rows.
    const std::vector<UiRect> c = {
        {0, 100, 100, 60}, {200, 100, 100, 60}, {400, 100, 100, 60},  // 0 1 2
        {0, 300, 100, 60}, {200, 300, 100, 60}, {400, 300, 100, 60},  // 3 4 5
        {0, 500, 500, 80},                                            // 6
        {560, 20, 40, 40},                                            // 7
    };
    // Up from button 6 expects tile 4: the button spans x 0 to 500, so its centre is at 250, which
    // is also the centre of tile 4. Up from tile 2 finds nothing sharing its column (x 400 to
    // 500), and button 7 at x 560 to 600 is taken instead of giving up.
    struct Case {
        const char* what;
        int from;
        Dir direction;
        int expected;
    } cases[] = {
        {"right along the row", 0, Dir::Right, 1},
        {"left along the row", 2, Dir::Left, 1},
        {"down the column", 1, Dir::Down, 4},
        {"down onto the wide button below the row", 4, Dir::Down, 6},
        {"up from the wide button: the column over its centre", 6, Dir::Up, 4},
        {"nothing lies left of the first column", 3, Dir::Left, -1},
        {"the row's neighbour beats the nearer control off the row", 1, Dir::Right, 2},
        {"off every row, the nearest ahead", 2, Dir::Up, 7},
        {"nothing below the bottom", 6, Dir::Down, -1},
    };
    for (const Case& k : cases) {
        // The starting control is left out, so the positions after it shift by one. From tile 1,
        // others[1] is tile 2, and index[1] holds that 2.
        std::vector<UiRect> others;
        std::vector<int> index;
        for (int i = 0; i < int(c.size()); ++i)
            if (i != k.from) {
                others.push_back(c[size_t(i)]);
                index.push_back(i);
            }
        const int got = FocusNavigator::SpatialNeighbour(c[size_t(k.from)], k.direction, others);
        // A negative answer becomes -1 before index is read, because it is no position in the
        // list.
        EXPECT_EQ(got < 0 ? -1 : index[size_t(got)], k.expected) << k.what;
    }
}

// The buttons and the background all write to one list, clicks, so a test sees who was pressed, in
// what order, and that nobody else was. The order in which SetUp makes the controls matters too:
// the Tab checks expect Play, Shop, Map, Switch.
class FocusNavigatorTest : public UiTestWorld {
protected:
    void SetUp() override {
        // Input and Screen are used through static calls, so whatever an earlier test left there
        // is replaced before the screen is built.
        Input::Reset();
        Screen::SetDrawableSize(540, 960);
        canvas = MakeCanvas("Canvas");
        root = &MakeFull("Screen", canvas)->gameObject();
        // The lambda reads root through this, so it must not be called once the fixture is gone;
        // TearDown puts an empty provider in its place.
        ui.Focus().SetScopeProvider([this] { return FocusNavigator::Scope{{root}, nullptr}; });
        ui.BackgroundTapped.Add([this](glm::vec2) { clicks.push_back("background"); });
        // Reference units (1080 x 1920): a large Play button in the middle, Shop and Map buttons
        // in a row below it, and a switch above it.
        play = MakeButton("Play", {0, 0}, {600, 200});
        // In window pixels Play spans x 120 to 420, Shop 70 to 170 and Map 370 to 470. Each lies
        // 50 pixels under Play's width and equally far down, so going down from Play is a tie that
        // the order of creation settles.
        shop = MakeButton("Shop", {-300, -400}, {200, 200});
        map = MakeButton("Map", {300, -400}, {200, 200});
        auto* sw = MakeCentered("Switch", root->GetComponent<RectTransform>(), {0, 400}, {190, 100});
        sw->gameObject().AddComponent<Image>()->sprite = "rounded:50";
        toggle = sw->gameObject().AddComponent<Toggle>();
        Frame();
    }
    void TearDown() override {
        ui.Focus().SetScopeProvider({});
        Input::Reset();
    }

    Button* MakeButton(const std::string& name, glm::vec2 at, glm::vec2 size) {
        auto* rt = MakeCentered(name, root->GetComponent<RectTransform>(), at, size);
        rt->gameObject().AddComponent<Image>()->sprite = "rounded:40";
        auto* b = rt->gameObject().AddComponent<Button>();
        // The name is captured by value, since the handler runs long after MakeButton has
        // returned.
        b->onClick.Add([this, name] { clicks.push_back(name); });
        return b;
    }

    // One frame with a press, one with the release, fed to the UI as the hosts feed it.
    void Press(void (*down)(bool)) {
        // In each round the event is sent after BeginFrame and before FeedUiFromInput, so the UI
        // gets it in the same frame. Press and release need a frame each to be seen as two
        // separate states.
        for (bool d : {true, false}) {
            Input::BeginFrame();
            down(d);
            FeedUiFromInput(world, ui);
            Frame();
        }
    }
    void Key(engine::Key k) {
        // Press takes a plain function pointer, which a lambda with captures cannot become. A
        // static local can be used without capturing it, so the key travels that way and is set
        // anew on each call.
        static engine::Key key;
        key = k;
        Press([](bool d) { Input::KeyEvent(key, d); });
    }
    void Pad(PadButton b) {
        static PadButton button;
        button = b;
        Press([](bool d) { Input::ControllerButton(7, button, d); });
    }
    void Click(Component* target) {
        const UiRect r = target->gameObject().GetComponent<RectTransform>()->ScreenRect();
        Input::BeginFrame();
        Input::InjectTap(r.Center());
        FeedUiFromInput(world, ui);
        Frame();
    }
    Selectable* Focused() { return ui.Focus().Focused(); }
    // The ring is looked up by name among the focused control's own children. The result is null
    // both when nothing is in focus and when the control has no such child, so callers check it
    // before use.
    GameObject* Ring() {
        Selectable* f = Focused();
        if (!f) return nullptr;
        for (Transform* t : f->transform().Children())
            if (t->gameObject().name == FocusNavigator::FOCUS_RING_NAME) return &t->gameObject();
        return nullptr;
    }

    Canvas* canvas = nullptr;
    GameObject* root = nullptr;
    Button *play = nullptr, *shop = nullptr, *map = nullptr;
    Toggle* toggle = nullptr;
    std::vector<std::string> clicks;
};

// The path is Play (shown), Shop, Map, then back up through Play to the switch. Going up from Map
// reaches Play because their columns overlap.
TEST_F(FocusNavigatorTest, ArrowsShowTheFocusThenMoveItAndEnterPresses) {
    EXPECT_EQ(Focused(), nullptr) << "nothing in focus before a key";
    Key(engine::Key::Down);
    ASSERT_EQ(Focused(), play) << "the first key shows the largest control, it does not move yet";
    ASSERT_NE(Ring(), nullptr);
    EXPECT_TRUE(Ring()->activeInHierarchy()) << "the highlight is drawn on the focused control";
    EXPECT_GT(Ring()->GetComponent<RectTransform>()->ScreenRect().width,
              play->gameObject().GetComponent<RectTransform>()->ScreenRect().width)
        << "the ring stands out around the control";
    Key(engine::Key::Down);
    Key(engine::Key::Right);
    EXPECT_EQ(Focused(), map);
    // The list holds Map alone, which also shows that the arrow keys before it pressed nothing on
    // their way.
    Key(engine::Key::Return);
    EXPECT_EQ(clicks, std::vector<std::string>({"Map"}));
    Key(engine::Key::Up);
    Key(engine::Key::Up);
    EXPECT_EQ(Focused(), toggle);
    Key(engine::Key::Return);
    EXPECT_TRUE(toggle->isOn) << "Enter flips a focused switch";
    Key(engine::Key::Tab);
    EXPECT_EQ(Focused(), play) << "Tab goes on in the screen's order, from the last control to the first";
    Key(engine::Key::Tab);
    EXPECT_EQ(Focused(), shop);
}

TEST_F(FocusNavigatorTest, SpaceAndAPressTheFocusedControlOnlyWhileTheKeysAreInUse) {
    Key(engine::Key::Space);
    EXPECT_EQ(clicks, std::vector<std::string>({"background"})) << "without focus the space bar is a tap";
    clicks.clear();
    // The space bar above gave no control the focus, so this first pad press only shows Play, as
    // the first arrow key does.
    Pad(PadButton::DPadDown);
    ASSERT_EQ(Focused(), play);
    Pad(PadButton::DPadUp);
    EXPECT_EQ(Focused(), toggle);
    Pad(PadButton::DPadUp);
    EXPECT_EQ(Focused(), toggle) << "nothing lies above the switch";
    Pad(PadButton::DPadDown);
    Pad(PadButton::DPadDown);
    EXPECT_EQ(Focused(), shop) << "below Play, Shop and Map are as near: the first found stays";
    // The pad's A and the space bar each press Shop once. No "background" entry may appear between
    // them, or the space bar would have acted twice.
    Pad(PadButton::A);
    Key(engine::Key::Space);
    EXPECT_EQ(clicks, std::vector<std::string>({"Shop", "Shop"})) << "the tap is taken by the focus";

    clicks.clear();
    Click(map);
    EXPECT_EQ(clicks, std::vector<std::string>({"Map"}));
    EXPECT_EQ(Focused(), nullptr) << "a click puts the keys away";
    EXPECT_EQ(Ring() ? Ring()->activeInHierarchy() : false, false);
    Key(engine::Key::Space);
    EXPECT_EQ(clicks.back(), "background");
}

TEST_F(FocusNavigatorTest, ControlsThatCannotBeUsedOrSeenAreSkipped) {
    Key(engine::Key::Down);
    // The two controls below Play drop out for different reasons: Map is disabled, while Shop
    // stays enabled but is scaled to no size.
    map->SetInteractable(false);
    shop->gameObject().transform().SetLocalScale({0.0f, 0.0f, 1.0f});  // folded away
    Key(engine::Key::Down);
    EXPECT_EQ(Focused(), play) << "nothing usable below";

    // A clipping mask that shows only its upper half hides the switch's lower twin.
    auto* window = MakeCentered("Window", root->GetComponent<RectTransform>(), {0, -800}, {400, 120});
    // In units from the screen's centre the window spans y -740 to -860 and the button inside it
    // -950 to -1050, so the mask leaves none of it to see.
    window->gameObject().AddComponent<RectMask>();
    auto* hidden = MakeCentered("Hidden", window, {0, -200}, {300, 100});
    hidden->gameObject().AddComponent<Button>();
    const std::vector<Selectable*> all = ui.Focus().Candidates();
    EXPECT_EQ(std::count(all.begin(), all.end(), hidden->gameObject().GetComponent<Button>()), 0);
    // Five controls exist by now. Map is disabled, Shop is folded away and the masked button is
    // clipped, which leaves two.
    EXPECT_EQ(all.size(), 2u) << "Play and the switch";
}

TEST_F(FocusNavigatorTest, AFocusedSliderTakesLeftAndRight) {
    auto* rt = MakeCentered("Volume", root->GetComponent<RectTransform>(), {0, -700}, {600, 80});
    rt->gameObject().AddComponent<Image>();
    auto* slider = rt->gameObject().AddComponent<Slider>();
    slider->value = 0.5f;
    Frame();
    // The focus is set directly, so the first key already acts on the slider instead of being
    // spent on showing the focus.
    ui.Focus().SetFocused(slider);
    Key(engine::Key::Right);
    EXPECT_NEAR(slider->value, 0.6f, 1e-5f);
    // Each key press moves the value by 0.1: 0.5 to 0.6 with Right, then 0.5 and 0.4 with the two
    // Lefts.
    Key(engine::Key::Left);
    Key(engine::Key::Left);
    EXPECT_NEAR(slider->value, 0.4f, 1e-5f);
    EXPECT_EQ(Focused(), slider);
    Key(engine::Key::Up);
    EXPECT_NE(Focused(), slider) << "up and down still move";
}

}  // namespace
}  // namespace engine::ui::testing
