// Pictures of the reacting props as a player sees them, rendered with OpenGL in a hidden window
// (under Xvfb when there is no display): each figure of the cartoon family in every one of its
// named animations, and the bouncers squashed in mid-bounce. The pictures stay in the build folder.

#include "engine/render/TestDisplay.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenModule.h"
#include "engine/window/Window.h"
#include "game/GameSetup.h"
#include "game/GameTestSupport.h"
#include "game/data/GameData.h"
#include "game/props/reacting/HomerAnimations.h"
#include "game/props/reacting/LisaAnimations.h"
#include "game/props/reacting/MargeAnimations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

using namespace engine;

namespace {

// Runs tests against a hidden OpenGL window with a renderer and a tween module in the world. No
// physics module is added, so a test that needs a contact has to call the collision hooks itself.
class PropScreenshot : public ::testing::Test {
protected:
    static constexpr int W = 1080, H = 1920;

    // A skip or a failed ASSERT returns from here at once, yet gtest still runs TearDown, so the
    // members may be only partly filled by then. The window comes before the renderer, which is
    // created under it.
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
        // Pictures are half of W by H each way, 540 x 960, whatever the size of the window.
        renderer->SetOffscreenTarget(W / 2, H / 2);
        // Layers, render settings and game data are shared by the whole process, so they are put
        // back to their defaults before the world is made.
        Layers::Reset();
        RenderSettings::Get() = RenderSettings{};
        game::RegisterGameComponents();
        prefs = Prefs::Open(dir.Path());
        Prefs::SetGlobal(prefs.get());
        game::NSGameData::GameData::ResetForTests();
        world = std::make_unique<World>();
        world->AddModule(renderer.get());
        tweens = std::make_unique<TweenModule>();
        world->AddModule(tweens.get());
        GameObject* sun = world->CreateObject("Sun");
        sun->transform().SetEulerAngles({40, -30, 0});
        sun->AddComponent<Light>();
    }
    void TearDown() override {
        // The world is null when SetUp stopped early. Otherwise the modules, held by the world as
        // plain pointers, are taken out first; then the world goes, then the modules, and the
        // window last, after the renderer that was made under it.
        if (world) {
            world->RemoveModule(renderer.get());
            world->RemoveModule(tweens.get());
        }
        world.reset();
        tweens.reset();
        renderer.reset();
        window.reset();
        game::NSGameData::GameData::ResetForTests();
        // The global is a plain pointer to this fixture's prefs, so it is cleared before they are
        // destroyed with the fixture.
        Prefs::SetGlobal(nullptr);
    }

    // Aims at a point from `back` units in front of it on the -z side. The camera is made on the
    // first call and moved afterwards. The 5 degree tilt amounts to about 0.57 over 6.5 units,
    // close to the 0.6 lift, so the point stays near the middle of the picture.
    void LookAt(glm::vec3 at, float back) {
        if (!_camera) {
            _camera = world->CreateObject("Camera");
            Camera* camera = _camera->AddComponent<Camera>();
            camera->backgroundColor = {0.99f, 0.85f, 0.9f, 1};
            camera->backgroundColorBottom = {0.78f, 0.68f, 0.93f, 1};
        }
        _camera->transform().SetPosition(at + glm::vec3(0, 0.6f, -back));
        _camera->transform().SetEulerAngles({5, 0, 0});
    }
    // Owned by the world; null until the first LookAt.
    GameObject* _camera = nullptr;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world->Frame(Time::VIRTUAL_FRAME_SECONDS);
    }

    // Runs one frame first, so that a camera just moved by LookAt is in the captured image; each
    // picture therefore also advances the animations by a frame. The ASSERT leaves only this
    // function, not the test that called it.
    void Shoot(const std::string& file) {
        world->Frame(Time::VIRTUAL_FRAME_SECONDS);
        std::optional<RgbaImage> image = renderer->CaptureFrame();
        ASSERT_TRUE(image);
        std::string error;
        EXPECT_TRUE(RgbaImage::WritePng(std::string(HF_TEST_OUTPUT_DIR) + "/" + file, *image, &error))
            << error;
    }

    // Members are destroyed from the last to the first, so the prefs go before the folder they
    // were opened in.
    game::test::ScratchDir dir;
    std::unique_ptr<Prefs> prefs;
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderSystem> renderer;
    std::unique_ptr<TweenModule> tweens;
    std::unique_ptr<World> world;
};

// Where every pivot of a figure stands, as one list of numbers.
std::vector<float> PoseOf(GameObject& figure) {
    std::vector<float> pose;
    for (const char* part :
         {"Figure", "Figure/Head", "Figure/ArmL", "Figure/ArmR", "Figure/LegL", "Figure/LegR"}) {
        Transform* t = figure.transform().Find(part);
        EXPECT_TRUE(t) << part;
        // A missing part fails the test but is skipped here, leaving seven numbers fewer in the
        // list instead of a null access.
        if (!t) continue;
        // Local values leave out where the prop itself stands, so two copies in different grid
        // places still compare equal if their figures are posed alike.
        const glm::vec3 p = t->LocalPosition();
        const glm::quat q = t->LocalRotation();
        // Rounding to hundredths drops tiny float differences: 0.1234 and 0.1210 both become 0.12.
        // Poses count as different only when some value lands on another hundredth.
        for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) pose.push_back(std::round(v * 100.0f) / 100.0f);
    }
    return pose;
}

constexpr int COLUMNS = 4;
constexpr float SPACING_X = 1.7f, SPACING_Y = 3.0f;

// Fills rows from the left and goes downwards: i = 5 is column 1, row 1, so (1.7, -3.0, z). The
// row is turned into a float before the minus sign, since negating an unsigned number would wrap
// round.
glm::vec3 GridPlace(size_t i, float z) {
    return {float(i % COLUMNS) * SPACING_X, -float(i / COLUMNS) * SPACING_Y, z};
}

// One figure: its template, the component and field that select an animation, and the names to
// select from. Each name also has to be the name of the clip that plays. The span only views the
// names.
struct Family {
    const char* prop;
    const char* component;
    const char* field;
    std::span<const std::string_view> values;
};

// Puts one copy of the figure per animation into the world, lets them all play for the same time
// and compares their poses. The comparison is within one figure; two figures may share a pose.
TEST_F(PropScreenshot, EveryAnimationOfEachFigureIsAPoseOfItsOwn) {
    const Family family[] = {
        {"props/cartoon/CartoonDad.json", "HomerAnimations", "animationsHomer",
         game::HomerAnimations::TriggerNames()},
        {"props/cartoon/CartoonMum.json", "MargeAnimations", "animationsMarge",
         game::MargeAnimations::TriggerNames()},
        {"props/cartoon/CartoonDaughter.json", "LisaAnimations", "animationsLisa",
         game::LisaAnimations::TriggerNames()},
    };
    // Figures stand 300 units apart in depth, so each camera has its own figure close by. The
    // picture loop below counts z through the same steps and must keep the same order.
    float z = 0;
    for (const Family& f : family) {
        SCOPED_TRACE(f.prop);
        const nlohmann::json source = nlohmann::json::parse(
            game::test::ReadWholeFile(std::string(HF_SOURCE_ASSETS_DIR) + "/" + f.prop));
        std::vector<GameObject*> row;
        for (size_t i = 0; i < f.values.size(); ++i) {
            // A copy of the template with the selection set in its component's fields.
            nlohmann::json doc = source;
            // If no component had this type, every copy would keep the template's own selection,
            // and the CurrentClip check would show it.
            for (auto& c : doc["components"])
                if (c["type"] == f.component) c[f.field] = std::string(f.values[i]);
            for (auto& c : doc["components"])
                if (c["type"] == "HomerMover") c["move"] = true;
            // Templates are looked up by name, so each animation's copy is registered under a name
            // of its own.
            const std::string name = std::string(f.prop) + "." + std::string(f.values[i]);
            ASSERT_TRUE(world->Templates().AddFromJson(name, doc.dump()));
            GameObject* o = world->Instantiate(name);
            ASSERT_TRUE(o);
            o->transform().SetPosition(GridPlace(i, z));
            row.push_back(o);
        }
        // 0.4 s in: every clip is under way (the walk has taken its first steps).
        Frames(24);
        std::set<std::vector<float>> poses;
        for (size_t i = 0; i < row.size(); ++i) {
            SCOPED_TRACE(std::string(f.values[i]));
            auto* animator = row[i]->GetComponent<Animator>();
            ASSERT_TRUE(animator);
            EXPECT_EQ(animator->CurrentClip(), f.values[i]);
            // insert reports false when an equal pose is already in the set.
            EXPECT_TRUE(poses.insert(PoseOf(*row[i])).second) << "looks like another animation";
        }
        z += 300;
    }
    // One picture per figure: its animations in rows of four, in the order of their values.
    z = 0;
    for (const Family& f : family) {
        // Rounds up: six animations give (6 + 3) / 4 = 2 rows.
        const int rows = int(f.values.size() + COLUMNS - 1) / COLUMNS;
        // Aims at the middle of the grid and moves back as it grows: two rows give x = 2.55, y =
        // -0.2 and a distance of 8.8.
        LookAt({(COLUMNS - 1) * SPACING_X / 2, 1.3f - (rows - 1) * SPACING_Y / 2, z}, 4.0f + rows * 2.4f);
        // Keeps what follows the last slash, so the file is called figure_CartoonDad.json.png.
        Shoot(std::string("figure_") + (f.prop + std::string_view(f.prop).rfind('/') + 1) + ".png");
        z += 300;
    }
}

TEST_F(PropScreenshot, TheBouncersSquashInMidBounce) {
    GameObject* bottle = world->CreateObject("Bottle");
    bottle->tag = "Player";
    auto* collider = bottle->AddComponent<BoxCollider>();
    Collision hit;
    hit.gameObject = bottle;
    hit.collider = collider;
    const char* props[] = {"props/garage/Tyre.json", "props/bathroom/PoolFlamingo.json",
                           "props/bathroom/RubberDuck.json", "props/living/BouncyCushion.json",
                           "props/kids/BeachBall.json"};
    std::vector<GameObject*> row;
    for (size_t i = 0; i < std::size(props); ++i) {
        GameObject* o = world->Instantiate(props[i]);
        ASSERT_TRUE(o) << props[i];
        // Three props in the upper row at y = 1.8, the other two below them at y = 0.
        o->transform().SetPosition({float(i % 3) * 1.7f, i < 3 ? 1.8f : 0.0f, 0});
        row.push_back(o);
    }
    Frames(2);
    for (GameObject* o : row)
        for (Transform* t : {&o->transform()}) {
            // Each component on the prop's root gets both hooks, so the test need not know whether
            // a prop answers to a solid hit or to a trigger. Child objects are not called.
            for (auto& c : t->gameObject().Components()) {
                c->OnCollisionEnter(hit);
                c->OnTriggerEnter(*collider);
            }
        }
    Frames(5);  // the deepest part of the squash
    EXPECT_LT(row[0]->transform().LocalScale().y, 0.9f) << "the tyre is squashed";
    EXPECT_LT(row[1]->transform().LocalScale().y, 0.9f) << "the flamingo is squashed";
    EXPECT_EQ(row[2]->GetComponent<Animator>()->CurrentClip(), "Squeak");
    // The middle column, halfway between the two rows. Shoot adds a frame, so the picture is taken
    // six frames after the hit.
    LookAt({1.7f, 0.9f, 0}, 6.5f);
    Shoot("bouncers_mid_bounce.png");
}

}  // namespace
