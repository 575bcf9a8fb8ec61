/*
 * Drives a snapping list of five pages by drags, swipes, taps and calls, and checks where it comes
 * to rest, which snaps it reports and how few views it makes. The fixture is itself the data
 * source: ReloadData and scrolling make the list ask it for the cell count, sizes and views, and
 * it binds each view it hands out. Snaps are gathered through a listener, so a test moves the
 * list, runs frames until it rests, and then reads the gathered indices and the scroll position.
 */
#include "UiTestWorld.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SnapScrollList.h"

#include <vector>

namespace engine::ui::testing {
namespace {

// A page view that counts its bindings.
class TestPage : public ScrollCellView {
public:
    int bindings = 0;
};

// Five full-width pages on a 540 x 960 window; the page template has a button in its middle.
class ScrollListTest : public UiTestWorld, public IScrollListDataSource {
protected:
    void SetUp() override {
        // The type has to be registered before the template is loaded, since the JSON names it.
        ComponentRegistry::Get().Register<TestPage>("TestPage");
        ASSERT_TRUE(world.Templates().AddFromJson("ui/TestPage.json", R"({
            "name": "Page", "components": [{"type": "RectTransform"}, {"type": "TestPage"},
                                           {"type": "Image", "color": "#3080ff"}],
            "children": [{"name": "Buy", "components": [
                {"type": "RectTransform", "sizeDelta": [300, 120]}, {"type": "Image"}, {"type": "Button"}]}]
        })"));
        page = world.Templates().Load("ui/TestPage.json");
        ASSERT_NE(page, nullptr);
        Canvas* canvas = MakeCanvas("Shop");
        list = MakeRect("Pages", canvas, {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 800})
                   ->gameObject()
                   .AddComponent<SnapScrollList>();
        // The source is set before ReloadData, which needs it for the cells. The listener is also
        // in place by then, so a snap wrongly reported by the reload would be caught.
        list->SetDataSource(this);
        list->snapped.Add([this](int index, ScrollCellView* view) {
            snaps.push_back(index);
            // This runs on each snap in each test: the view handed over must be the one the list
            // holds for that index.
            EXPECT_EQ(view, list->ViewOf(index));
        });
        list->ReloadData();
        Frame();
    }

    int GetNumberOfCells(SnapScrollList&) override { return 5; }
    // Sizes are in canvas units, so page n rests at scroll position n * 1080, while a drag of 540
    // window pixels covers one page.
    float GetCellViewSize(SnapScrollList&, int) override { return 1080; }
    ScrollCellView* GetCellView(SnapScrollList& l, int dataIndex, int) override {
        // The list supplies the view, either recycled or new, so whatever an earlier page left on
        // it must be overwritten here. The name carries the index so that a test can tell which
        // page a view was last bound to.
        auto* v = static_cast<TestPage*>(l.GetCellView(*page));
        if (!v) return nullptr;
        v->gameObject().name = "Cell " + std::to_string(dataIndex);
        ++v->bindings;
        ++bindings;
        return v;
    }

    // The tests count on 120 frames being enough for any glide and snap to end.
    void Settle() { Frames(120); }
    std::vector<TestPage*> Views() {
        std::vector<TestPage*> out;
        for (auto* o : world.FindObjectsOfType<TestPage>()) out.push_back(o);
        return out;
    }

    const Template* page = nullptr;
    SnapScrollList* list = nullptr;
    std::vector<int> snaps;
    int bindings = 0;
};

// Window pixels: the list spans the width at the middle; a page is 540 pixels wide.
constexpr glm::vec2 MIDDLE(400, 480);

TEST_F(ScrollListTest, ReloadShowsTheFirstPageWithFewViews) {
    EXPECT_EQ(list->NumberOfCells(), 5);
    EXPECT_EQ(list->NearestCell(), 0);
    ASSERT_NE(list->ViewOf(0), nullptr);
    EXPECT_EQ(list->ViewOf(0)->dataIndex, 0);
    EXPECT_LE(Views().size(), 2u) << "the page in view and its neighbour";
    EXPECT_TRUE(snaps.empty()) << "reloading is not a snap";
}

TEST_F(ScrollListTest, DragThenRestSnapsToTheNearestPage) {
    // The drag starts at x 400, clear of the Buy button, which covers 195 to 345. It moves the
    // list by 600 units, past the half at 540, so page 1 is nearest.
    DragAndHold(MIDDLE, MIDDLE - glm::vec2(300, 0), 20);  // more than half a page
    Settle();
    EXPECT_EQ(snaps, std::vector<int>{1});
    EXPECT_NEAR(list->ScrollPosition(), 1080, 0.5f);

    snaps.clear();
    // From 1080 the list goes back 400 units to 680, which is still nearer to page 1. Returning to
    // the same page is reported as a snap again.
    DragAndHold(MIDDLE, MIDDLE + glm::vec2(200, 0), 20);  // less than half a page back
    Settle();
    EXPECT_EQ(snaps, std::vector<int>{1});
    EXPECT_NEAR(list->ScrollPosition(), 1080, 0.5f);
}

TEST_F(ScrollListTest, SwipeGlidesOnAndSnaps) {
    // 150 pixels are 300 units, less than half a page, so without the release speed the list would
    // fall back to page 0.
    Drag(MIDDLE, MIDDLE - glm::vec2(150, 0), 3);  // a quarter page, fast
    EXPECT_TRUE(list->IsMoving());
    Settle();
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_GE(snaps[0], 1) << "the release speed carries it past the first page";
    EXPECT_EQ(list->NearestCell(), snaps[0]);
    EXPECT_FALSE(list->IsMoving());
}

TEST_F(ScrollListTest, OnePagePerSwipe) {
    list->onePagePerSwipe = true;
    Drag(MIDDLE, MIDDLE - glm::vec2(150, 0), 3);
    Settle();
    EXPECT_EQ(snaps, std::vector<int>{1});
    Drag(MIDDLE, MIDDLE + glm::vec2(150, 0), 3);
    Settle();
    EXPECT_EQ(snaps, (std::vector<int>{1, 0}));
}

TEST_F(ScrollListTest, DragPastTheEndsComesBack) {
    Drag(MIDDLE, MIDDLE + glm::vec2(400, 0), 30);  // before the first page
    Settle();
    EXPECT_EQ(snaps, std::vector<int>{0});
    // The jump adds nothing to snaps, so the next entry comes from the drag alone.
    list->JumpToCell(4);
    Drag(MIDDLE, MIDDLE - glm::vec2(400, 0), 30);  // after the last
    Settle();
    EXPECT_EQ(snaps, (std::vector<int>{0, 4}));
    EXPECT_NEAR(list->ScrollPosition(), 4 * 1080, 0.5f);
}

TEST_F(ScrollListTest, ScrollingByCodeReusesViews) {
    list->ScrollToCell(4);
    Settle();
    EXPECT_EQ(snaps, std::vector<int>{4});
    EXPECT_LE(Views().size(), 3u) << "views are recycled, not made per page";
    // Page 3 is checked as well because the neighbour of the page in view keeps its view.
    for (int i : {3, 4}) {
        ASSERT_NE(list->ViewOf(i), nullptr);
        EXPECT_EQ(list->ViewOf(i)->dataIndex, i);
        EXPECT_EQ(list->ViewOf(i)->gameObject().name, "Cell " + std::to_string(i));
        EXPECT_TRUE(list->ViewOf(i)->gameObject().activeSelf());
    }
    EXPECT_GT(bindings, 3) << "each page shown was bound";
    list->JumpToCell(0);
    EXPECT_EQ(snaps.size(), 1u) << "a jump is not reported";
    EXPECT_EQ(list->ViewOf(0)->dataIndex, 0);
}

TEST_F(ScrollListTest, TapOnACellButtonClicksButADragDoesNot) {
    int clicks = 0;
    auto* buy = list->ViewOf(0)->gameObject().transform().Find("Buy")->gameObject().GetComponent<Button>();
    buy->onClick.Add([&] { ++clicks; });
    // The press begins on the button itself, so the list has to take the pointer over from it once
    // it moves.
    const glm::vec2 center(270, 480);
    Tap(center);
    EXPECT_EQ(clicks, 1);
    DragAndHold(center, center - glm::vec2(300, 0), 20);
    Settle();
    EXPECT_EQ(clicks, 1) << "the press became a drag of the list";
    EXPECT_EQ(snaps, std::vector<int>{1});
}

}  // namespace
}  // namespace engine::ui::testing
