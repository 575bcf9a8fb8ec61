// A fast bottle against a thin shelf.
#include "PhysicsFixture.h"

#include <glm/gtc/quaternion.hpp>

using namespace engine;
using namespace engine::testing;

namespace {

struct ShotCase {
    float tiltDegrees;  // 0: upright, falling onto the shelf end first; 90: lying flat
    float speed;
};

class ContinuousTest : public PhysicsFixture, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ContinuousTest, ABottleNeverPassesThroughAThinShelf) {
    const ShotCase c = GetParam();
    GameObject* shelf = Box("Shelf", {0.0f, 0.0f, 0.0f}, {6.0f, 0.05f, 2.0f});
    GameObject* bottle = Box("Bottle", {0.37f, 1.45f, 0.0f}, {0.35f, 1.0f, 0.35f}, 1.0f);
    bottle->transform().SetRotation(glm::angleAxis(glm::radians(c.tiltDegrees), glm::vec3(0, 0, 1)));
    auto* body = bottle->GetComponent<Rigidbody>();
    body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    body->SetUseGravity(false);
    body->SetVelocity({0.0f, -c.speed, 0.0f});
    auto* log = shelf->AddComponent<ContactLog>();
    float lowest = INFINITY;
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        lowest = std::min(lowest, bottle->transform().Position().y);
    }
    constexpr float SHELF_TOP = 0.025f;
    constexpr float THIN_HALF = 0.175f;
    // It ends on the shelf, whichever way it toppled.
    EXPECT_GT(bottle->transform().Position().y, SHELF_TOP + THIN_HALF - 0.02f);
    EXPECT_GE(log->Count("CollisionEnter"), 1);
    // A flat landing stops at the surface: the whole face is caught, not one corner.
    if (c.tiltDegrees == 0.0f || c.tiltDegrees == 90.0f) {
        const float half = c.tiltDegrees == 0.0f ? 0.5f : THIN_HALF;
        EXPECT_GT(lowest, SHELF_TOP + half - 0.02f);
        EXPECT_EQ(log->Count("CollisionEnter"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Shots, ContinuousTest,
                         ::testing::Values(ShotCase{0.0f, 12.0f}, ShotCase{90.0f, 12.0f},
                                           ShotCase{45.0f, 12.0f}, ShotCase{90.0f, 30.0f},
                                           ShotCase{0.0f, 30.0f}));

class ContinuousImpactTest : public PhysicsFixture, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ContinuousImpactTest, TheStepThatCatchesAFallStopsIt) {
    // Without this the body would reach the top still falling and take the rest of the impact on
    // its lowest corner in the next step, which tips a slightly tilted box over.
    const ShotCase c = GetParam();
    Box("Top", {0.0f, -0.5f, 0.0f}, {3.0f, 1.0f, 3.0f});
    GameObject* bottle = Box("Bottle", {0.0f, 1.3f, 0.0f}, {0.35f, 1.0f, 0.35f}, 1.0f);
    bottle->transform().SetRotation(glm::angleAxis(glm::radians(c.tiltDegrees), glm::vec3(0, 0, 1)));
    auto* body = bottle->GetComponent<Rigidbody>();
    body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    body->SetUseGravity(false);
    body->SetVelocity({0.0f, -c.speed, 0.0f});
    auto* log = bottle->AddComponent<ContactLog>();
    int step = 0;
    while (log->Count("CollisionEnter") == 0 && step < 50) {
        Steps(1);
        ++step;
    }
    ASSERT_EQ(log->Count("CollisionEnter"), 1);
    EXPECT_GT(body->velocity().y, -0.05f);
    EXPECT_NEAR(bottle->transform().Position().y, 0.5f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Falls, ContinuousImpactTest,
                         ::testing::Values(ShotCase{0.0f, 6.0f}, ShotCase{2.0f, 6.0f}, ShotCase{0.0f, 12.0f},
                                           ShotCase{2.0f, 12.0f}));

TEST(ContinuousWithout, DiscreteDetectionLetsTheLyingBottleThrough) {
    // Shows what the continuous mode is for: the same shot without it tunnels.
    Layers::Reset();
    World world;
    PhysicsWorld physics;
    world.AddModule(&physics);
    GameObject* shelf = world.CreateObject("Shelf");
    shelf->AddComponent<BoxCollider>()->SetSize({6.0f, 0.05f, 2.0f});
    GameObject* bottle = world.CreateObject("Bottle");
    bottle->transform().SetPosition({0.37f, 1.45f, 0.0f});
    bottle->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    bottle->AddComponent<BoxCollider>()->SetSize({0.35f, 1.0f, 0.35f});
    auto* body = bottle->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0.0f, -30.0f, 0.0f});
    for (int i = 0; i < 20; ++i) world.Frame(0.02);
    EXPECT_LT(bottle->transform().Position().y, 0.0f);
    world.RemoveModule(&physics);
}

}  // namespace
