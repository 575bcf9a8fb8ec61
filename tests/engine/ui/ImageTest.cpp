/*
 * Checks how images and their sprites end up as pixels. Most tests change one centred image, draw
 * the world into a software renderer and read single pixels back, so they cover the whole way from
 * component to screen. Others look at the sprite library itself: which names it knows, what its
 * painters put on an atlas page, and what it falls back to. The last test works without the image
 * and follows one page through several renderers, comparing texels byte by byte. Painters are
 * registered through static calls, so the tests use names of their own.
 */
#include "KeepingRenderer.h"
#include "UiTestWorld.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/SoftwareUiRenderer.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/TextureAtlas.h"
#include "tests/support/LogRecorder.h"

#include <memory>

namespace engine::ui::testing {
namespace {

// One image of 400 x 400 pixels in the middle of a 540 x 960 window, drawn on black.
class ImageTest : public UiTestWorld {
protected:
    void SetUp() override {
        canvas = MakeCanvas("Canvas");
        // At half a pixel per unit 800 units are 400 pixels, so the image covers x 70 to 469 and y
        // 280 to 679. The pixel numbers in the tests below come from this.
        image = MakeCentered("Image", canvas, {0, 0}, {800, 800})->gameObject().AddComponent<Image>();
    }
    void Draw() {
        // The screen is cleared on each call, or a test that draws several cases would still see
        // what the one before had painted.
        screen.Clear({0, 0, 0, 1});
        ui.Draw(world, screen);
    }
    // Whether the pixel at a point of the image (fractions from its top-left) is painted.
    bool Painted(float fx, float fy) const {
        // The point (0.25, 0.75) is pixel (170, 580). Red above half is enough to tell a white
        // image from the black behind it.
        return screen.At(70 + int(fx * 400), 280 + int(fy * 400)).r > 128;
    }

    SoftwareUiRenderer screen{540, 960};
    Canvas* canvas = nullptr;
    Image* image = nullptr;
};

TEST_F(ImageTest, FadeAnimationsFadeImagesAndGroups) {
    RegisterTweenComponents();
    TweenModule tweens;
    world.AddModule(&tweens);
    auto* group = MakeCentered("Group", canvas, {0, 0}, {100, 100})->gameObject().AddComponent<CanvasGroup>();
    // The same animation runs on two kinds of target: on the image it changes the colour's alpha,
    // on the group its alpha field.
    for (GameObject* o : {&image->gameObject(), &group->gameObject()}) {
        auto* fade = o->AddComponent<TweenAnimation>();
        fade->kind = TweenAnimation::Kind::Fade;
        fade->to = glm::vec3(0.25f);
        fade->duration = 0.2f;
    }
    // The 30 frames together must last longer than the 0.2 second fade, or the alphas would be
    // read part of the way.
    for (int i = 0; i < 30; ++i) world.Frame(Time::VIRTUAL_FRAME_SECONDS);
    EXPECT_NEAR(image->color.a, 0.25f, 1e-4f);
    EXPECT_NEAR(group->alpha, 0.25f, 1e-4f);
    // The module is a local that the world holds by pointer, so it is taken out before it goes out
    // of scope.
    world.RemoveModule(&tweens);
}

TEST_F(ImageTest, FillAmountsShowTheRightPart) {
    // The four flags tell which quarters are painted, each tested at its centre, well away from
    // the fill's edges. A radial fill starts at the origin's side and sweeps from there: from
    // Bottom, counterclockwise, 0.5 covers the right half; from Left, clockwise, 0.75 leaves out
    // only the bottom-left quarter.
    struct Case {
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount;
        bool topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, true, 0.5f, true, false, true, false},
        {FillMethod::Horizontal, FillOrigin::Right, true, 0.5f, false, true, false, true},
        {FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, false, false, true, true},
        {FillMethod::Vertical, FillOrigin::Top, true, 0.5f, true, true, false, false},
        {FillMethod::Radial360, FillOrigin::Top, true, 0.25f, false, true, false, false},
        {FillMethod::Radial360, FillOrigin::Top, false, 0.25f, true, false, false, false},
        {FillMethod::Radial360, FillOrigin::Bottom, false, 0.5f, false, true, false, true},
        {FillMethod::Radial360, FillOrigin::Left, true, 0.75f, true, true, false, true},
        {FillMethod::Radial360, FillOrigin::Top, true, 0.0f, false, false, false, false},
        {FillMethod::Radial360, FillOrigin::Top, true, 1.0f, true, true, true, true},
    };
    image->type = ImageType::Filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.method) << " origin " << int(c.origin) << " cw "
                                          << c.clockwise << " amount " << c.amount);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        Draw();
        EXPECT_EQ(Painted(0.25f, 0.25f), c.topLeft);
        EXPECT_EQ(Painted(0.75f, 0.25f), c.topRight);
        EXPECT_EQ(Painted(0.25f, 0.75f), c.bottomLeft);
        EXPECT_EQ(Painted(0.75f, 0.75f), c.bottomRight);
    }
    image->SetFillAmount(7);
    EXPECT_EQ(image->fillAmount, 1) << "amounts are kept within 0..1";
}

TEST_F(ImageTest, RadialFillFollowsTheSweep) {
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    image->fillOrigin = FillOrigin::Top;
    // An eighth of the circle is 45 degrees. Seen from the centre, (0.6, 0.05) lies about 13
    // degrees past twelve o'clock and is painted, (0.95, 0.4) lies at about 77 and is not, and
    // (0.4, 0.05) is 13 degrees before the start.
    image->SetFillAmount(0.125f);  // from twelve o'clock to the top-right corner
    Draw();
    EXPECT_TRUE(Painted(0.6f, 0.05f));
    EXPECT_FALSE(Painted(0.95f, 0.4f));
    EXPECT_FALSE(Painted(0.4f, 0.05f));
}

TEST_F(ImageTest, TranslucentColourCoversEvenly) {
    image->color = {1, 1, 1, 0.5f};
    Draw();
    const glm::u8vec4 first = screen.At(70, 280);
    EXPECT_NEAR(first.r, 128, 1);
    // Half-transparent white on black gives about 128. A pixel covered by two triangles would be
    // blended twice and come out near 191, and one missed by both would stay 0, so an even colour
    // shows that each is covered once.
    for (int y = 280; y < 680; y += 7)
        for (int x = 70; x < 470; x += 7)
            ASSERT_NEAR(screen.At(x, y).r, first.r, 1) << x << "," << y << ": seams between triangles";
    // These two pixels lie just outside: one left of the first column, the other past the last
    // column and row.
    EXPECT_EQ(screen.At(69, 280).r, 0);
    EXPECT_EQ(screen.At(470, 680).r, 0);
}

TEST_F(ImageTest, SlicedRoundedRectangleKeepsItsCorners) {
    image->sprite = "rounded:40";
    image->type = ImageType::Sliced;
    Draw();
    // The corner's arc has its centre at (90, 300) and a radius of 20 pixels. This pixel is about
    // 26 away from it, so it lies outside the shape.
    EXPECT_LT(screen.At(71, 281).r, 40) << "the corner is cut round";
    EXPECT_GT(screen.At(270, 281).r, 240) << "the top edge is straight";
    EXPECT_GT(screen.At(71, 480).r, 240) << "the left edge is straight";
    EXPECT_GT(screen.At(270, 480).r, 250);
    // A corner of radius 40 units is 20 pixels here whatever the image's size.
    EXPECT_GT(screen.At(70 + 20, 280 + 3).r, 200);
}

TEST_F(ImageTest, EveryBuiltInSpriteIsDrawn) {
    for (const std::string& name : SpriteLibrary::BuiltInNames()) {
        const Sprite& s = SpriteLibrary::Shared().Get(name);
        TextureAtlas* page = TextureAtlas::Find(s.atlas);
        ASSERT_NE(page, nullptr) << name;
        const int x0 = int(s.uvMin.x * float(page->Width())), y0 = int(s.uvMin.y * float(page->Height()));
        // Rounding takes away the small error of going through 0..1 coordinates, and the lower
        // bound of 1 makes even a tiny sprite give at least one texel to look at.
        const int w = std::max(1, int(std::round((s.uvMax.x - s.uvMin.x) * float(page->Width()))));
        const int h = std::max(1, int(std::round((s.uvMax.y - s.uvMin.y) * float(page->Height()))));
        int solid = 0, clear = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                // A texel has four bytes, and the fourth is its alpha.
                const uint8_t a = page->Pixels()[(size_t(y) * size_t(page->Width()) + size_t(x)) * 4 + 3];
                // Nearly opaque and fully clear texels are counted apart; the soft edges in
                // between count as neither.
                solid += a > 200;
                clear += a == 0;
            }
        EXPECT_GT(solid, 0) << name;
        // These two are exempt, as they may cover their square without leaving a clear texel.
        if (name != "white" && name != "gradient") {
            EXPECT_GT(clear, 0) << name << " fills its whole square";
        }
    }
    // What follows the name must be numbers: 12 and 3 are accepted, "big" makes the whole name
    // unknown.
    EXPECT_TRUE(SpriteLibrary::IsKnown("rounded:12:3"));
    EXPECT_FALSE(SpriteLibrary::IsKnown("rounded:big"));
    EXPECT_FALSE(SpriteLibrary::IsKnown("unicorn"));
    EXPECT_EQ(SpriteLibrary::Shared().Get("unicorn").atlas, SpriteLibrary::Shared().Get("").atlas)
        << "plain white";
}

TEST_F(ImageTest, RegisteredSpritesArePaintedFromTheirNamesParameters) {
    // A red square whose size in texels is the name's first number.
    auto seen = std::make_shared<std::vector<float>>();
    // The painter goes to a static registry that can keep it after this test has ended, so it
    // shares ownership of the list instead of pointing at a local.
    SpriteLibrary::Register("test_square", [seen](const std::vector<float>& params) {
        *seen = params;
        const int side = params.empty() ? 4 : int(params[0]);
        ShapePainter p(side, side);
        // A shape function that is negative everywhere puts every point inside, so the whole
        // square is filled.
        p.Fill([](glm::vec2) { return -1.0f; }, {1.0f, 0.0f, 0.0f, 1.0f});
        return p.Finish();
    });
    EXPECT_TRUE(SpriteLibrary::IsKnown("test_square:16:2.5"));
    image->sprite = "test_square:16:2.5";
    Draw();
    EXPECT_EQ(*seen, (std::vector<float>{16.0f, 2.5f}));
    EXPECT_EQ(SpriteLibrary::Shared().Get("test_square:16:2.5").size, glm::vec2(16, 16));
    const glm::vec4 middle(screen.At(270, 480));
    EXPECT_GT(middle.r, 250);
    EXPECT_LT(middle.g, 5) << "the painter's colour, tinted by the image's white";
}

TEST_F(ImageTest, ARegisteredNameCannotReplaceABuiltInAndAnEmptyPictureReadsAsWhite) {
    auto red = [](const std::vector<float>&) {
        ShapePainter p(8, 8);
        p.Fill([](glm::vec2) { return -1.0f; }, {1.0f, 0.0f, 0.0f, 1.0f});
        return p.Finish();
    };
    // The recorder has to exist before the two Register calls, whose warnings it counts.
    support::LogRecorder log;
    SpriteLibrary::Register("ring", red);
    // A colon parts a name from its numbers, so a registered name cannot contain one. The check
    // below shows that the part before it was not registered either.
    SpriteLibrary::Register("test:1", red);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"ring"}), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"test:1"}), 1);
    EXPECT_FALSE(SpriteLibrary::IsKnown("test"));
    image->sprite = "ring";
    Draw();
    // The red painter would have filled this middle pixel. Green tells the two apart on the ring
    // itself, since red has none.
    EXPECT_LT(screen.At(270, 480).r, 40) << "the built-in ring, hollow in the middle";
    EXPECT_GT(screen.At(270, 302).g, 200) << "and white where it is drawn";

    SpriteLibrary::Register("test_nothing", [](const std::vector<float>&) { return PaintedShape{}; });
    image->sprite = "test_nothing";
    Draw();
    EXPECT_EQ(glm::vec4(screen.At(270, 480)), glm::vec4(255, 255, 255, 255)) << "plain white";
    EXPECT_EQ(log.Count(LogLevel::Warning, {"test_nothing"}), 2) << "the painter and the fallback are logged";
}

// Once a renderer that keeps its own copy holds a sprite page, the page lets go of its texels;
// sprites made later reach that renderer, and the page paints the same texels again when they are
// asked for (another renderer, a reader), with each sprite's first painter even if its name was
// registered again since.
TEST(SpritePageTest, APageLetGoOfAfterTheUploadComesBackAsTheRendererHasIt) {
    // Makes painters that differ only in their red value. The alpha follows the byte position and
    // so changes from texel to texel, which lets a comparison notice texels put in the wrong
    // place.
    auto square = [](uint8_t red) {
        return [red](const std::vector<float>& params) {
            const int side = params.empty() ? 8 : int(params[0]);
            PaintedShape s{side, side, std::vector<uint8_t>(size_t(side * side) * 4, 0), glm::vec4(0.0f)};
            for (size_t i = 0; i < s.rgba.size(); i += 4) s.rgba[i] = red, s.rgba[i + 3] = uint8_t(i);
            return s;
        };
    };
    SpriteLibrary::Register("test_page_square", square(200));
    SpriteLibrary library;
    library.Get("rounded:30");
    library.Get("test_page_square:12");
    TextureAtlas& page = *library.Pages().at(0);
    // This is a copy, because the page gives its own texels up in the Sync below.
    const std::vector<uint8_t> painted = page.Pixels();

    KeepingRenderer kept;
    // The number goes with the renderer: it stays 1 while the page is synced to the same one, and
    // each new renderer comes with another.
    page.Sync(kept, 1);
    ASSERT_EQ(kept.textures.size(), 1u);
    EXPECT_EQ(kept.textures[0], painted);
    EXPECT_FALSE(page.HoldsPixels());

    library.Get("star");
    library.Get("test_page_square:20");
    page.Sync(kept, 1);
    EXPECT_FALSE(page.HoldsPixels());
    EXPECT_NE(kept.textures[0], painted) << "the later sprites reached the renderer";

    // From here the name paints with red 10, while the sprites on the page were made with 200.
    // Painting them again through the new painter would no longer match the renderer's copy.
    SpriteLibrary::Register("test_page_square", square(10));
    EXPECT_EQ(page.Pixels(), kept.textures[0]) << "painted again as the renderer has it";
    KeepingRenderer next;
    page.Sync(next, 2);
    ASSERT_EQ(next.textures.size(), 1u);
    EXPECT_EQ(next.textures[0], kept.textures[0]);

    // A renderer that keeps no copy leaves the texels with the page.
    SoftwareUiRenderer software(8, 8);
    page.Sync(software, 3);
    EXPECT_TRUE(page.HoldsPixels());
}

}  // namespace
}  // namespace engine::ui::testing
