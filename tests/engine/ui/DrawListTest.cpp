/*
 * Checks how the UI turns a canvas of widgets into batches of triangles, and how batches and
 * textures reach a renderer. Tests add images, text, masks and previews, then either inspect the
 * result of BuildDrawList or call Draw with a NullUiRenderer and read its counters. Widgets are
 * sized in canvas units, two to a pixel, while the expected boxes are in pixels of a 540 by 960
 * window, whose centre is 270, 480. The last test takes a screen from JSON through layout, a tap
 * and drawing.
 */
#include "UiTestWorld.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/NullUiRenderer.h"
#include "engine/ui/PreviewImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace engine::ui::testing {
namespace {

class DrawListTest : public UiTestWorld {
protected:
    void SetUp() override { canvas = MakeCanvas("Canvas"); }
    // Makes a square of 200 units, or 100 pixels. Siblings are drawn in the order they are added,
    // so the order of calls matters to the tests.
    Image* AddImage(Component* parent, const std::string& sprite, glm::vec2 at = {0, 0}) {
        auto* i = MakeCentered("Image", parent, at, {200, 200})->gameObject().AddComponent<Image>();
        i->sprite = sprite;
        return i;
    }
    Canvas* canvas = nullptr;
};

TEST_F(DrawListTest, PicturesShareABatchUntilTheTextureChanges) {
    AddImage(canvas, "");
    AddImage(canvas, "rounded:20")->type = ImageType::Sliced;
    AddImage(canvas, "test_badge");
    const UiDrawList& list = ui.BuildDrawList(world);
    ASSERT_EQ(list.batches.size(), 1u) << "plain colour and sprites come from one page";
    // A plain picture is one quad, or two triangles. The sliced one is a 3 by 3 grid of quads, so
    // 9 * 2 = 18.
    EXPECT_EQ(list.TriangleCount(), 2u + 18u + 2u);

    // Glyphs come from another texture. The last image cannot join the first batch, since it would
    // then be drawn beneath the text.
    MakeCentered("Label", canvas, {0, 0}, {400, 100})->gameObject().AddComponent<Text>()->text = "Hi";
    AddImage(canvas, "");
    EXPECT_EQ(ui.BuildDrawList(world).batches.size(), 3u)
        << "pictures, glyphs, pictures: drawing order is kept";
}

TEST_F(DrawListTest, MaskClipsAndHiddenWidgetsDrawNothing) {
    auto* mask = MakeCentered("Mask", canvas, {0, 0}, {400, 400});
    mask->gameObject().AddComponent<RectMask>();
    // At 300 units from the centre the image covers pixels 370 to 470, beside the mask's 170 to
    // 370. A batch is still expected, as the cutting is left to the scissor box.
    AddImage(mask, "", {300, 0});
    const UiDrawList& list = ui.BuildDrawList(world);
    ASSERT_EQ(list.batches.size(), 1u);
    // 400 units are 200 pixels around the centre, so the box starts at 270 - 100 and 480 - 100.
    EXPECT_EQ(list.batches[0].scissor, (ScissorRect{170, 380, 200, 200, true}));

    mask->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
    EXPECT_TRUE(ui.BuildDrawList(world).batches.empty());
    // Alpha goes back to 1 so that the next empty list is due to the inactive object alone.
    mask->gameObject().GetComponent<CanvasGroup>()->alpha = 1;
    mask->gameObject().SetActive(false);
    EXPECT_TRUE(ui.BuildDrawList(world).batches.empty());
}

// A mask as large as a template can make it still gives a scissor box in whole pixels: the float
// box is held to a range an int holds, so the image inside still draws.
TEST_F(DrawListTest, AMaskBeyondAnyWindowGivesAScissorAroundTheWindow) {
    for (const glm::vec2 size :
         {glm::vec2(3e38f, 3e38f), glm::vec2(3e38f, 400.0f), glm::vec2(400.0f, 1e30f)}) {
        SCOPED_TRACE(size.x);
        auto* mask = MakeCentered("Mask", canvas, {0, 0}, size);
        mask->gameObject().AddComponent<RectMask>();
        AddImage(mask, "");
        const UiDrawList& list = ui.BuildDrawList(world);
        ASSERT_EQ(list.batches.size(), 1u);
        const ScissorRect& box = list.batches[0].scissor;
        EXPECT_TRUE(box.enabled);
        // The image's box in window pixels is 170..370 by 380..580.
        EXPECT_TRUE(box.x <= 170 && box.x + box.width >= 370 && box.y <= 380 && box.y + box.height >= 580)
            << box.x << " " << box.y << " " << box.width << " " << box.height;
        // A frame runs after Destroy so that the next size starts without this mask and its image,
        // which would add to the single batch expected.
        world.Destroy(&mask->gameObject());
        world.Frame(Time::VIRTUAL_FRAME_SECONDS);
    }
}

TEST_F(DrawListTest, PreviewsKeepTheirPlaceInTheOrder) {
    AddImage(canvas, "");
    auto* preview =
        MakeCentered("Model", canvas, {0, 0}, {300, 300})->gameObject().AddComponent<PreviewImage>();
    // This image could share a batch with the first one; the preview between them splits the two,
    // so that later widgets stay on top.
    AddImage(canvas, "test_cross");
    NullUiRenderer renderer;
    ui.Draw(world, renderer);
    const UiDrawList& list = ui.DrawList();
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_EQ(list.batches[1].preview, preview->Id());
    // 300 units are 150 pixels, so the box starts at 270 - 75 = 195 and 480 - 75 = 405.
    EXPECT_EQ(list.batches[1].previewRect, (UiRect{195, 405, 150, 150}));
    // The renderer counts the preview apart from the two picture batches, so three batches give
    // two draw calls.
    EXPECT_EQ(renderer.previews, 1u);
    EXPECT_EQ(renderer.drawCalls, 2u);
}

TEST_F(DrawListTest, TexturesAreMadeOnceAndUpdatedWhenGlyphsAreAdded) {
    auto* text = MakeCentered("Label", canvas, {0, 0}, {800, 100})->gameObject().AddComponent<Text>();
    text->text = "Shop";
    AddImage(canvas, "test_cross");
    NullUiRenderer renderer;
    ui.Draw(world, renderer);
    const size_t made = renderer.texturesCreated;
    // At least one texture for the glyphs and one for the sprites.
    EXPECT_GE(made, 2u);
    ui.Draw(world, renderer);
    EXPECT_EQ(renderer.texturesCreated, made);
    const size_t updates = renderer.textureUpdates;
    // The first text had none of these letters, so their glyphs have to be added to a texture the
    // renderer already holds.
    text->text = "Магазин";
    ui.Draw(world, renderer);
    EXPECT_EQ(renderer.texturesCreated, made);
    EXPECT_GT(renderer.textureUpdates, updates) << "new glyphs are sent to the existing page";

    // Textures belong to the renderer that made them, so the second one must create the full set
    // again although nothing in the world has changed.
    NullUiRenderer other;
    ui.Draw(world, other);
    EXPECT_EQ(other.texturesCreated, made) << "a new renderer gets its own textures";
}

TEST_F(DrawListTest, ScreenFromATemplate) {
    ASSERT_TRUE(world.Templates().AddFromJson("ui/Hud.json", R"({
        "name": "Hud", "components": [{"type": "Canvas", "sortOrder": 3}],
        "children": [
          {"name": "Progress", "components": [
             {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
              "anchoredPosition": [0, -40], "sizeDelta": [-200, 50]},
             {"type": "Image", "sprite": "rounded:25", "imageType": "Filled", "fillMethod": "Horizontal",
              "fillAmount": 0.3, "color": "#40c060"}]},
          {"name": "Pause", "components": [
             {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
              "anchoredPosition": [-30, -120], "sizeDelta": [120, 120]},
             {"type": "Image", "sprite": "circle"},
             {"type": "Button", "targetGraphic": "Pause", "pressedColor": [0.5, 0.5, 0.5, 1]}],
           "children": [{"name": "Label", "components": [
             {"type": "Text", "text": "II", "fontStyle": "Bold", "bestFit": true, "maxSize": 60}]}]}
        ]})"));
    GameObject* hud = world.Instantiate("ui/Hud.json");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->GetComponent<Canvas>()->sortOrder, 3);
    auto* progress = hud->transform().Find("Progress")->gameObject().GetComponent<Image>();
    EXPECT_EQ(progress->type, ImageType::Filled);
    EXPECT_FLOAT_EQ(progress->fillAmount, 0.3f);
    auto* pause = hud->transform().Find("Pause")->gameObject().GetComponent<Button>();
    // The template names the target by its object, "Pause", and the button has to resolve that to
    // the Image there.
    EXPECT_EQ(pause->TargetGraphic(), hud->transform().Find("Pause")->gameObject().GetComponent<Image>());
    // Anchor and pivot are the top right corner, so the offset of -30, -120 means 15 pixels left
    // and 60 down. With a size of 60 pixels that gives x = 465 and y = 60. The layout's y grows
    // upward and the window's grows downward.
    EXPECT_EQ(hud->transform().Find("Pause")->gameObject().GetComponent<RectTransform>()->ScreenRect(),
              (UiRect{540 - 15 - 60, 60, 60, 60}));
    int clicks = 0;
    pause->onClick.Add([&] { ++clicks; });
    Frame();
    // 495, 90 is the middle of that box. The button has a label as its child and must still get
    // the click.
    Tap({540 - 45, 90});
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(ui.BuildDrawList(world).TriangleCount(), 4u);
}

}  // namespace
}  // namespace engine::ui::testing
