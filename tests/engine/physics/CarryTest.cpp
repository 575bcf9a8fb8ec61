// Bodies parented to moving platforms, and static colliders moved by code.
#include "PhysicsFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Moves objects through their transforms, as a tween does, and checks that resting or parented
// bodies respond. One test runs with a static and a kinematic platform: it parents a bottle, moves
// the platform a step at a time, then detaches the bottle. The others move, disable or rescale a
// static collider under a dynamic box and expect the box to fall or be lifted.
class CarryTest : public PhysicsFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(CarryTest, APlatformMovedByItsTransformCarriesItsChildBodyAndDetachingKeepsItsPlace) {
    // The platform is moved directly on its transform, frame by frame, as a tween does.
    const bool kinematicBody = GetParam();
    Floor();
    GameObject* platform = Box("Skateboard", {0.0f, 0.1f, 0.0f}, {2.0f, 0.2f, 1.0f});
    // Without this the platform has no Rigidbody at all, because Box only adds one for a mass
    // above 0.
    if (kinematicBody) platform->AddComponent<Rigidbody>()->SetKinematic(true);
    // The platform's top is at 0.1 + 0.1 = 0.2 and the bottle's half height is 0.5, so 0.7 starts
    // it just touching.
    GameObject* bottle = Box("Bottle", {0.0f, 0.7f, 0.0f}, {0.35f, 1.0f, 0.35f}, 1.0f);
    Steps(30);
    bottle->transform().SetParent(&platform->transform());
    for (int i = 1; i <= 100; ++i) {
        platform->transform().SetPosition({0.03f * float(i), 0.1f, 0.0f});
        Steps(1);
    }
    EXPECT_NEAR(bottle->transform().Position().x, 3.0f, 0.01f);
    EXPECT_NEAR(bottle->transform().Position().y, 0.7f, 0.01f);

    const glm::vec3 before = bottle->transform().Position();
    bottle->transform().SetParent(nullptr);
    EXPECT_EQ(bottle->transform().Parent(), nullptr);
    Steps(1);
    const glm::vec3 after = bottle->transform().Position();
    EXPECT_NEAR(glm::length(after - before), 0.0f, 1e-3f);
    // Left behind: the platform goes on without it.
    for (int i = 101; i <= 130; ++i) {
        // By step 130 the platform is at 3.9 and its left edge at 2.9, so it still lies under the
        // bottle's centre at 3.0.
        platform->transform().SetPosition({0.03f * float(i), 0.1f, 0.0f});
        Steps(1);
    }
    EXPECT_NEAR(bottle->transform().Position().x, 3.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(StaticOrKinematic, CarryTest, ::testing::Bool());

TEST_F(PhysicsFixture, AStaticShelfMovedAwayWakesTheBoxSleepingOnIt) {
    GameObject* shelf = Box("Shelf", {0.0f, 0.0f, 0.0f}, {2.0f, 0.1f, 2.0f});
    GameObject* box = Box("Box", {0.0f, 0.3f, 0.0f}, {0.5f, 0.5f, 0.5f}, 1.0f);
    Steps(200);
    ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
    shelf->transform().SetPosition({5.0f, 0.0f, 0.0f});
    Steps(30);
    EXPECT_LT(box->transform().Position().y, -0.5f);
    // Disabling a collider does the same to what rests on it.
    GameObject* floor = Box("Ledge", {0.0f, -5.0f, 0.0f}, {2.0f, 0.1f, 2.0f});
    Steps(200);
    ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
    floor->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(30);
    EXPECT_LT(box->transform().Position().y, -6.0f);
}

TEST_F(PhysicsFixture, AStaticColliderFollowsItsObjectsScale) {
    GameObject* step = Box("Step", {0.0f, 0.0f, 0.0f}, {2.0f, 0.2f, 2.0f});
    GameObject* box = Box("Box", {0.0f, 0.35f, 0.0f}, {0.5f, 0.5f, 0.5f}, 1.0f);
    Steps(50);
    EXPECT_NEAR(box->transform().Position().y, 0.35f, 0.01f);
    // The top rises from 0.1 to 0.3, leaving the box sunk 0.2 deep; it must be pushed out to 0.3 +
    // 0.25 = 0.55.
    step->transform().SetLocalScale({1.0f, 3.0f, 1.0f});  // now 0.6 tall
    Steps(50);
    EXPECT_NEAR(box->transform().Position().y, 0.55f, 0.01f);
}

}  // namespace
