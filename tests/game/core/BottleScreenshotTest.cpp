// Pictures of the bottles as a player sees them, rendered with OpenGL in a hidden window (under
// Xvfb when there is no display): every skin on the shop's shelves, and the test room with the
// bottle standing and in mid-flip. Each test leaves its picture in the build folder.

#include "engine/render/TestDisplay.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/window/Window.h"
#include "game/GameTestSupport.h"
#include "game/core/BottleModelBuilder.h"
#include "game/core/BottleSandbox.h"
#include "game/core/BottleVisuals.h"
#include "game/core/PlayerBottleManager.h"
#include "game/data/DataComponents.h"
#include "game/data/GameData.h"
#include "game/data/PlayersSettings.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

glm::vec3 Rgb(glm::u8vec4 p) {
    return glm::vec3(p) / 255.0f;
}

// The average colour of a small square around a screen point.
glm::vec3 Around(const RgbaImage& img, glm::vec2 p, int r = 2) {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int y = int(p.y) - r; y <= int(p.y) + r; ++y)
        for (int x = int(p.x) - r; x <= int(p.x) + r; ++x, ++n) sum += Rgb(img.At(x, y));
    return sum / float(n);
}

class BottleScreenshot : public ::testing::Test {
protected:
    static constexpr int W = 1080, H = 1920;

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
        ro.multisampleInSoftware = true;
        renderer = RenderSystem::CreateOpenGl(ro, &why);
        ASSERT_TRUE(renderer) << why;
        renderer->SetOffscreenTarget(W, H);
        Layers::Reset();
        RenderSettings::Get() = RenderSettings{};
        RegisterRenderComponents(ComponentRegistry::Get());
        RegisterPhysicsComponents(ComponentRegistry::Get());
        game::RegisterDataComponents();
        game::RegisterCoreComponents();
        game::RegisterBottleVisualComponents();
        prefs = Prefs::Open(dir.Path());
        Prefs::SetGlobal(prefs.get());
        game::NSGameData::GameData::ResetForTests();
        world = std::make_unique<World>();
        world->AddModule(renderer.get());
    }
    void TearDown() override {
        if (world) {
            world->RemoveModule(renderer.get());
            if (physics) world->RemoveModule(physics.get());
        }
        world.reset();
        physics.reset();
        renderer.reset();
        window.reset();
        BlobShadow::SetSurfaceQuery({});
        game::NSGameData::GameData::ResetForTests();
        Prefs::SetGlobal(nullptr);
    }

    void AddPhysics() {
        physics = std::make_unique<PhysicsWorld>();
        world->AddModule(physics.get());
    }

    // Frames between pictures go into a small target of the same shape (a sixteenth of the
    // pixels): only the pictures are looked at, and drawing every frame at full size in software
    // is most of these tests' time.
    void Frames(int count) {
        renderer->SetOffscreenTarget(W / 4, H / 4);
        for (int i = 0; i < count; ++i) world->Frame(Time::VIRTUAL_FRAME_SECONDS);
        renderer->SetOffscreenTarget(W, H);
    }

    RgbaImage Shoot(const std::string& file) {
        world->Frame(Time::VIRTUAL_FRAME_SECONDS);
        std::optional<RgbaImage> image = renderer->CaptureFrame();
        EXPECT_TRUE(image);
        if (!image) return {};
        std::string error;
        EXPECT_TRUE(RgbaImage::WritePng(std::string(HF_TEST_OUTPUT_DIR) + "/" + file, *image, &error))
            << error;
        return *image;
    }

    game::test::ScratchDir dir;
    std::unique_ptr<Prefs> prefs;
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderSystem> renderer;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<World> world;
};

TEST_F(BottleScreenshot, EverySkinStandsOutOnTheShopShelves) {
    constexpr int COLUMNS = 5;
    constexpr float SPACING_X = 0.78f, SPACING_Y = 1.3f;
    GameObject* cam = world->CreateObject("Camera");
    cam->transform().SetPosition({0, 4.6f, -9.4f});
    cam->transform().SetEulerAngles({6, 0, 0});
    Camera* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    camera->backgroundColor = {0.99f, 0.93f, 0.86f, 1};
    camera->backgroundColorBottom = {0.93f, 0.80f, 0.74f, 1};
    GameObject* sun = world->CreateObject("Sun");
    sun->transform().SetEulerAngles({40, -35, 0});
    sun->AddComponent<Light>();

    const game::PlayersSettings::LoadResult loaded = game::PlayersSettings::LoadFrom(world->Templates());
    std::vector<game::PlayerData> skins = loaded.value.bottleList;
    skins.insert(skins.end(), loaded.value.premiumBottleList.begin(), loaded.value.premiumBottleList.end());
    ASSERT_EQ(skins.size(), 27u);
    const int rows = (int(skins.size()) + COLUMNS - 1) / COLUMNS;
    auto place = [&](size_t i) {
        const int row = int(i) / COLUMNS, column = int(i) % COLUMNS;
        return glm::vec3((column - (COLUMNS - 1) * 0.5f) * SPACING_X, (rows - 1 - row) * SPACING_Y, 0.0f);
    };
    auto shelf = std::shared_ptr<Material>(Material::Create());
    shelf->SetColor({0.80f, 0.62f, 0.45f, 1});
    for (int row = 0; row < rows; ++row) {
        GameObject* s = world->CreateObject("Shelf");
        s->transform().SetPosition({0, (rows - 1 - row) * SPACING_Y - 0.04f, 0.1f});
        auto* r = s->AddComponent<MeshRenderer>();
        r->mesh = MeshFactory::RoundedBox({COLUMNS * SPACING_X + 0.2f, 0.08f, 0.8f}, 0.03f);
        r->sharedMaterial = shelf;
    }
    const RgbaImage empty = Shoot("skins_empty.png");

    std::vector<GameObject*> stands;
    for (size_t i = 0; i < skins.size(); ++i) {
        GameObject* stand = world->CreateObject("Stand");
        stand->transform().SetPosition(place(i));
        stand->transform().SetEulerAngles({0, 20, 0});
        game::BottleModelBuilder::Build(*world, skins[i].model, &stand->transform());
    }
    const RgbaImage img = Shoot("skins.png");

    // Every bottle covers the background where its body is (off its label, which may be as pale
    // as the wall).
    for (size_t i = 0; i < skins.size(); ++i) {
        const game::BottleModel& m = skins[i].model;
        SCOPED_TRACE(m.name);
        const float y =
            m.labelBand.y + 0.06f < 0.8f * m.NeckTop() ? m.labelBand.y + 0.06f : m.labelBand.x * 0.5f;
        const glm::vec3 at = place(i) + glm::vec3(0, y, 0);
        const glm::vec2 p = glm::vec2(camera->WorldToScreenPoint(at));
        ASSERT_TRUE(p.x > 0 && p.y > 0 && p.x < W && p.y < H);
        EXPECT_GT(glm::distance(Around(img, p), Around(empty, p)), 0.08f);
    }
}

float Luma(glm::vec3 c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

class TestRoomScreenshot : public BottleScreenshot {
protected:
    void SetUp() override {
        BottleScreenshot::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddPhysics();
        world->LoadSceneAsync("test-room");
        world->Frame(Time::VIRTUAL_FRAME_SECONDS);
        world->Frame(Time::VIRTUAL_FRAME_SECONDS);
        bottle = game::PlayerBottleManager::Instance();
        ASSERT_NE(bottle, nullptr);
        camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
    }
    game::PlayerBottleManager* bottle = nullptr;
    Camera* camera = nullptr;
};

TEST_F(TestRoomScreenshot, TheBottleStandsOnTheFirstTopWithItsShadow) {
    const glm::vec3 base = bottle->transform().Position() - glm::vec3(0, 0.5f, 0);
    bottle->modelRoot->SetActive(false);
    const RgbaImage without = Shoot("test_room_empty.png");
    bottle->modelRoot->SetActive(true);
    const RgbaImage img = Shoot("test_room.png");

    // The bottle shows where it stands, in the left part of the view with room ahead of it.
    const glm::vec2 body = glm::vec2(camera->WorldToScreenPoint(base + glm::vec3(0, 0.12f, 0)));
    EXPECT_GT(glm::distance(Around(img, body), Around(without, body)), 0.1f);
    EXPECT_LT(body.x, W * 0.45f);
    EXPECT_GT(body.x, W * 0.1f);
    // Its shadow darkens the top it stands on, beside its base.
    const glm::vec2 shade = glm::vec2(camera->WorldToScreenPoint(base + glm::vec3(-0.2f, 0, -0.1f)));
    const glm::vec2 open = glm::vec2(camera->WorldToScreenPoint(base + glm::vec3(-0.45f, 0, -0.3f)));
    EXPECT_LT(Luma(Around(img, shade, 1)), Luma(Around(img, open, 1)) - 0.03f);
    // The next two tops are in view.
    for (const char* name : {"Furniture/Dresser", "Furniture/Bookshelf"}) {
        GameObject* top = world->Find("Furniture");
        ASSERT_NE(top, nullptr);
        Transform* t = top->transform().Find(std::string(name).substr(10));
        ASSERT_NE(t, nullptr) << name;
        const glm::vec3 p = camera->WorldToScreenPoint(t->Position());
        EXPECT_TRUE(p.x > 0 && p.x < W && p.z > 0) << name;
    }
    // Wooden floor along the bottom, no empty background below the room.
    const glm::vec3 floor = Around(img, {W * 0.5f, H - 20.0f}, 4);
    EXPECT_GT(floor.r, floor.b + 0.1f);
}

TEST_F(TestRoomScreenshot, MidFlipTheTrailFollowsTheTurningBottle) {
    bottle->Punch();
    Frames(21);
    const RgbaImage img = Shoot("test_room_flip.png");
    const float angle = bottle->FlipAngle();
    EXPECT_GT(angle, 60.0f);
    EXPECT_LT(angle, 300.0f);
    EXPECT_GT(bottle->transform().Position().y, 2.5f);
    // The ribbon behind the bottle: white over the wall, back along the arc it flew.
    auto* trail = bottle->trail.Get();
    ASSERT_NE(trail, nullptr);
    ASSERT_GE(trail->positionCount(), 3);
    const glm::vec3 behind = trail->Points()[trail->positionCount() * 3 / 4].position;
    const glm::vec2 p = glm::vec2(camera->WorldToScreenPoint(behind));
    EXPECT_GT(Luma(Around(img, p, 1)), 0.8f);
}

TEST_F(TestRoomScreenshot, ABottleThatHitsTheFloorLiesInGlassPiecesThere) {
    world->FindObjectOfType<game::BottleSandbox>()->respawnDelay = 30.0f;  // time to look at it
    const RgbaImage before = Shoot("test_room_before_break.png");
    // Dropped onto the floor in front of the dresser, where it breaks.
    const glm::vec3 where{2.2f, 0.0f, 0.0f};
    bottle->body->SetPosition(where + glm::vec3(0, 0.55f, 0));
    Frames(12);
    ASSERT_EQ(bottle->CurrentState(), game::PlayerBottleManager::State::Died);
    Shoot("test_room_breaking.png");
    Frames(150);
    const RgbaImage img = Shoot("test_room_broken.png");
    // The shown pieces lie on the floor around the place, and most of them can be seen.
    GameObject* shards = bottle->ShatteredRoot();
    ASSERT_NE(shards, nullptr);
    int seen = 0, shown = 0;
    for (MeshRenderer* r : shards->GetComponentsInChildren<MeshRenderer>()) {
        ++shown;
        const glm::vec3 p = r->transform().Position();
        EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(where.x, where.z)), 2.5f);
        EXPECT_LT(p.y, 0.2f);
        const glm::vec2 s = glm::vec2(camera->WorldToScreenPoint(p));
        if (glm::distance(Around(img, s, 1), Around(before, s, 1)) > 0.05f) ++seen;
    }
    EXPECT_GE(shown, 10);
    EXPECT_GE(seen, shown / 2);
}

}  // namespace
