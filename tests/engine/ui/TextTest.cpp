/*
 * Checks how text is broken into lines, sized, aligned and turned into glyphs, and how glyph pages
 * and font files behave at their limits. Some tests go through a Text component, which picks its
 * own size, while others send a request straight to a FontLibrary and read the resulting layout.
 * The page and font limit tests build libraries of their own, because they change or depend on
 * state that the shared one keeps for the other tests.
 */
#include "KeepingRenderer.h"
#include "UiTestWorld.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/ScratchDir.h"

#include <algorithm>
#include <filesystem>

namespace engine::ui::testing {
namespace {

class TextTest : public UiTestWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(FontLibrary::Shared().IsAvailable()) << "the DejaVu fonts are missing";
        // With one pixel per unit, the box sizes in units can be compared directly with the
        // layout's pixel sizes.
        UiScreen::SetSize(1080, 1920);  // one pixel per unit
        canvas = MakeCanvas("Canvas");
    }
    Text* MakeText(const std::string& s, glm::vec2 box) {
        auto* t = MakeCentered("Text", canvas, {0, 0}, box)->gameObject().AddComponent<Text>();
        t->text = s;
        return t;
    }
    // Size and box height are fixed at 40 and 1000, so for short texts the width decides whether
    // the result fits.
    static TextLayout Lay(std::string_view s, float width, bool wrap = true,
                          HorizontalAlign h = HorizontalAlign::Left) {
        TextLayoutRequest r;
        r.text = s;
        r.pixelSize = 40;
        r.boxWidth = width;
        r.boxHeight = 1000;
        r.wrap = wrap;
        r.horizontal = h;
        TextLayout out;
        FontLibrary::Shared().Layout(r, out);
        return out;
    }
    Canvas* canvas = nullptr;
};

TEST_F(TextTest, BestFitShrinksALongTextIntoItsBox) {
    Text* t = MakeText("Tap to collect your reward and open the next room of the house", {400, 120});
    t->bestFit = true;
    t->minSize = 10;
    t->maxSize = 80;
    const float size = t->ResolvedFontSize();
    EXPECT_LT(size, 40);
    EXPECT_GE(size, 10);
    const TextLayout& layout = t->CurrentLayout();
    EXPECT_TRUE(layout.fits);
    // Half a pixel of tolerance allows for rounding in the measured size.
    EXPECT_LE(layout.size.x, 400.5f);
    EXPECT_LE(layout.size.y, 120.5f);

    // One size up would not fit any more.
    TextLayoutRequest r{t->text, FontStyle::Regular, layout.pixelSize + 1, 400, 120};
    // Laying the same text out one pixel larger in the same box must fail, which shows that the
    // chosen size is the largest and not merely one that fits.
    TextLayout bigger;
    FontLibrary::Shared().Layout(r, bigger, false);
    EXPECT_FALSE(bigger.fits);

    // The size is worked out anew after the text changes, and it stops at maxSize.
    t->text = "OK";
    EXPECT_FLOAT_EQ(t->ResolvedFontSize(), 80) << "a short text takes the largest size";
}

TEST_F(TextTest, WrapsAtSpacesWithinTheWidth) {
    const TextLayout wrapped = Lay("the quick brown fox jumps over the lazy dog", 300);
    EXPECT_GT(wrapped.lineCount, 1);
    EXPECT_LE(wrapped.size.x, 300.5f);
    EXPECT_TRUE(wrapped.fits);
    // A glyph's drawn shape may reach slightly past its measured width, hence 302 for a box of
    // 300.
    for (const GlyphQuad& q : wrapped.glyphs) EXPECT_LE(q.max.x, 302);

    EXPECT_EQ(Lay("the quick brown fox jumps over the lazy dog", 300, false).lineCount, 1);
    // The empty line between the two breaks counts too: one, two, an empty line, four.
    EXPECT_EQ(Lay("one\ntwo\n\nfour", 1000).lineCount, 4);
    // The box is high enough for the pieces, yet a layout that had to cut a word reports that it
    // does not fit.
    const TextLayout cut = Lay("Supercalifragilistic", 120);
    EXPECT_GT(cut.lineCount, 1) << "a word longer than the line is cut";
    EXPECT_FALSE(cut.fits);
}

TEST_F(TextTest, LatinCyrillicAndChineseAllHaveGlyphs) {
    struct Case {
        const char* text;
        int inked;  // characters that draw something
    } cases[] = {{"Level Complete!", 14}, {"Уровень пройден", 14}, {"免费礼物", 4}, {"Ёж и 礼物", 5}};
    for (const Case& c : cases) {
        const TextLayout l = Lay(c.text, 1000);
        EXPECT_EQ(l.missingGlyphs, 0) << c.text;
        // Spaces produce no quad, so "Level Complete!" gives 5 + 9 = 14.
        EXPECT_EQ(int(l.glyphs.size()), c.inked) << c.text;
    }
    // Chinese breaks between characters when the line is full.
    EXPECT_GT(Lay("免费礼物免费礼物免费礼物", 100).lineCount, 2);
}

TEST_F(TextTest, AlignmentPlacesLinesInTheBox) {
    // Returns the leftmost and rightmost drawn edge as x and y, so y here is a horizontal position
    // too. The start values are far outside any box, so the first glyph replaces both.
    auto edges = [](const TextLayout& l) {
        float lo = 1e9f, hi = -1e9f;
        for (auto& q : l.glyphs) {
            lo = std::min(lo, q.min.x);
            hi = std::max(hi, q.max.x);
        }
        return glm::vec2(lo, hi);
    };
    const glm::vec2 left = edges(Lay("Shop", 600, true, HorizontalAlign::Left));
    const glm::vec2 right = edges(Lay("Shop", 600, true, HorizontalAlign::Right));
    const glm::vec2 center = edges(Lay("Shop", 600, true, HorizontalAlign::Center));
    EXPECT_LT(left.x, 6);
    EXPECT_GT(right.y, 594);
    // The left margin is center.x and the right one 600 - center.y.
    EXPECT_NEAR(center.x, 600 - center.y, 6) << "equal margins";

    TextLayoutRequest r{"Shop", FontStyle::Regular, 40, 600, 400};
    r.vertical = VerticalAlign::Bottom;
    TextLayout bottom;
    FontLibrary::Shared().Layout(r, bottom);
    // Layout y grows downwards, so a 40-pixel line at the bottom of a 400-pixel box starts below
    // 300.
    for (auto& q : bottom.glyphs) EXPECT_GT(q.min.y, 300);
}

TEST_F(TextTest, BrokenUtf8StillLaysOut) {
    // The two bytes after the first "ok" are not valid UTF-8. The four letters must survive, and
    // whether the bad bytes draw something is left open.
    const TextLayout l = Lay("ok\xff\xfe ok", 1000);
    EXPECT_EQ(l.lineCount, 1);
    EXPECT_GE(l.glyphs.size(), 4u);
}

// A glyph page behaves as a sprite page: once a renderer that keeps its own copy holds it, the
// page lets go of its texels, later glyphs reach that renderer, and the glyphs are rasterised
// again into the same places when the texels are asked for.
TEST(GlyphPageTest, APageLetGoOfAfterTheUploadComesBackAsTheRendererHasIt) {
    // A library of its own starts without pages, so the text below lands on a first page that no
    // other test has touched.
    FontLibrary fonts{FontLibrary::FontFiles{}};
    ASSERT_TRUE(fonts.IsAvailable());
    TextLayout out;
    fonts.Layout({"Level 4", FontStyle::Bold, 40, 600, 400}, out);
    ASSERT_EQ(fonts.Pages().size(), 1u);
    TextureAtlas& page = *fonts.Pages()[0];
    KeepingRenderer kept;
    page.Sync(kept, 1);
    EXPECT_FALSE(page.HoldsPixels());

    // Another style, size and outline force new glyphs onto the page after it has let its texels
    // go.
    TextLayoutRequest outlined{"Shop 123 \u0423\u0440\u043e\u0432\u0435\u043d\u044c", FontStyle::Regular, 28,
                               600, 400};
    outlined.outlinePx = 3;
    fonts.Layout(outlined, out);
    // This copy has to be taken before the second Sync, which changes the renderer's texture.
    const std::vector<uint8_t> first = kept.textures[0];
    page.Sync(kept, 1);
    EXPECT_NE(kept.textures[0], first) << "the later glyphs reached the renderer";
    EXPECT_FALSE(page.HoldsPixels());
    // Asking for the pixels brings them back, so this comes after the check that they are gone.
    // Equality shows that each glyph returned to the place the renderer already has it in.
    EXPECT_EQ(page.Pixels(), kept.textures[0]);
}
}  // namespace
}  // namespace engine::ui::testing

namespace engine::ui::testing {
namespace {

// A font file beyond the limit is named with the limit and not read: without the bold font bold
// texts use the regular one; without the regular font texts lay out empty and the UI goes on.
TEST(FontLimitTest, AFontBeyondTheLimitIsNamedAndItsFallbackTakesOver) {
    struct Case {
        bool regularTooLarge, boldTooLarge;
        bool available;
    };
    for (const Case& c : {Case{false, true, true}, Case{true, false, false}}) {
        SCOPED_TRACE(c.regularTooLarge ? "regular too large" : "bold too large");
        const support::ScratchDir dir("hf-fonts");
        const std::string big = dir / "Big.ttf";
        // A real font is copied and then lengthened to one byte over the limit, so its size is
        // what gets it refused.
        std::filesystem::copy_file(FontLibrary::REGULAR_FONT, big);
        std::filesystem::resize_file(big, FontLibrary::MAX_FONT_BYTES + 1);  // sparse
        // The member that is not replaced keeps its default file, so each case spoils one font.
        FontLibrary::FontFiles files;
        if (c.regularTooLarge) files.regular = big;
        if (c.boldTooLarge) files.bold = big;
        // The recorder has to exist before the library, which reports the file while it is being
        // constructed.
        support::LogRecorder log(support::LogRecorder::Console::Silenced);
        FontLibrary fonts(files);
        EXPECT_EQ(log.Count(LogLevel::Error, {big, "is larger than 16 MiB; it is not read"}), 1);
        EXPECT_EQ(fonts.IsAvailable(), c.available);
        // Bold is requested in both cases. With the bold file refused, the four letters come from
        // the regular font, and with the regular file refused there are none, even though the bold
        // file is fine.
        TextLayoutRequest r{"Shop", FontStyle::Bold, 40, 600, 400};
        TextLayout out;
        fonts.Layout(r, out);
        EXPECT_EQ(out.glyphs.size(), c.available ? 4u : 0u);
    }
}

}  // namespace
}  // namespace engine::ui::testing
