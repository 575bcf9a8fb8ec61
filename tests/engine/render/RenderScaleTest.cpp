// The 3D view drawn at a share of the resolution and put back on the play area (OpenGL in a hidden
// window): at half the resolution each drawn pixel must come back as one whole 2 x 2 block, lined
// up with the play area; at other shares it is filtered.

#include "TestDisplay.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureRecipes.h"
#include "engine/window/Window.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

class RenderScale : public ::testing::Test {
protected:
    static constexpr int W = 270, H = 480;

    void SetUp() override {
        std::string why;
        if (!engine::testing::EnsureDisplay(&why)) GTEST_SKIP() << "these tests need a display: " << why;
        WindowOptions options;
        options.hidden = true;
        options.width = W;
        options.height = H;
        options.vsync = false;
        window = Window::Create(options, &why);
        ASSERT_TRUE(window) << why;
        renderer = RenderSystem::CreateOpenGl(RenderOptions{}, &why);
        ASSERT_TRUE(renderer) << why;
        renderer->SetOffscreenTarget(W, H);
        world = std::make_unique<World>();
        world->AddModule(renderer.get());
        RenderSettings::Get() = RenderSettings{};

        GameObject* cam = world->CreateObject("Camera");
        cam->transform().SetPosition({0, 1.5f, -4});
        cam->transform().SetEulerAngles({15, 0, 0});
        cam->AddComponent<Camera>()->fieldOfView = 55.0f;
        world->CreateObject("Sun")->AddComponent<Light>();
        // A textured floor and a turned box: slanted edges and texture detail, which filtering
        // would blend across the blocks.
        auto* floor = world->CreateObject("Floor")->AddComponent<MeshRenderer>();
        floor->mesh = MeshFactory::Box({6, 0.2f, 6});
        floor->sharedMaterial = Material::Create();
        floor->material()->SetMainTexture(TextureRecipes::Find("checksFloor"));
        GameObject* box = world->CreateObject("Box");
        box->transform().SetPosition({0, 0.6f, 0});
        box->transform().SetEulerAngles({0, 30, 20});
        auto* r = box->AddComponent<MeshRenderer>();
        r->mesh = MeshFactory::Box({1, 1, 1});
        r->sharedMaterial = Material::Create();
        r->material()->SetColor({0.9f, 0.4f, 0.2f, 1});
    }
    void TearDown() override {
        world.reset();
        renderer.reset();
        window.reset();
    }

    RgbaImage Frame(float scale) {
        renderer->SetRenderScale(scale);
        world->Frame(Time::VIRTUAL_FRAME_SECONDS);
        std::optional<RgbaImage> image = renderer->CaptureFrame();
        EXPECT_TRUE(image);
        return image ? *image : RgbaImage{};
    }

    // The 2 x 2 blocks, from the top left, whose four pixels are not all alike.
    static int MixedBlocks(const RgbaImage& image) {
        int mixed = 0;
        for (int y = 0; y + 1 < image.height; y += 2)
            for (int x = 0; x + 1 < image.width; x += 2) {
                const glm::u8vec4 c = image.At(x, y);
                mixed += c != image.At(x + 1, y) || c != image.At(x, y + 1) || c != image.At(x + 1, y + 1);
            }
        return mixed;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<RenderSystem> renderer;
    std::unique_ptr<World> world;
};

TEST_F(RenderScale, HalfTheResolutionComesBackAsWholeBlocks) {
    for (int i = 0; i < 3; ++i) Frame(0.5f);  // the texture painted and on the device
    const RgbaImage half = Frame(0.5f);
    ASSERT_EQ(half.width, W);
    EXPECT_EQ(MixedBlocks(half), 0);
    // The same view at full resolution and at another share has detail within the blocks, so
    // the count above does see a picture blended or shifted by a pixel.
    EXPECT_GT(MixedBlocks(Frame(1.0f)), 100);
    EXPECT_GT(MixedBlocks(Frame(0.7f)), 100);
}

}  // namespace
}  // namespace engine
