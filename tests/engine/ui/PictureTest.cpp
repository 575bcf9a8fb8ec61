// Draws screens with the software renderer, checks what a person would see, and keeps the
// pictures (build folder, tests/engine/ui/pictures) for looking at.

#include "UiTestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SoftwareUiRenderer.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"

namespace engine::ui::testing {
namespace {

// Draw clears to these two sky colours and Inked measures against them, so the count of drawn
// pixels is right only while both use the same pair.
const glm::vec4 SKY_TOP{0.38f, 0.72f, 0.98f, 1.0f};
const glm::vec4 SKY_BOTTOM{0.62f, 0.86f, 1.0f, 1.0f};
const glm::vec4 GREEN{0.30f, 0.80f, 0.35f, 1.0f};
const glm::vec4 GOLD{1.0f, 0.80f, 0.20f, 1.0f};
const glm::vec4 INK{0.20f, 0.24f, 0.33f, 1.0f};

// The helpers build widgets under a parent in canvas units, with y pointing up, while At and Inked
// read window pixels with y pointing down. At 540 x 960 a unit is half a pixel, so a widget at {0,
// -120} has its centre at pixel (270, 540).
class PictureTest : public UiTestWorld {
protected:
    void SetUp() override { canvas = MakeCanvas("Canvas"); }

    Image* AddImage(Component* parent, const std::string& sprite, glm::vec2 at, glm::vec2 size,
                    glm::vec4 color, ImageType type = ImageType::Simple) {
        auto* i = MakeCentered(sprite.empty() ? "Plain" : sprite, parent, at, size)
                      ->gameObject()
                      .AddComponent<Image>();
        i->sprite = sprite;
        i->color = color;
        i->type = type;
        return i;
    }
    Text* AddText(Component* parent, const std::string& s, glm::vec2 at, glm::vec2 size, float fontSize,
                  glm::vec4 color = INK, FontStyle style = FontStyle::Bold) {
        auto* t = MakeCentered("Text", parent, at, size)->gameObject().AddComponent<Text>();
        t->text = s;
        t->fontSize = fontSize;
        t->color = color;
        t->fontStyle = style;
        return t;
    }
    // A card: soft shadow, white rounded panel.
    RectTransform* AddCard(glm::vec2 at, glm::vec2 size) {
        // The shadow goes in before the panel because later siblings are drawn on top. Adding 56
        // to the size leaves 28 units on each side: a 900 x 700 card gets a 956 x 756 shadow,
        // moved down by 10.
        AddImage(canvas, "shadow:48:28", at + glm::vec2(0, -10), size + glm::vec2(56),
                 {0.1f, 0.2f, 0.4f, 0.35f}, ImageType::Sliced);
        return RectOf(AddImage(canvas, "rounded:48", at, size, glm::vec4(1), ImageType::Sliced));
    }
    // A button is two siblings: a copy at 70 % brightness moved down by 10, which shows as a lower
    // edge, and the face over it. The Button component sits on the face, so the returned button's
    // game object is the face, and content parented to it is placed from its centre.
    Button* AddButton(Component* parent, const std::string& label, glm::vec2 at, glm::vec2 size,
                      glm::vec4 color) {
        AddImage(parent, "rounded:44", at + glm::vec2(0, -10), size,
                 color * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f), ImageType::Sliced);
        Image* face = AddImage(parent, "rounded:44", at, size, color, ImageType::Sliced);
        auto* text = AddText(RectOf(face), label, {0, 0}, size, 56, glm::vec4(1));
        text->shadow = true;
        text->shadowColor = {0, 0, 0, 0.25f};
        return face->gameObject().AddComponent<Button>();
    }
    static RectTransform* RectOf(Component* c) { return c->gameObject().GetComponent<RectTransform>(); }
    void Draw(SoftwareUiRenderer& target) {
        target.ClearGradient(SKY_TOP, SKY_BOTTOM);
        ui.Draw(world, target);
    }
    // A failed write is recorded with the renderer's message but does not end the test, so the
    // checks on the pixels still run.
    void Save(const SoftwareUiRenderer& target, const std::string& file) {
        std::string error;
        EXPECT_TRUE(target.WritePng(PicturePath(file), &error)) << error;
    }
    // Pixels in a box (window pixels) that differ clearly from the background's colour there.
    static int Inked(const SoftwareUiRenderer& s, UiRect box) {
        // The box is cut to whole pixels and its right and bottom ends are exclusive. Nothing here
        // clamps it, so callers pass boxes that lie inside the picture.
        int n = 0;
        for (int y = int(box.y); y < int(box.y + box.height); ++y)
            for (int x = int(box.x); x < int(box.x + box.width); ++x) {
                // The gradient is worked out again for each row: on a 960-pixel screen row 0 is
                // SKY_TOP and row 959 is SKY_BOTTOM. The factor 255 brings it to the scale of the
                // pixels read back.
                const glm::vec4 bg = glm::mix(SKY_TOP, SKY_BOTTOM, float(y) / float(s.Height() - 1)) * 255.0f;
                const glm::vec4 px(s.At(x, y));
                // The comparison yields 0 or 1, which is what gets added. The three channel
                // differences must sum to more than 90, so 30 + 30 + 30 is still background and 31
                // + 30 + 30 counts as drawn.
                n += std::abs(px.r - bg.r) + std::abs(px.g - bg.g) + std::abs(px.b - bg.b) > 90;
            }
        return n;
    }

    Canvas* canvas = nullptr;
};

TEST_F(PictureTest, TextsInThreeScripts) {
    // At this size a unit is one pixel, so the font sizes and boxes below are also pixel sizes.
    UiScreen::SetSize(1080, 1920);
    SoftwareUiRenderer screen(1080, 1920);
    const char* lines[] = {"LEVEL COMPLETED", "Уровень пройден!", "免费礼物", "Ёжик и 礼物 together"};
    std::vector<Text*> texts;
    // The rows are centred at 600, 340, 80 and -180 units, which is 360, 620, 880 and 1140 pixels
    // from the top.
    for (int i = 0; i < 4; ++i)
        texts.push_back(AddText(canvas, lines[i], {0, 600 - i * 260.0f}, {1000, 200}, 96, INK));
    texts[0]->outline = true;
    texts[0]->outlineColor = {1, 1, 1, 1};
    texts[0]->outlineWidth = 6;
    texts[0]->color = {0.95f, 0.45f, 0.15f, 1};
    texts[3]->fontStyle = FontStyle::Regular;
    texts[3]->fontSize = 72;
    Draw(screen);
    Save(screen, "texts.png");
    for (Text* t : texts) {
        EXPECT_EQ(t->CurrentLayout().missingGlyphs, 0) << t->text;
        const UiRect r = t->gameObject().GetComponent<RectTransform>()->ScreenRect();
        // The box holds 1000 x 200 = 200,000 pixels, so about one in a hundred must differ from
        // the sky.
        EXPECT_GT(Inked(screen, r), 2000) << t->text << " is drawn";
    }
    // The last text's box ends at pixel row 1240, so the rows from 1500 to 1899 must still be pure
    // gradient.
    EXPECT_EQ(Inked(screen, {0, 1500, 1080, 400}), 0) << "nothing below the texts";
}

TEST_F(PictureTest, ButtonPressedLookIsDarker) {
    // Two targets are kept so that the same pixels can be compared before and during the press.
    SoftwareUiRenderer normal(540, 960), pressed(540, 960);
    AddCard({0, 0}, {900, 700});
    Button* button = AddButton(canvas, "CONTINUE", {0, -120}, {620, 170}, GREEN);
    AddText(canvas, "Tap the button", {0, 140}, {800, 120}, 64);
    Frame();
    Draw(normal);
    Save(normal, "button_normal.png");
    // The button is centred at {0, -120} units, so this point is the middle of its face.
    Press({270, 540});
    Frames(10);
    // Without the pressed state the second picture would prove nothing, so the test stops here if
    // the press missed.
    ASSERT_EQ(button->State(), SelectionState::Pressed);
    Draw(pressed);
    Save(pressed, "button_pressed.png");
    Release({270, 540});

    // The face spans x 115 to 425, and this sample lies near its left end, away from the centred
    // label. GREEN's 0.80 is 204 out of 255, so the pressed face has to fall below about 173.
    const glm::vec4 a(normal.At(160, 545)), b(pressed.At(160, 545));
    EXPECT_GT(a.g, 150) << "a green face";
    EXPECT_LT(b.g, a.g * 0.85f) << "pressed reads darker";
    // This pixel lies in the box of the text above the button, rows 380 to 440. Equality is exact
    // because nothing there depends on the press.
    EXPECT_EQ(glm::vec4(normal.At(270, 420)), glm::vec4(pressed.At(270, 420)))
        << "the rest of the screen is unchanged";
}

TEST_F(PictureTest, FillImagesAndIcons) {
    SoftwareUiRenderer screen(540, 960);
    AddCard({0, 0}, {1000, 1700});
    AddText(canvas, "Fills", {0, 760}, {800, 100}, 72);
    // A progress bar: track and a horizontal fill at 60 %.
    AddImage(canvas, "rounded:30", {0, 560}, {800, 60}, {0.85f, 0.88f, 0.93f, 1}, ImageType::Sliced);
    // The fill has the same place and size as the track and comes after it, so the track shows
    // where the fill stops.
    Image* bar = AddImage(canvas, "", {0, 560}, {800, 60}, GREEN, ImageType::Filled);
    bar->SetFillAmount(0.6f);
    // Radial timers and a vertical gauge.
    const float amounts[] = {0.25f, 0.6f, 0.9f};
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 at(-300 + 300 * float(i), 280);
        // A full grey ring lies under each timer, so the part that has not been filled stays
        // visible.
        AddImage(canvas, "ring", at, {220, 220}, {0.85f, 0.88f, 0.93f, 1});
        Image* timer = AddImage(canvas, "ring", at, {220, 220}, GOLD, ImageType::Filled);
        timer->fillMethod = FillMethod::Radial360;
        timer->fillOrigin = FillOrigin::Top;
        timer->SetFillAmount(amounts[i]);
        AddText(canvas, std::to_string(int(amounts[i] * 100)) + "%", at, {200, 100}, 48);
    }
    AddImage(canvas, "rounded:20", {-380, -120}, {80, 400}, {0.85f, 0.88f, 0.93f, 1}, ImageType::Sliced);
    Image* gauge = AddImage(canvas, "", {-380, -120}, {80, 400}, {0.35f, 0.6f, 1, 1}, ImageType::Filled);
    gauge->fillMethod = FillMethod::Vertical;
    gauge->fillOrigin = FillOrigin::Bottom;
    gauge->SetFillAmount(0.4f);
    // Every built-in shape that is not a panel, and the fixture's registered icons, in a grid.
    std::vector<std::string> icons;
    // The panel-like shapes are left out by name, so a shape newly added to the library turns up
    // in the grid without a change here.
    for (const std::string& n : SpriteLibrary::BuiltInNames())
        if (n != "white" && n != "rounded" && n != "rounded_outline" && n != "shadow" && n != "gradient")
            icons.push_back(n);
    icons.insert(icons.end(), {"test_badge", "test_cross"});
    for (size_t i = 0; i < icons.size(); ++i) {
        // Four icons go in a row, and i / 4 is a whole-number division that gives the row. Icon 5
        // lands in column 1 of row 1, at (0, -180).
        const glm::vec2 at(-160 + 160 * float(i % 4), -20 - 160 * float(i / 4));
        AddImage(canvas, icons[i], at, {120, 120}, icons[i] == "test_badge" ? glm::vec4(1) : INK)
            ->preserveAspect = true;
    }
    Draw(screen);
    Save(screen, "fills_and_icons.png");

    // The bar: filled green to 60 % of its width, the track's grey after.
    const glm::vec4 filled(screen.At(270 - 200 + 100, 200)), rest(screen.At(270 + 150, 200));
    EXPECT_GT(filled.g, filled.r + 60);
    EXPECT_NEAR(rest.r, rest.b, 40);
    // The gauge: blue at its bottom, grey at its top.
    const glm::vec4 low(screen.At(80, 580)), high(screen.At(80, 460));
    EXPECT_GT(low.b, low.r + 60);
    EXPECT_LT(high.b, high.r + 40);
}

TEST_F(PictureTest, LevelCompleteScreen) {
    SoftwareUiRenderer screen(540, 960);
    // Children of the card are placed from its centre, which is 40 units above the canvas's, so
    // moving the card moves its whole content.
    RectTransform* card = AddCard({0, 40}, {920, 1100});
    AddText(canvas, "LEVEL COMPLETED", {0, 720}, {1000, 160}, 96, glm::vec4(1))->outline = true;
    AddImage(card, "star", {-220, 400}, {150, 150}, GOLD);
    AddImage(card, "star", {0, 430}, {190, 190}, GOLD);
    AddImage(card, "star", {220, 400}, {150, 150}, GOLD);
    AddImage(card, "test_badge", {-90, 180}, {120, 120}, glm::vec4(1));
    AddText(card, "+150", {70, 180}, {260, 120}, 88, INK)->alignment = HorizontalAlign::Left;
    AddText(card, "Уровень пройден · 免费礼物", {0, 30}, {820, 100}, 52, {0.45f, 0.5f, 0.6f, 1},
            FontStyle::Regular);
    AddButton(card, "CONTINUE", {0, -180}, {620, 170}, GREEN);
    Button* gift = AddButton(card, "", {0, -400}, {620, 150}, {1.0f, 0.55f, 0.25f, 1});
    // Icon and caption hang on the button's face rather than on the card, one 190 units left of
    // its centre and the other 50 right.
    AddImage(RectOf(gift), "test_cross", {-190, 0}, {90, 90}, glm::vec4(1));
    AddText(RectOf(gift), "FREE GIFT", {50, 0}, {420, 120}, 56, glm::vec4(1));
    // Top bar: coin counter and settings.
    AddImage(canvas, "rounded:40", {-300, 860}, {360, 90}, {0, 0, 0, 0.25f}, ImageType::Sliced);
    AddImage(canvas, "test_badge", {-440, 860}, {90, 90}, glm::vec4(1));
    AddText(canvas, "12 450", {-270, 860}, {240, 90}, 56, glm::vec4(1));
    AddImage(canvas, "circle", {440, 860}, {110, 110}, {0, 0, 0, 0.25f});
    AddImage(canvas, "test_cross", {440, 860}, {80, 80}, glm::vec4(1));
    Draw(screen);
    Save(screen, "level_complete.png");
    // The window has 518,400 pixels, so roughly a fifth must be drawn over. The white card alone
    // covers about 253,000.
    EXPECT_GT(Inked(screen, {0, 0, 540, 960}), 100000);
}

}  // namespace
}  // namespace engine::ui::testing
