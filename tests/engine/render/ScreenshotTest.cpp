// Screenshot tests: a real OpenGL context in a hidden window (under Xvfb when there is no
// display), rendering offscreen and checking what a person would see. Every test leaves its
// picture in the build folder.

#include "TestDisplay.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureRecipes.h"
#include "engine/render/TrailRenderer.h"
#include "engine/window/Window.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace engine {
namespace {

glm::vec3 Rgb(glm::u8vec4 p) {
    return glm::vec3(p) / 255.0f;
}
float Luma(glm::vec3 c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// A burst of coloured squares, registered as a game registers its looks.
void ConfettiLook(ParticleSystem& ps) {
    ps.duration = 2.0f;
    ps.startLifetime = {1.6f, 2.6f};
    ps.startSpeed = {4.0f, 8.0f};
    ps.startSize = {0.08f, 0.14f};
    ps.startRotation = {0.0f, 360.0f};
    ps.angularVelocity = {-540.0f, 540.0f};
    ps.startColor = {1.0f, 0.35f, 0.45f, 1.0f};
    ps.startColor2 = {0.30f, 0.75f, 1.0f, 1.0f};
    ps.gravityModifier = 0.35f;
    ps.drag = 1.2f;
    ps.shape = ParticleEmitShape::Cone;
    ps.coneAngle = 35.0f;
    ps.shapeRadius = 0.2f;
    ps.sizeOverLife = {1.0f, 1.0f, 0.8f};
    ps.colorOverLifeStart = {1, 1, 1, 1};
    ps.colorOverLifeEnd = {1, 1, 1, 0};
    ps.sprite = ParticleSprite::Square;
    ps.blend = BlendMode::Transparent;
}

// A test adds objects through the helpers, draws a frame and samples the picture, often at a world
// point projected through the camera. When SetUp skips or fails, GoogleTest leaves out the test
// body but still runs TearDown, so the pointers may be null there.
class Screenshot : public ::testing::Test {
protected:
    static constexpr int W = 540, H = 960;

    void SetUp() override {
        std::string why;
        if (!engine::testing::EnsureDisplay(&why)) GTEST_SKIP() << "screenshot tests need a display: " << why;
        WindowOptions options;
        options.hidden = true;
        options.width = 270;
        options.height = 480;
        options.vsync = false;
        window = Window::Create(options, &why);
        ASSERT_TRUE(window) << why;
        RenderOptions ro;
        ro.multisampleInSoftware = true;  // screenshots are smooth-edged
        renderer = RenderSystem::CreateOpenGl(ro, &why);
        ASSERT_TRUE(renderer) << why;
        EXPECT_EQ(renderer->WarmUpShaders(), 29);  // the sprite program and the mesh program's 28 variants
        renderer->SetOffscreenTarget(W, H);
        world = std::make_unique<World>();
        world->AddModule(renderer.get());
        // These settings are shared between tests, and one test changes the bar colour, so each
        // starts from the defaults.
        RenderSettings::Get() = RenderSettings{};
    }
    // Reverse order of creation: the world was given a raw pointer to the renderer as a module,
    // and the renderer draws with the window's OpenGL context.
    void TearDown() override {
        world.reset();
        renderer.reset();
        window.reset();
    }

    GameObject* Add(const std::string& name, std::shared_ptr<Mesh> mesh, glm::vec4 color, glm::vec3 position,
                    ShaderKind shader = ShaderKind::Lit) {
        GameObject* o = world->CreateObject(name);
        o->transform().SetPosition(position);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->sharedMaterial = Material::Create(shader);
        r->sharedMaterial->SetColor(color);
        return o;
    }
    Camera* AddCamera(glm::vec3 position, glm::vec3 euler) {
        GameObject* o = world->CreateObject("Camera");
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        auto* c = o->AddComponent<Camera>();
        c->fieldOfView = 50.0f;
        return c;
    }
    void AddLight() {
        GameObject* o = world->CreateObject("Sun");
        o->transform().SetEulerAngles({50, -30, 0});
        o->AddComponent<Light>();
    }
    // A room corner: a wallpapered wall and a wooden floor.
    void AddRoom() {
        // The box is 0.2 thick and centred at y -0.1, so its top, the floor surface, lies at y 0,
        // the level on which the box and the bottle stand.
        GameObject* floor = Add("Floor", MeshFactory::Box({12, 0.2f, 14}), {1, 1, 1, 1}, {0, -0.1f, -1});
        Material* fm = floor->GetComponent<MeshRenderer>()->material();
        fm->SetMainTexture(TextureRecipes::Find("woodFloor"));
        fm->SetMainTextureScale({3, 3.5f});
        GameObject* wall = Add("Wall", MeshFactory::Box({12, 3, 0.2f}), {0.98f, 0.9f, 0.8f, 1}, {0, 1.5f, 5},
                               ShaderKind::Wall);
        Material* wm = wall->GetComponent<MeshRenderer>()->material();
        wm->SetMainTexture(TextureRecipes::Find("wallpaperDamask"));
        wm->SetMainTextureScale({6, 2});
    }
    static std::shared_ptr<Mesh> Bottle() {
        // Pairs of radius and height, from the bottom up. The first and last radius are 0, which
        // closes the bottle at both ends; the widest radius is 0.28 and the height 1.02.
        const std::vector<glm::vec2> profile = {{0, 0},         {0.26f, 0},    {0.28f, 0.03f}, {0.28f, 0.55f},
                                                {0.24f, 0.68f}, {0.12f, 0.8f}, {0.1f, 0.95f},  {0.11f, 0.98f},
                                                {0.11f, 1.02f}, {0, 1.02f}};
        return MeshFactory::Lathe(profile, 40);
    }
    // Draws one frame with a fixed time step, captures it and saves it as a PNG. A failed capture
    // gives an empty image; a failed write is reported, but the image is still returned for the
    // checks.
    RgbaImage Shoot(const std::string& file) {
        world->Frame(Time::VIRTUAL_FRAME_SECONDS);
        std::optional<RgbaImage> image = renderer->CaptureFrame();
        EXPECT_TRUE(image);
        if (!image) return {};
        const std::string path = std::string(HF_TEST_OUTPUT_DIR) + "/" + file;
        std::string error;
        EXPECT_TRUE(RgbaImage::WritePng(path, *image, &error)) << error;
        return *image;
    }
    // The average colour of a small square around a screen point.
    static glm::vec3 Around(const RgbaImage& img, glm::vec2 p, int r = 3) {
        // Averages (2r + 1) squared pixels, 49 for the default r of 3, so a single odd pixel
        // hardly matters. A smaller r suits narrow features such as the trail or the shadow's rim.
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int y = int(p.y) - r; y <= int(p.y) + r; ++y)
            for (int x = int(p.x) - r; x <= int(p.x) + r; ++x, ++n) sum += Rgb(img.At(x, y));
        return sum / float(n);
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<RenderSystem> renderer;
    std::unique_ptr<World> world;
};

TEST_F(Screenshot, ALitRoomWithBoxesAndABottle) {
    Camera* cam = AddCamera({0, 2.6f, -6.5f}, {14, 0, 0});
    cam->backgroundColor = {0.55f, 0.78f, 0.95f, 1};
    AddLight();
    AddRoom();
    GameObject* box = Add("Box", MeshFactory::Box({1.2f, 1, 1}), {0.95f, 0.55f, 0.25f, 1}, {-1.3f, 0.5f, 1});
    Add("Cushion", MeshFactory::RoundedBox({1, 0.5f, 1}, 0.15f), {0.85f, 0.35f, 0.45f, 1},
        {1.5f, 0.25f, 1.5f});
    Add("Ball", MeshFactory::Sphere(0.3f), {0.35f, 0.6f, 0.95f, 1}, {1.5f, 0.8f, 1.5f});
    GameObject* bottle = Add("Bottle", Bottle(), {0.30f, 0.75f, 0.45f, 1}, {0.2f, 0, 0.6f});
    bottle->GetComponent<MeshRenderer>()->material()->smoothness = 0.7f;
    // Scale 1.3 turns the widest radius of 0.28 into 0.364, so the glass sample below aims 0.36 in
    // front of the bottle's axis, at its near surface.
    bottle->transform().SetLocalScale(glm::vec3(1.3f));
    // The blob reaches 0.45 from the axis and the glass only 0.364, so the sample at 0.42 meets
    // shaded floor, not bottle.
    bottle->AddComponent<BlobShadow>()->radius = 0.45f;

    const RgbaImage img = Shoot("lit_room.png");
    ASSERT_EQ(img.width, W);
    ASSERT_EQ(img.height, H);

    // The box's top face is lit more than its side facing the camera.
    const glm::vec3 top = Around(img, glm::vec2(cam->WorldToScreenPoint({-1.3f, 1.0f, 1.0f})));
    const glm::vec3 side = Around(img, glm::vec2(cam->WorldToScreenPoint({-1.3f, 0.5f, 0.5f})));
    EXPECT_GT(Luma(top), Luma(side) + 0.05f) << "top " << Luma(top) << " side " << Luma(side);
    // Both read as the box's orange.
    EXPECT_GT(top.r, top.b + 0.2f);
    EXPECT_GT(side.r, side.b + 0.2f);
    // The bottle is there, green, and stands out from the wall behind it.
    const glm::vec3 glass = Around(img, glm::vec2(cam->WorldToScreenPoint({0.2f, 0.5f, 0.6f - 0.36f})));
    EXPECT_GT(glass.g, glass.r + 0.15f);
    EXPECT_GT(glass.g, glass.b + 0.1f);
    // Above the wall: the background, sky blue at the top of the picture.
    const glm::vec3 sky = Around(img, {20, 4}, 2);
    EXPECT_NEAR(sky.r, 0.55f, 0.03f);
    EXPECT_NEAR(sky.g, 0.78f, 0.03f);
    EXPECT_NEAR(sky.b, 0.95f, 0.03f);
    // The shadow darkens the floor under the bottle's edge compared with the floor beside it.
    const glm::vec3 shaded = Around(img, glm::vec2(cam->WorldToScreenPoint({0.2f - 0.42f, 0.0f, 0.6f})), 1);
    // This spot lies 1 to the left, outside the blob, and at z 0.3 to stay in front of the box,
    // which covers x -1.9 to -0.7 and z 0.5 to 1.5.
    const glm::vec3 open = Around(img, glm::vec2(cam->WorldToScreenPoint({0.2f - 1.0f, 0.0f, 0.3f})), 1);
    EXPECT_LT(Luma(shaded), Luma(open)) << "no blob shadow";
    (void)box;
}

TEST_F(Screenshot, PreviewsDrawTheUiLayerIntoTheirRectangleOnly) {
    Camera* cam = AddCamera({0, 0, -4}, {0, 0, 0});
    cam->clear = CameraClear::SolidColor;
    cam->backgroundColor = {0.1f, 0.1f, 0.3f, 1};
    AddLight();
    // The same spot holds a UI-layer bottle: main cameras never draw it.
    GameObject* ui = Add("ShopBottle", Bottle(), {0.95f, 0.8f, 0.2f, 1}, {0, -0.5f, 0});
    // The bottle stays in the main camera's view, so only its layer can keep it out of that
    // picture.
    ui->SetLayer(Layers::UI);
    GameObject* previewObject = world->CreateObject("PreviewCamera");
    previewObject->transform().SetPosition({0, 0, -2.2f});
    Camera* preview = previewObject->AddComponent<Camera>();
    preview->preview = true;
    // Leaves the colours already in the tile, so the tile's own fill shows around the bottle; a
    // solid clear would cover it.
    preview->clear = CameraClear::DepthOnly;
    preview->fieldOfView = 40;
    const PixelRect tile{300, 600, 200, 300};
    // The handler runs inside the frame that Shoot draws and refers to locals of this test, so no
    // frame may be drawn with it after the test body ends.
    renderer->DrawUi.Add([&](Canvas2D& canvas) {
        canvas.DrawRect({tile.x - 10, tile.y - 10, tile.width + 20, tile.height + 20}, {1, 1, 1, 1});
        canvas.DrawRect(tile, {0.9f, 0.3f, 0.4f, 1});
        canvas.DrawPreview(*preview, tile);
        canvas.SetScissor({0, 0, 540, 100});
        canvas.DrawRect({0, 50, 540, 200}, {0, 1, 0, 1});  // clipped to its top 50 rows
    });
    const RgbaImage img = Shoot("preview.png");
    // Where the main camera looks at the bottle's place: just the background.
    const glm::vec3 centre = Around(img, {270, 480});
    EXPECT_NEAR(centre.b, 0.3f, 0.03f);
    EXPECT_NEAR(centre.r, 0.1f, 0.03f);
    // The preview shows the yellow bottle in the middle of its tile, over the tile's colour.
    const glm::vec3 bottle = Around(img, {tile.x + tile.width / 2, tile.y + tile.height * 0.55f});
    // The tile's red of 0.9 would pass the first check, but its green of 0.3 and blue of 0.4 fail
    // the next two, so all three together mean bottle.
    EXPECT_GT(bottle.r, 0.5f);
    EXPECT_GT(bottle.g, 0.4f);
    EXPECT_LT(bottle.b, 0.3f);
    const glm::vec3 tileCorner = Around(img, {tile.x + 6, tile.y + 6}, 2);
    EXPECT_NEAR(tileCorner.r, 0.9f, 0.03f);
    EXPECT_NEAR(tileCorner.g, 0.3f, 0.03f);
    // The scissor kept the green bar inside its rectangle.
    EXPECT_GT(Around(img, {270, 75}, 2).g, 0.95f);
    // Row 150 lies within the bar as requested, rows 50 to 249, but below the scissor's 100 rows,
    // so the background's green of 0.1 shows.
    EXPECT_NEAR(Around(img, {270, 150}, 2).g, 0.1f, 0.03f);
}

TEST_F(Screenshot, EffectsAndTrailsShowAndTheFrameReachesAPngFile) {
    Camera* cam = AddCamera({0, 1, -5}, {0, 0, 0});
    cam->clear = CameraClear::SolidColor;
    cam->backgroundColor = {0.15f, 0.15f, 0.2f, 1};
    GameObject* fx = world->CreateObject("Confetti");
    fx->transform().SetPosition({-1, 1, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ParticlePresets::Register("TestConfetti", ConfettiLook);
    ASSERT_TRUE(ParticlePresets::Apply(*ps, "TestConfetti"));
    // Has to follow Apply, since the look sets sizes of 0.08 to 0.14 and would overwrite these
    // larger ones.
    ps->startSize = {0.25f, 0.3f};
    ps->burstCount = 80;
    ps->randomSeed = 7;
    ps->Play();
    ps->Simulate(0.3f);
    GameObject* mover = world->CreateObject("Mover");
    auto* trail = mover->AddComponent<TrailRenderer>();
    trail->startWidth = 0.3f;
    trail->startColor = {1, 0.9f, 0.2f, 1};
    trail->endColor = {1, 0.9f, 0.2f, 0.2f};
    trail->time = 5;
    // Moves the object through 21 places along a wave from x -0.6 to 1.0, taking 0.21 seconds in
    // all, far less than the trail's 5, so the start still belongs to the trail. Step 10 is the
    // point sampled below: x 0.2, y about -0.93.
    for (int i = 0; i <= 20; ++i) {
        mover->transform().SetPosition({-0.6f + i * 0.08f, -1.0f + std::sin(i * 0.3f) * 0.5f, 0});
        trail->Advance(0.01f);
    }
    const std::string path = std::string(HF_TEST_OUTPUT_DIR) + "/effects.png";
    // Removes a picture from an earlier run, so the file read below must come from this one.
    std::filesystem::remove(path);
    bool written = false;
    // Registered before the request, and it accepts only a successful write of this very path. The
    // single frame that follows must both draw and report, as the flag is checked straight after
    // it.
    renderer->ScreenshotWritten.Add([&](const std::string& p, bool ok) { written = ok && p == path; });
    renderer->RequestScreenshot(path, 1);
    world->Frame(Time::VIRTUAL_FRAME_SECONDS);
    ASSERT_TRUE(written);
    std::string error;
    std::optional<RgbaImage> img = RgbaImage::ReadPng(path, &error);
    ASSERT_TRUE(img) << error;
    ASSERT_EQ(img->width, W);
    // Many confetti pixels differ from the background around the burst.
    int confetti = 0;
    const glm::vec2 burst = glm::vec2(cam->WorldToScreenPoint({-1, 1, 0}));
    for (int y = -120; y <= 120; y += 4)
        for (int x = -120; x <= 120; x += 4)
            if (glm::distance(Rgb(img->At(int(burst.x) + x, int(burst.y) + y)),
                              glm::vec3(0.15f, 0.15f, 0.2f)) > 0.2f)
                ++confetti;
    EXPECT_GT(confetti, 40);
    // The trail is yellow along its path.
    const glm::vec3 ribbon =
        Around(*img, glm::vec2(cam->WorldToScreenPoint({0.2f, -1.0f + std::sin(10 * 0.3f) * 0.5f, 0})), 1);
    EXPECT_GT(ribbon.r, 0.6f);
    EXPECT_GT(ribbon.g, 0.5f);
    EXPECT_LT(ribbon.b, 0.4f);
}

TEST_F(Screenshot, AWideWindowGetsBarsBesideThePortraitPlayArea) {
    renderer->SetOffscreenTarget(960, 540);
    RenderSettings::Get().barColor = {0, 0, 0, 1};
    Camera* cam = AddCamera({0, 0, -5}, {0, 0, 0});
    cam->clear = CameraClear::SolidColor;
    cam->backgroundColor = {1, 1, 1, 1};
    const RgbaImage img = Shoot("wide.png");
    ASSERT_EQ(img.width, 960);
    // A 9:16 area as high as the 540 rows is 303.75 wide, rounded to 304, which leaves a bar of
    // 328 on each side.
    EXPECT_EQ(Screen::Width(), 304);
    EXPECT_EQ(img.At(10, 270), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(img.At(950, 270), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(img.At(480, 270), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(img.At(int(Screen::PlayArea().x) + 1, 5), glm::u8vec4(255, 255, 255, 255));
}

TEST_F(Screenshot, RectanglesWrittenAfterTheUploadDrawAsAFreshUploadOfTheSamePicture) {
    constexpr int SIZE = 16;
    // With 256 texels, green runs from 255 down to 0 and differs in each, so a misplaced texel
    // shows. Red and blue wrap around at 256 through the cast.
    auto picture = [](uint8_t shift) {
        std::vector<uint8_t> px(SIZE * SIZE * 4);
        for (int i = 0; i < SIZE * SIZE; ++i) {
            px[size_t(i) * 4 + 0] = uint8_t(i * 7 + shift);
            px[size_t(i) * 4 + 1] = uint8_t(255 - i);
            px[size_t(i) * 4 + 2] = uint8_t(i * 3 + shift * 2);
            px[size_t(i) * 4 + 3] = 255;
        }
        return px;
    };
    auto sampledAsTiles = [](const std::shared_ptr<Texture>& t, bool mipmaps) {
        t->filter = mipmaps ? TextureFilter::Linear : TextureFilter::Nearest;
        t->mipmaps = mipmaps;
        return t;
    };
    Camera* cam = AddCamera({0, 0, -3}, {0, 0, 0});
    cam->clear = CameraClear::SolidColor;
    GameObject* wall =
        Add("Wall", MeshFactory::Box({3, 3, 0.1f}), {1, 1, 1, 1}, {0, 0, 0}, ShaderKind::Unlit);
    Material* m = wall->GetComponent<MeshRenderer>()->material();
    // A UI page (its copy goes after the upload) and a mipmapped picture that keeps its copy.
    for (const bool streamed : {true, false}) {
        const std::vector<uint8_t> start = picture(0);
        auto t = sampledAsTiles(streamed ? Texture::CreateStreamed(SIZE, SIZE, TextureFormat::Rgba8, start)
                                         : Texture::Create(SIZE, SIZE, TextureFormat::Rgba8, start),
                                !streamed);
        m->SetMainTexture(t);
        // This frame uploads the texture; without it the writes below would come before the upload
        // instead of after it.
        const RgbaImage before = Shoot("written_rects_before.png");
        EXPECT_EQ(t->HoldsPixels(), !streamed);

        // Two overlapping rectangles between frames, the second reaching the right edge.
        std::vector<uint8_t> expected = start;
        // A shift of 90 adds 90 to red and 180 to blue, modulo 256, and leaves green alone, so
        // each written texel differs from the start.
        const std::vector<uint8_t> other = picture(90);
        // Columns 2 to 6 of rows 3 to 6, then columns 4 to 15 of rows 5 to 13; both copy from the
        // same picture, so the 6 shared texels get equal values.
        for (const TextureRect& r : {TextureRect{2, 3, 5, 4}, TextureRect{4, 5, 12, 9}}) {
            std::vector<uint8_t> texels;
            for (int y = r.y; y < r.y + r.height; ++y)
                for (int x = r.x; x < r.x + r.width; ++x)
                    for (int c = 0; c < 4; ++c) {
                        // The full picture has 64 bytes a row: texel (2, 3) starts at (3 * 16 + 2)
                        // * 4 = 200. The texels vector holds only the rectangle's rows, 80 bytes
                        // for the first.
                        const size_t at = (size_t(y) * SIZE + size_t(x)) * 4 + size_t(c);
                        texels.push_back(other[at]);
                        expected[at] = other[at];
                    }
            ASSERT_TRUE(t->Write(r, texels));
        }
        const RgbaImage written = Shoot("written_rects_after.png");
        m->SetMainTexture(
            sampledAsTiles(Texture::Create(SIZE, SIZE, TextureFormat::Rgba8, expected), !streamed));
        const RgbaImage fresh = Shoot("written_rects_fresh.png");
        // Shows that the rewritten area is in view; otherwise the equality below would hold even
        // with the writes lost.
        EXPECT_NE(written.rgba, before.rgba) << (streamed ? "streamed" : "held");
        EXPECT_EQ(written.rgba, fresh.rgba) << (streamed ? "streamed" : "held");
    }
}

TEST_F(Screenshot, AWallpaperKeptOnlyByTheDriverDrawsTheSameForTheNextRenderer) {
    // A recipe of its own, so no other test has uploaded it before.
    std::string error;
    const std::shared_ptr<Texture> paper =
        TextureRecipes::Build(nlohmann::json{{"kind", "damask"}, {"size", 64}, {"seed", 4711}}, error);
    ASSERT_TRUE(paper) << error;
    // Copied now, because the texture lets go of its pixels after the first upload; the last check
    // needs them.
    const std::vector<uint8_t> painted(paper->Pixels().begin(), paper->Pixels().end());
    // Builds the scene in whatever world is current, so it needs an empty one on each call: a
    // second call in the same world would add another camera and wall. Both calls save under the
    // same name, so the later picture remains.
    auto scene = [&] {
        Camera* cam = AddCamera({0, 1.5f, -4}, {0, 0, 0});
        cam->clear = CameraClear::SolidColor;
        GameObject* wall =
            Add("Wall", MeshFactory::Box({4, 3, 0.2f}), {1, 1, 1, 1}, {0, 1.5f, 1}, ShaderKind::Unlit);
        wall->GetComponent<MeshRenderer>()->material()->SetMainTexture(paper);
        return Shoot("wallpaper_first.png");
    };
    const RgbaImage first = scene();
    EXPECT_FALSE(paper->HoldsPixels()) << "the CPU copy stays beside the driver's";

    // A renderer made afterwards (a new window, a tool's second view) uploads it again.
    world.reset();
    // The texture outlives its first renderer through the shared pointer, while the window is kept
    // for the next one.
    renderer.reset();
    std::string why;
    // Same multisampling and target size as in SetUp, since the two pictures are compared byte for
    // byte.
    renderer = RenderSystem::CreateOpenGl(RenderOptions{.multisampleInSoftware = true}, &why);
    ASSERT_TRUE(renderer) << why;
    renderer->SetOffscreenTarget(W, H);
    world = std::make_unique<World>();
    world->AddModule(renderer.get());
    const RgbaImage second = scene();
    EXPECT_TRUE(first.rgba == second.rgba) << "the wallpaper looks different the second time";
    // Asking for the pixels must give the painted bytes although the texture had let go of its
    // copy.
    EXPECT_TRUE(std::vector<uint8_t>(paper->Pixels().begin(), paper->Pixels().end()) == painted);
}

}  // namespace
}  // namespace engine
