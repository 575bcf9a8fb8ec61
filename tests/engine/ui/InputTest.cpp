#include "UiTestWorld.h"
#include "engine/ui/BackgroundTap.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace engine::ui::testing {
namespace {

// Two canvases on a 540 x 960 window (half a pixel per unit):
//   "Menu" (sort order 0): a full-screen tap area, then buttons Under (centre) and Over
//   (overlapping Under's right half, added later);
//   "Popup" (sort order 5, made first): a button Top over Over's right end.
class InputTest : public UiTestWorld {
protected:
    void SetUp() override {
        Canvas* popup = MakeCanvas("Popup", 5);
        menu = MakeCanvas("Menu", 0);
        auto* background = MakeFull("Background", menu);
        background->gameObject().AddComponent<BackgroundTap>()->onTap.Add(
            [this] { clicks.push_back("background"); });
        under = AddButton("Under", menu, {0, 0}, {400, 200});
        over = AddButton("Over", menu, {200, 0}, {400, 200});
        top = AddButton("Top", popup, {400, 0}, {200, 200});
        ui.BackgroundTapped.Add([this](glm::vec2) { clicks.push_back("nothing"); });
        Frame();
    }
    Button* AddButton(const std::string& name, Component* parent, glm::vec2 position, glm::vec2 size) {
        auto* rt = MakeCentered(name, parent, position, size);
        rt->gameObject().AddComponent<Image>();
        auto* b = rt->gameObject().AddComponent<Button>();
        b->onClick.Add([this, name] { clicks.push_back(name); });
        return b;
    }
    // Window pixels of a point given in reference units from the screen's centre (y up).
    static glm::vec2 At(float x, float y) { return {270 + x * 0.5f, 480 - y * 0.5f}; }

    Canvas* menu = nullptr;
    Button *under = nullptr, *over = nullptr, *top = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(InputTest, TopMostWidgetTakesTheTap) {
    struct Case {
        glm::vec2 at;
        const char* taker;
    } cases[] = {
        {At(-100, 0), "Under"},      // Under alone
        {At(100, 0), "Over"},        // Under and Over: the later sibling is on top
        {At(350, 0), "Top"},         // Over and Top: the higher canvas wins though made first
        {At(0, 600), "background"},  // only the tap area
    };
    for (const Case& c : cases) {
        clicks.clear();
        Tap(c.at);
        EXPECT_EQ(clicks, std::vector<std::string>{c.taker}) << c.taker;
    }
}

TEST_F(InputTest, MissWithoutTapAreaGoesToTheBackgroundEvent) {
    world.Find("Background")->SetActive(false);
    Tap(At(0, 600));
    EXPECT_EQ(clicks, std::vector<std::string>{"nothing"});
}

TEST_F(InputTest, DisabledControlsBlockButDoNotClick) {
    over->SetInteractable(false);
    Tap(At(100, 0));
    EXPECT_TRUE(clicks.empty()) << "a disabled button keeps the tap from what lies behind it";

    over->SetInteractable(true);
    over->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    Tap(At(100, 0));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(InputTest, GroupThatDoesNotBlockLetsTheTapThrough) {
    over->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap(At(100, 0));
    EXPECT_EQ(clicks, std::vector<std::string>{"Under"});
}

TEST_F(InputTest, InactiveAndTransparentToPointerWidgetsAreSkipped) {
    over->gameObject().SetActive(false);
    Tap(At(100, 0));
    EXPECT_EQ(clicks, std::vector<std::string>{"Under"});

    clicks.clear();
    // A label over a button does not take its taps.
    auto* label = MakeCentered("Label", menu, {-100, 0}, {300, 100});
    label->gameObject().AddComponent<Text>()->text = "Play";
    Tap(At(-100, 0));
    EXPECT_EQ(clicks, std::vector<std::string>{"Under"});
}

TEST_F(InputTest, ClickNeedsTheReleaseOverTheButton) {
    Press(At(-100, 0));
    EXPECT_EQ(under->State(), SelectionState::Pressed);
    Move(At(-100, 400));
    EXPECT_EQ(under->State(), SelectionState::Normal) << "sliding off shows the normal look";
    Release(At(-100, 400));
    EXPECT_TRUE(clicks.empty());

    Press(At(-100, 0));
    Move(At(-100, 400));
    Move(At(-90, 0));
    Release(At(-90, 0));
    EXPECT_EQ(clicks, std::vector<std::string>{"Under"});
}

TEST_F(InputTest, ButtonHiddenWhileHeldDoesNotClick) {
    Press(At(-100, 0));
    under->gameObject().SetActive(false);
    Release(At(-100, 0));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(InputTest, TapWithoutPlaceGoesToTheBackground) {
    PointerState space;
    space.position = At(-100, 0);  // the mouse happens to rest over a button
    space.down = true;
    space.hasPosition = false;
    ui.DispatchPointer(world, space);
    EXPECT_EQ(clicks, std::vector<std::string>{"nothing"});
}

}  // namespace
}  // namespace engine::ui::testing
