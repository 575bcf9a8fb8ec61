// Every collider shape rests on a floor where its geometry says.
#include "PhysicsFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/LogRecorder.h"

#include <functional>

using namespace engine;
using namespace engine::testing;

namespace {

// restingY is in world units with the scale applied: the sphere of radius 0.3 under scale (2, 1,
// 1) is expected at 0.6, so the largest axis scale counts for the whole sphere. add runs after the
// scale is set and gives unscaled sizes.
struct ShapeCase {
    const char* name;
    std::function<void(GameObject&)> add;
    glm::vec3 scale;
    float restingY;  // of the object's origin, on a floor whose top is at 0
};

class ShapeTest : public PhysicsFixture, public ::testing::WithParamInterface<ShapeCase> {};

// Drops the object from y = 3. It has to come to rest within the 250 steps, or its height is read
// while it is still moving.
TEST_P(ShapeTest, RestsAtItsHeight) {
    const ShapeCase& c = GetParam();
    Floor();
    GameObject* o = world->CreateObject(c.name);
    o->transform().SetPosition({0.0f, 3.0f, 0.0f});
    o->transform().SetLocalScale(c.scale);
    c.add(*o);
    o->AddComponent<Rigidbody>();
    Steps(250);
    EXPECT_NEAR(o->transform().Position().y, c.restingY, 0.015f) << c.name;
}

// The three low bits of i pick the signs of x, y and z: i = 5 sets bits 0 and 2 and gives (half,
// -half, half). The cube is centred on the origin, so its lower face lies half below it.
std::vector<glm::vec3> CubeCorners(float half) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < 8; ++i)
        points.push_back({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
    return points;
}

// The last argument turns a row's name into the test's suffix, so names have to be unique and made
// of letters and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{"Box",
                  [](GameObject& o) {
                      o.AddComponent<BoxCollider>()->SetSize({1.0f, 2.0f, 1.0f});
                  },
                  glm::vec3(1.0f), 1.0f},
        ShapeCase{"ScaledBox",
                  [](GameObject& o) {
                      o.AddComponent<BoxCollider>()->SetSize({1.0f, 2.0f, 1.0f});
                  },
                  glm::vec3(1.0f, 0.5f, 1.0f), 0.5f},
        ShapeCase{"OffsetBox",
                  [](GameObject& o) {
                      auto* b = o.AddComponent<BoxCollider>();
                      // Raised by 0.5, the box has its bottom at the origin, hence the expected 0.
                      // This relies on a default height of 1.
                      b->SetCenter({0.0f, 0.5f, 0.0f});
                  },
                  glm::vec3(1.0f), 0.0f},
        ShapeCase{"Sphere", [](GameObject& o) { o.AddComponent<SphereCollider>()->SetRadius(0.3f); },
                  glm::vec3(2.0f, 1.0f, 1.0f), 0.6f},
        ShapeCase{"UprightCapsule",
                  [](GameObject& o) {
                      auto* c = o.AddComponent<CapsuleCollider>();
                      c->SetRadius(0.25f);
                      // The height includes both round ends: half of 2 gives 1, not 1 + 0.25.
                      c->SetHeight(2.0f);
                  },
                  glm::vec3(1.0f), 1.0f},
        ShapeCase{"LyingCapsule",
                  [](GameObject& o) {
                      auto* c = o.AddComponent<CapsuleCollider>();
                      c->SetRadius(0.25f);
                      c->SetHeight(2.0f);
                      // Direction 0 lays the axis flat, so the object rests on its radius and not
                      // on half its height.
                      c->SetDirection(0);
                  },
                  glm::vec3(1.0f), 0.25f},
        ShapeCase{"Cylinder",
                  [](GameObject& o) {
                      auto* c = o.AddComponent<CylinderCollider>();
                      c->SetRadius(0.5f);
                      c->SetHeight(1.5f);
                  },
                  glm::vec3(1.0f), 0.75f},
        ShapeCase{"LyingCylinder",
                  [](GameObject& o) {
                      auto* c = o.AddComponent<CylinderCollider>();
                      c->SetRadius(0.2f);
                      c->SetHeight(1.0f);
                      c->SetDirection(2);
                  },
                  glm::vec3(1.0f), 0.2f},
        // A hull's surface is rounded out by 0.01.
        ShapeCase{"Hull",
                  [](GameObject& o) { o.AddComponent<ConvexHullCollider>()->SetPoints(CubeCorners(0.4f)); },
                  glm::vec3(1.0f), 0.41f}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, ADegenerateHullIsReportedAndStillSimulated) {
    support::LogRecorder log;
    Floor();
    GameObject* o = world->CreateObject("Flat");
    o->transform().SetPosition({0.0f, 1.0f, 0.0f});
    // Two points span no volume, so no proper hull can be built. The error must name the object
    // and appear once, not again on later steps.
    o->AddComponent<ConvexHullCollider>()->SetPoints({{0, 0, 0}, {1, 0, 0}});
    o->AddComponent<Rigidbody>();
    Steps(100);
    EXPECT_EQ(log.Count(LogLevel::Error, {"'Flat'"}), 1);
    // Accepts -0.005 to 0.015: the object has come down from 1 and the floor has stopped it, so it
    // still collides.
    EXPECT_NEAR(o->transform().Position().y, 0.005f, 0.01f);
}

}  // namespace
