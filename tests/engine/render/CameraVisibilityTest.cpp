#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/VisibilityGroups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Records the visibility hooks its object receives, in order.
struct VisibilityLog : Component {
    std::vector<std::string>* log = nullptr;
    void OnBecameVisible() override { log->push_back(gameObject().name + " visible"); }
    void OnBecameInvisible() override { log->push_back(gameObject().name + " invisible"); }
};

class RenderWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetDrawableSize(540, 960);
        renderer = RenderSystem::CreateNull();
        world.AddModule(renderer.get());
        cameraObject = world.CreateObject("Camera");
        camera = cameraObject->AddComponent<Camera>();
    }
    GameObject* Box(const std::string& name, glm::vec3 position, int layer = Layers::DEFAULT) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        o->SetLayer(layer);
        o->AddComponent<MeshRenderer>()->mesh = MeshFactory::Box();
        o->AddComponent<VisibilityLog>()->log = &log;
        return o;
    }
    void Step() { world.Frame(Time::VIRTUAL_FRAME_SECONDS); }

    std::unique_ptr<RenderSystem> renderer;  // outlives the world it draws
    std::vector<std::string> log;            // outlives the world, whose teardown still writes to it
    World world;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

TEST_F(RenderWorld, WorldToScreenOfAKnownCamera) {
    // At the origin looking along +z with a 90 degree vertical view on a 540 x 960 screen.
    camera->fieldOfView = 90.0f;
    const float aspect = 540.0f / 960.0f;
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    } cases[] = {
        {{0, 0, 10}, {270, 480, 10}},            // straight ahead: the centre
        {{0, 10, 10}, {270, 0, 10}},             // 45 degrees up: the top edge
        {{0, -5, 10}, {270, 720, 10}},           // half way down
        {{10 * aspect, 0, 10}, {540, 480, 10}},  // right edge: +x is to the right
        {{-5 * aspect, 5, 10}, {135, 240, 10}},
    };
    for (const Case& c : cases) {
        const glm::vec3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.01f);
        EXPECT_NEAR(s.y, c.screen.y, 0.01f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
        const glm::vec3 back = camera->ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::distance(back, c.world), 0.0f, 1e-3f);
    }
    // Moved and turned: a camera at (5, 2, 0) turned 90 degrees about y looks along +x.
    cameraObject->transform().SetPosition({5, 2, 0});
    cameraObject->transform().SetEulerAngles({0, 90, 0});
    const glm::vec3 ahead = camera->WorldToScreenPoint({15, 2, 0});
    EXPECT_NEAR(ahead.x, 270, 0.01f);
    EXPECT_NEAR(ahead.y, 480, 0.01f);
    EXPECT_NEAR(ahead.z, 10, 1e-4f);
    EXPECT_LT(camera->WorldToScreenPoint({5, 2, 10}).z, 0.0f);  // behind the camera
    const Ray ray = camera->ScreenPointToRay({270, 480});
    EXPECT_NEAR(glm::distance(ray.direction, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
}

TEST_F(RenderWorld, MainCameraIsTheDeepestThenTheLastEnabled) {
    GameObject* second = world.CreateObject("Second");
    Camera* other = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), other);  // enabled last
    camera->depth = 1;
    EXPECT_EQ(Camera::Main(), camera);
    cameraObject->SetActive(false);
    EXPECT_EQ(Camera::Main(), other);
    other->preview = true;  // preview cameras are never the main camera
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(RenderWorld, VisibilityHooksFollowTheView) {
    GameObject* box = Box("Box", {0, 0, 10});
    Step();
    EXPECT_EQ(log, std::vector<std::string>({"Box visible"}));
    EXPECT_TRUE(box->GetComponent<MeshRenderer>()->isVisible());
    Step();
    EXPECT_EQ(log.size(), 1u) << "no repeat while it stays in view";

    box->transform().SetPosition({0, 0, -10});  // behind the camera
    Step();
    EXPECT_EQ(log.back(), "Box invisible");
    box->transform().SetPosition({100, 0, 10});  // far to the side
    Step();
    EXPECT_EQ(log.size(), 2u);
    box->transform().SetPosition({0, 0, 600});  // beyond the far plane
    Step();
    EXPECT_EQ(log.size(), 2u);
    box->transform().SetPosition({2, 1, 10});
    Step();
    EXPECT_EQ(log.back(), "Box visible");

    // Out of view of every camera: a second camera that still sees it keeps it visible.
    GameObject* side = world.CreateObject("SideCamera");
    side->AddComponent<Camera>();
    side->transform().SetPosition({2, 1, 20});
    side->transform().SetEulerAngles({0, 180, 0});
    cameraObject->transform().SetEulerAngles({0, 180, 0});
    Step();
    EXPECT_EQ(log.size(), 3u);
    side->SetActive(false);
    Step();
    EXPECT_EQ(log.back(), "Box invisible");
}

TEST_F(RenderWorld, DisablingOrDestroyingAVisibleRendererMakesItInvisibleAtOnce) {
    GameObject* a = Box("A", {0, 0, 10});
    GameObject* b = Box("B", {1, 0, 10});
    Step();
    log.clear();
    a->GetComponent<MeshRenderer>()->SetEnabled(false);
    EXPECT_EQ(log, std::vector<std::string>({"A invisible"}));
    world.Destroy(b);
    Step();
    EXPECT_EQ(log, std::vector<std::string>({"A invisible", "B invisible"}));
    a->GetComponent<MeshRenderer>()->SetEnabled(true);
    Step();
    EXPECT_EQ(log.back(), "A visible");
}

// Renderers are tested a room (a top-level object) at a time once the room stands still: what
// changes inside a settled room that is out of view, with the room's own object left alone, is
// still seen the frame it comes into view, and the hooks of one frame come in the order the
// renderers were enabled, whatever room each is in.
TEST_F(RenderWorld, ChangesInsideARoomOutOfViewAreSeen) {
    auto settle = [&] {
        for (uint64_t i = 0; i <= detail::VisibilityGroups::SETTLE_FRAMES; ++i) Step();
    };
    GameObject* kitchen = world.CreateObject("Kitchen");
    GameObject* hall = world.CreateObject("Hall");
    kitchen->transform().SetPosition({0, 0, -50});  // behind the camera, both
    hall->transform().SetPosition({0, 0, -80});
    auto boxIn = [&](const std::string& name, GameObject* room) {
        GameObject* o = Box(name, room->transform().Position());
        o->transform().SetParent(&room->transform());
        return o;
    };
    GameObject* lamp = boxIn("Lamp", kitchen);
    GameObject* chair = boxIn("Chair", hall);
    GameObject* stool = boxIn("Stool", kitchen);
    settle();
    EXPECT_TRUE(log.empty());

    lamp->transform().SetPosition({0, 0, 10});  // a child moves into view, its room stays
    Step();
    EXPECT_EQ(log, std::vector<std::string>({"Lamp visible"}));
    lamp->transform().SetPosition({0, 0, -50});
    settle();
    log.clear();

    // A longer mesh on a child that stands still reaches into view.
    chair->GetComponent<MeshRenderer>()->mesh = MeshFactory::Box({1, 1, 190});
    Step();
    EXPECT_EQ(log, std::vector<std::string>({"Chair visible"}));
    chair->GetComponent<MeshRenderer>()->mesh = MeshFactory::Box();
    settle();
    log.clear();

    // Moved, keeping its local place, under a room that is in view.
    GameObject* porch = world.CreateObject("Porch");
    porch->transform().SetPosition({0, 0, 10});
    stool->transform().SetParent(&porch->transform(), false);
    Step();
    EXPECT_EQ(log, std::vector<std::string>({"Stool visible"}));
    stool->transform().SetParent(&kitchen->transform(), false);
    settle();
    log.clear();

    // Everything comes into view at once: enabling order, across rooms.
    cameraObject->transform().SetEulerAngles({0, 180, 0});
    Step();
    EXPECT_EQ(log, std::vector<std::string>({"Lamp visible", "Chair visible", "Stool visible"}));
}

TEST_F(RenderWorld, LayersDecideWhoSeesWhat) {
    Box("Hidden", {0, 0, 10}, Layers::IGNORE_COLLISION);
    Box("Ui", {0, 0, 10}, Layers::UI);
    camera->cullingMask = ~Layers::Bit(Layers::IGNORE_COLLISION);
    Step();
    EXPECT_TRUE(log.empty()) << "the main camera sees neither its masked layer nor the UI layer";

    GameObject* previewObject = world.CreateObject("Preview");
    Camera* preview = previewObject->AddComponent<Camera>();
    preview->preview = true;
    Step();
    EXPECT_EQ(log, std::vector<std::string>({"Ui visible"}));
    // A preview root limits the preview to what is below it.
    preview->previewRoot = previewObject;
    Step();
    EXPECT_EQ(log.back(), "Ui invisible");
}

TEST_F(RenderWorld, UiDrawsThroughTheCanvasAndPreviewsTakeTheirRectangle) {
    GameObject* previewObject = world.CreateObject("Preview");
    Camera* preview = previewObject->AddComponent<Camera>();
    preview->preview = true;
    int drawn = 0;
    renderer->DrawUi.Add([&](Canvas2D& canvas) {
        ++drawn;
        EXPECT_EQ(canvas.Bounds(), (PixelRect{0, 0, 540, 960}));
        canvas.DrawRect({10, 10, 100, 50}, {1, 0, 0, 1});
        canvas.DrawPreview(*preview, {100, 200, 300, 150});
    });
    Step();
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(preview->pixelRect(), (PixelRect{100, 200, 300, 150}));
    EXPECT_NEAR(preview->Aspect(), 2.0f, 1e-6f);
    // Screen positions of a preview camera fall inside its rectangle.
    const glm::vec3 s =
        preview->WorldToScreenPoint(previewObject->transform().Position() + glm::vec3(0, 0, 5));
    EXPECT_NEAR(s.x, 250, 0.01f);
    EXPECT_NEAR(s.y, 275, 0.01f);
}

TEST(Screen, WideWindowsKeepAPortraitPlayAreaAndTheReferenceScales) {
    Screen::SetDrawableSize(1920, 1080);
    EXPECT_EQ(Screen::Height(), 1080);
    EXPECT_EQ(Screen::Width(), 608);  // 1080 * 9 / 16, rounded
    EXPECT_EQ(Screen::PlayArea().x, float((1920 - 608) / 2));
    EXPECT_EQ(Screen::WindowToScreen({Screen::PlayArea().x, 0}), glm::vec2(0, 0));
    Screen::SetDrawableSize(1080, 2400, 2.0f);  // taller than 9:16 uses the whole surface
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::WindowToScreen({270, 600}), glm::vec2(540, 1200));
    EXPECT_EQ(Screen::ScreenToReference({540, 1200}), glm::vec2(540, 1200));
    Screen::SetDrawableSize(540, 960);
    EXPECT_EQ(Screen::ScreenToReference({270, 480}), glm::vec2(540, 960));
}

}  // namespace
}  // namespace engine
