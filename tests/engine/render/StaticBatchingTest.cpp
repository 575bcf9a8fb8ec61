// Static batching drawn for real (OpenGL in a hidden window): merged meshes must look exactly like
// the renderers they replace, in the frame they settle and in the frame one of them changes.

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
#include "engine/render/detail/StaticBatcher.h"
#include "engine/window/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine {
namespace {

using detail::StaticBatcher;

class StaticBatching : public ::testing::Test {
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
        renderer->SetRenderScale(1.0f);
        world = std::make_unique<World>();
        world->AddModule(renderer.get());
        RenderSettings::Get() = RenderSettings{};
        BuildRoom();
    }
    void TearDown() override {
        world.reset();
        renderer.reset();
        window.reset();
    }

    MeshRenderer* Add(GameObject* parent, std::shared_ptr<Mesh> mesh, glm::vec4 color, glm::vec3 position,
                      glm::vec3 euler = {0, 0, 0}, glm::vec3 scale = {1, 1, 1}) {
        GameObject* o = world->CreateObject("Part");
        o->transform().SetParent(&parent->transform());
        o->transform().SetLocalPosition(position);
        o->transform().SetLocalEulerAngles(euler);
        o->transform().SetLocalScale(scale);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->sharedMaterial = Material::Create();
        r->material()->SetColor(color);  // each its own instance, as painted rooms have
        return r;
    }

    // A room as the game builds one: a textured floor and wall, a row of alike boxes (one
    // mirrored, one turned and stretched), spheres of the boxes' colour, and a room-mate beside.
    void BuildRoom() {
        GameObject* cam = world->CreateObject("Camera");
        cam->transform().SetPosition({0, 2.4f, -6.5f});
        cam->transform().SetEulerAngles({14, 0, 0});
        cam->AddComponent<Camera>()->fieldOfView = 55.0f;
        GameObject* sun = world->CreateObject("Sun");
        sun->transform().SetEulerAngles({50, -30, 0});
        sun->AddComponent<Light>();

        GameObject* room = world->CreateObject("Room");
        room->transform().SetPosition({0.3f, 0, 0});
        const glm::vec4 orange{0.95f, 0.55f, 0.25f, 1};
        for (int i = 0; i < 2; ++i) {
            MeshRenderer* floor =
                Add(room, MeshFactory::Box({6, 0.2f, 7}), {1, 1, 1, 1}, {i * 6.0f - 3, -0.1f, 0});
            floor->material()->SetMainTexture(TextureRecipes::Find("woodFloor"));
            floor->material()->SetMainTextureScale({2, 2});
        }
        for (int i = 0; i < 4; ++i)
            boxes.push_back(Add(room, MeshFactory::Box({0.8f, 0.8f, 0.8f}), orange,
                                {-2.4f + 1.2f * i, 0.4f, 1.0f}, {0, 20.0f * i, 0}));
        boxes.push_back(Add(room, MeshFactory::Box({0.6f, 1.4f, 0.6f}), orange, {0.6f, 0.7f, -0.6f},
                            {0, 35, 0}, {-1, 1, 1}));
        boxes.push_back(Add(room, MeshFactory::RoundedBox({1.2f, 0.5f, 0.8f}, 0.1f), orange,
                            {1.9f, 0.25f, -1.0f}, {0, -25, 0}, {1.3f, 0.7f, 1}));
        for (int i = 0; i < 2; ++i)
            Add(room, MeshFactory::Sphere(0.3f), orange, {-1.8f + 2.4f * i, 1.2f, 1.0f});
        GameObject* other = world->CreateObject("NextRoom");
        other->transform().SetPosition({6, 0, 0});
        for (int i = 0; i < 2; ++i)
            Add(other, MeshFactory::Box({0.5f, 0.5f, 0.5f}), orange, {-2.0f + i, 0.25f, 2});
    }

    RgbaImage Frame() {
        world->Frame(Time::VIRTUAL_FRAME_SECONDS);
        std::optional<RgbaImage> image = renderer->CaptureFrame();
        EXPECT_TRUE(image);
        return image ? *image : RgbaImage{};
    }
    void Settle() {
        for (uint64_t i = 0; i <= StaticBatcher::SETTLE_FRAMES + 1; ++i)
            world->Frame(Time::VIRTUAL_FRAME_SECONDS);
    }
    // This frame drawn with batches, then the same state drawn without.
    std::pair<RgbaImage, RgbaImage> BatchedAndNot() {
        RgbaImage batched = Frame();
        renderer->SetStaticBatching(false);
        RgbaImage plain = Frame();
        renderer->SetStaticBatching(true);
        return {batched, plain};
    }
    // Pixels that differ visibly; merged vertices are transformed on the CPU instead of the GPU,
    // which may move an edge pixel, never a surface.
    static int Differing(const RgbaImage& a, const RgbaImage& b) {
        if (a.width != b.width || a.height != b.height) return -1;
        int n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const glm::ivec4 d = glm::abs(glm::ivec4(a.At(x, y)) - glm::ivec4(b.At(x, y)));
                n += glm::max(glm::max(d.r, d.g), d.b) > 6;
            }
        return n;
    }
    static constexpr int EDGE_PIXELS = W * H / 500;

    std::unique_ptr<Window> window;
    std::unique_ptr<RenderSystem> renderer;
    std::unique_ptr<World> world;
    std::vector<MeshRenderer*> boxes;
};

TEST_F(StaticBatching, StillAlikeMeshesDrawInFewerCallsAndLookTheSame) {
    Settle();
    const RgbaImage batched = Frame();
    const RenderStats withBatches = renderer->Stats();
    renderer->SetStaticBatching(false);
    const RgbaImage plain = Frame();
    // Batched: two floors, five flat boxes, a rounded box with the two spheres (smooth, so apart
    // from the flat ones), two boxes next door. Drawn: three batches instead of ten renderers; the
    // next room is out of view and skipped as a whole.
    EXPECT_EQ(withBatches.batchedRenderers, 12);
    EXPECT_EQ(withBatches.drawCalls, renderer->Stats().drawCalls - 7);
    EXPECT_LE(Differing(batched, plain), EDGE_PIXELS);
}

TEST_F(StaticBatching, AChangeShowsInTheFrameItHappens) {
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"moved",
         [&] {
             boxes[1]->transform().SetLocalPosition({-1.2f, 1.4f, 0.2f});
         }},
        {"repainted",
         [&] {
             boxes[2]->material()->SetColor({0.2f, 0.4f, 0.95f, 1});
         }},
        {"given a texture", [&] { boxes[0]->material()->SetMainTexture(TextureRecipes::Find("woodFloor")); }},
        {"disabled", [&] { boxes[4]->SetEnabled(false); }},
        {"deactivated", [&] { boxes[5]->gameObject().SetActive(false); }},
        {"destroyed",
         [&] {
             world->Destroy(&boxes[3]->gameObject());
             world->Frame(Time::VIRTUAL_FRAME_SECONDS);  // destruction happens at the frame's end
         }},
    };
    Settle();
    for (const auto& [what, change] : changes) {
        change();
        auto [batched, plain] = BatchedAndNot();
        EXPECT_LE(Differing(batched, plain), EDGE_PIXELS) << "a batched box " << what;
        Settle();
    }
}

}  // namespace
}  // namespace engine
