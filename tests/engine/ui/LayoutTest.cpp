/*
 * Checks where widgets land on the screen. Each test sets a window size or takes the fixture's 540
 * x 960, builds a small tree under a canvas, and compares rectangles in window pixels with values
 * worked out by hand. Anchors, offsets and sizes are given in reference units with y up, while
 * screen rectangles have y down, so the expected numbers carry both the scale and the flip. The
 * window size is set before the canvas is made.
 */
#include "UiTestWorld.h"

#include <cmath>

namespace engine::ui::testing {
namespace {

class LayoutTest : public UiTestWorld {};

// The trace names the widget in a failure, since the same four checks serve them all. A hundredth
// of a pixel leaves room for float rounding.
void ExpectRect(const UiRect& got, const UiRect& want, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

struct ScreenCase {
    int width, height;
    float scale;  // Expand: the whole 1080 x 1920 reference fits
};

TEST_F(LayoutTest, AnchorsPlaceWidgetsOnEveryWindowShape) {
    // Expand takes the smaller of the two ratios: for 1920 x 1080 these are 1.778 by width and
    // 0.5625 by height.
    const ScreenCase cases[] = {{540, 960, 0.5f}, {1080, 1920, 1.0f}, {1920, 1080, 1080.0f / 1920.0f}};
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        UiScreen::SetSize(c.width, c.height);
        const float s = c.scale, w = float(c.width), h = float(c.height);
        Canvas* canvas = MakeCanvas("Canvas");
        EXPECT_NEAR(canvas->ScaleFactor(), s, 1e-5f);
        EXPECT_NEAR(canvas->Size().x, w / s, 0.01f);

        // Pinned to the top-right corner, 20 in from the right and 30 down from the top.
        auto* badge = MakeRect("Badge", canvas, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {1, 1});
        // With its pivot in the corner too, the badge ends 20 units from the right and is 200
        // wide, so it starts at 220. On the 540 x 960 window that is {430, 15, 100, 50}.
        ExpectRect(badge->ScreenRect(), {w - 220 * s, 30 * s, 200 * s, 100 * s}, "badge");

        // Stretched along the bottom, 50 short of each side, 40 up.
        auto* bar = MakeRect("Bar", canvas, {0, 0}, {1, 0}, {0, 40}, {-100, 150}, {0.5f, 0});
        // On a stretched axis the size is added to the anchors' span, so -100 leaves 50 free on
        // each side. The top is 40 + 150 = 190 units up.
        ExpectRect(bar->ScreenRect(), {50 * s, h - 190 * s, w - 100 * s, 150 * s}, "bar");

        // A panel above the centre, doubled by its Transform; its child sits at its left edge.
        auto* panel = MakeCentered("Panel", canvas, {0, 100}, {600, 400});
        panel->transform().SetLocalScale({2, 2, 1});
        auto* knob = MakeRect("Knob", panel, {0, 0.5f}, {0, 0.5f}, {10, 0}, {50, 50}, {0, 0.5f});
        const glm::vec2 center(w * 0.5f, h * 0.5f - 100 * s);
        ExpectRect(panel->ScreenRect(), {center.x - 600 * s, center.y - 400 * s, 1200 * s, 800 * s}, "panel");
        // The panel's scale applies to its child's offset as well: the knob starts 10 units in
        // from -300, at -290, which doubled is -580, and its 50 units become 100.
        ExpectRect(knob->ScreenRect(), {center.x - 580 * s, center.y - 50 * s, 100 * s, 100 * s}, "knob");
        EXPECT_TRUE(knob->ContainsScreenPoint({center.x - 530 * s, center.y}));
        // This point is inside the panel but in the gap before the knob, between -600 and -580.
        EXPECT_FALSE(knob->ContainsScreenPoint({center.x - 590 * s, center.y}));

        // The canvas goes before the next window size, so each round measures only its own.
        world.DestroyImmediate(&canvas->gameObject());
    }
}

TEST_F(LayoutTest, TheObjectsLocalPositionMovesTheWidgetFromItsAnchoredPlace) {
    UiScreen::SetSize(1080, 1920);
    Canvas* canvas = MakeCanvas("Canvas");
    auto* card = MakeCentered("Card", canvas, {0, 100}, {600, 400});
    const UiRect before = card->ScreenRect();
    card->transform().SetLocalPosition({30, -50, 0});  // y up: 50 further down the screen
    ExpectRect(card->ScreenRect(), {before.x + 30, before.y + 50, before.width, before.height}, "card");
    world.DestroyImmediate(&canvas->gameObject());
}

TEST_F(LayoutTest, ScaleModesOnAWideWindow) {
    const glm::vec2 wide(1920, 1080), reference(1080, 1920);
    // The two ratios multiply to 1, so an even match of 0.5 gives a scale of 1. A plain average
    // would give about 1.17, which is how the last case shows that the blend is geometric.
    const float byWidth = 1920.0f / 1080.0f, byHeight = 1080.0f / 1920.0f;
    struct Case {
        CanvasScaleMode mode;
        float match, scale;
    } cases[] = {{CanvasScaleMode::Expand, 0, byHeight},
                 {CanvasScaleMode::Shrink, 0, byWidth},
                 {CanvasScaleMode::MatchWidthOrHeight, 0, byWidth},
                 {CanvasScaleMode::MatchWidthOrHeight, 1, byHeight},
                 {CanvasScaleMode::MatchWidthOrHeight, 0.5f, std::sqrt(byWidth * byHeight)}};
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::ComputeScale(wide, reference, c.mode, c.match), c.scale, 1e-4f)
            << int(c.mode) << " " << c.match;
    // A portrait window of the reference shape scales the same by either side.
    EXPECT_NEAR(Canvas::ComputeScale({540, 960}, reference, CanvasScaleMode::MatchWidthOrHeight, 0.3f), 0.5f,
                1e-5f);
}

TEST_F(LayoutTest, OffsetsAndStretchKeepTheOtherCorner) {
    Canvas* canvas = MakeCanvas("Canvas");  // 540 x 960: half a pixel per unit
    auto* rt = MakeFull("Panel", canvas);
    // The order is left, bottom, right, top, as the result shows: 100 units left make x 50, and
    // 300 from the top make y 150. The size is 465 x 710 pixels.
    rt->Stretch(100, 200, 50, 300);
    ExpectRect(rt->ScreenRect(), {50, 150, (1080 - 150) * 0.5f, (1920 - 500) * 0.5f}, "stretched");
    // Only the lower left corner moves. The other offset keeps its -50 and -300, negative because
    // it points inwards from the top right.
    rt->SetOffsetMin({0, 0});
    EXPECT_EQ(rt->OffsetMax(), glm::vec2(-50, -300));
    ExpectRect(rt->ScreenRect(), {0, 150, (1080 - 50) * 0.5f, (1920 - 300) * 0.5f}, "offset min moved");
    rt->SetOffsetMax({0, 0});
    ExpectRect(rt->ScreenRect(), {0, 0, 540, 960}, "offset max moved");
}

TEST_F(LayoutTest, SafeAreaInReferenceUnits) {
    UiScreen::SetSize(1080, 2160);               // scale 1 (Expand), 2160 tall
    UiScreen::SetSafeArea({0, 80, 1080, 2040});  // an 80-pixel notch at the top, 40 at the bottom
    Canvas* canvas = MakeCanvas("Canvas");
    // The window's safe area counts y from the top, this one from the bottom: it runs from 40 to
    // 2080, so the notch's 80 pixels come off the upper end.
    const UiRect safe = canvas->SafeAreaRect();
    EXPECT_NEAR(safe.y, 40, 1e-4f);
    EXPECT_NEAR(safe.y + safe.height, 2160 - 80, 1e-4f);
}

TEST_F(LayoutTest, ObjectWithoutRectTransformCoversItsParent) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* panel = MakeCentered("Panel", canvas, {0, 0}, {400, 200});
    GameObject* plain = world.CreateObject("Plain", &panel->transform());
    // The plain object has a CanvasGroup but no RectTransform of its own; the group merely serves
    // as the component to hang the inner widget on.
    auto* inner = MakeFull("Inner", plain->AddComponent<CanvasGroup>());
    ExpectRect(inner->ScreenRect(), panel->ScreenRect(), "inner");
}

}  // namespace
}  // namespace engine::ui::testing
