// What a body does with forces, velocities, constraints, moves and settings.
#include "PhysicsFixture.h"

#include <glm/gtc/quaternion.hpp>

using namespace engine;
using namespace engine::testing;

namespace {

// Checks a body's reaction to forces, velocity writes, constraints, rotation and position targets,
// sleep and kinematic switches. Most tests write to the body, run a known number of 0.02 s steps
// and compare with a value worked out by hand. Floating supplies a body free of gravity and
// angular drag, so that only the tested input changes its motion. The last test manages its own
// world, to cover components that exist before and after the physics does.
class RigidbodyTest : public PhysicsFixture {
protected:
    /// A 2-mass box floating with no gravity, already built.
    Rigidbody* Floating(const glm::vec3& position = glm::vec3(0.0f)) {
        GameObject* o = Box("Body", position, {1.0f, 1.0f, 1.0f}, 2.0f);
        auto* body = o->GetComponent<Rigidbody>();
        body->SetUseGravity(false);
        // With drag the angular velocity would decay between steps and the exact comparisons in
        // the spin tests would fail.
        body->SetAngularDrag(0.0f);
        // Runs one step before handing the body out, so later steps start from a body that is
        // already simulated.
        Steps(1);
        return body;
    }
};

struct ForceCase {
    ForceMode mode;
    float expectedDv;  // for 1 unit along x on a body of mass 2, one 0.02 s step
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, EachModeChangesTheVelocityByItsRule) {
    Rigidbody* body = Floating();
    body->AddForce({1.0f, 0.0f, 0.0f}, GetParam().mode);
    EXPECT_EQ(body->velocity().x, 0.0f);  // acts at the next step, not at once
    Steps(1);
    EXPECT_NEAR(body->velocity().x, GetParam().expectedDv, 1e-6f);
    Steps(1);  // and only once
    EXPECT_NEAR(body->velocity().x, GetParam().expectedDv, 1e-6f);
}

// For 1 unit on mass 2 over 0.02 s: Force gives 1 / 2 * 0.02 = 0.01 and Acceleration leaves out
// the mass, 0.02. Impulse leaves out the time, 1 / 2 = 0.5, and VelocityChange leaves out both.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.01f},
                                           ForceCase{ForceMode::Acceleration, 0.02f},
                                           ForceCase{ForceMode::Impulse, 0.5f},
                                           ForceCase{ForceMode::VelocityChange, 1.0f}));

TEST_F(RigidbodyTest, AngularImpulseTurnsByTheInverseInertia) {
    Rigidbody* body = Floating();
    // A unit cube of mass 2: I = 2 * (1 + 1) / 12 about every axis.
    EXPECT_NEAR(body->inertiaTensor().z, 2.0f / 6.0f, 1e-5f);
    body->AddTorque({0.0f, 0.0f, 0.5f}, ForceMode::Impulse);
    Steps(1);
    // 0.5 divided by an inertia of 1/3 gives 1.5 rad/s.
    EXPECT_NEAR(body->angularVelocity().z, 0.5f / (2.0f / 6.0f), 1e-4f);
}

TEST_F(RigidbodyTest, GravityActsUnlessTheBodyOptsOut) {
    Rigidbody* free = Box("Free", {0.0f, 0.0f, 0.0f}, {1, 1, 1}, 1.0f)->GetComponent<Rigidbody>();
    Rigidbody* own = Box("Own", {5.0f, 0.0f, 0.0f}, {1, 1, 1}, 1.0f)->GetComponent<Rigidbody>();
    own->SetUseGravity(false);
    Steps(10);
    EXPECT_NEAR(free->velocity().y, -9.81f * 0.2f, 1e-4f);
    EXPECT_EQ(own->velocity().y, 0.0f);
    // The game's own gravity: an acceleration added every step.
    for (int i = 0; i < 10; ++i) {
        own->AddForce({0.0f, -25.082f, 0.0f}, ForceMode::Acceleration);
        Steps(1);
    }
    EXPECT_NEAR(own->velocity().y, -25.082f * 0.2f, 1e-4f);
    own->SetUseGravity(true);
    // No force is added for this step, so the speed grows by gravity alone, 0.196. A leftover
    // acceleration from the loop would add another 0.5.
    Steps(1);
    EXPECT_NEAR(own->velocity().y, -25.082f * 0.2f - 9.81f * 0.02f, 1e-4f);
}

TEST_F(RigidbodyTest, FrozenAxisIgnoresImpulsesVelocityWritesAndContacts) {
    Floor();
    Box("Wall", {1.0f, 0.5f, 0.0f}, {0.2f, 1.0f, 4.0f});
    GameObject* o = Box("Body", {0.0f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.5f}, 1.0f);
    auto* body = o->GetComponent<Rigidbody>();
    body->SetVelocity({3.0f, 0.0f, 0.0f});
    body->SetConstraints(RigidbodyConstraints::FreezePositionX);
    EXPECT_EQ(body->velocity().x, 0.0f);  // freezing drops the velocity along the axis
    // On mass 1 this would mean 50 units/s along x; the check for exactly 0 below shows that
    // nothing of it leaks through, not even as a small drift.
    body->AddForce({50.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    body->SetVelocity({4.0f, 0.0f, 1.0f});
    Steps(30);
    EXPECT_EQ(o->transform().Position().x, 0.0f);
    EXPECT_GT(o->transform().Position().z, 0.05f);  // other axes move freely
    body->SetConstraints(RigidbodyConstraints::None);
    // The velocity has to be written again: what was set along the frozen axis is gone, not stored
    // until the axis is released.
    body->SetVelocity({4.0f, 0.0f, 0.0f});
    Steps(30);
    EXPECT_GT(o->transform().Position().x, 0.3f);  // stopped by the wall at 0.9 - 0.25
    EXPECT_LT(o->transform().Position().x, 0.66f);
}

TEST_F(RigidbodyTest, FrozenRotationKeepsATiltedBodyFromTurning) {
    Rigidbody* body = Floating();
    // Once tilted, the body's own axes no longer line up with the world's, so mixing up the two
    // frames would show as spin left in x or y.
    body->SetRotation(glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(1, 0, 1))));
    body->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationY);
    body->SetAngularVelocity({3.0f, 2.0f, 5.0f});
    Steps(50);
    const glm::vec3 w = body->angularVelocity();
    EXPECT_EQ(w.x, 0.0f);
    EXPECT_EQ(w.y, 0.0f);
    EXPECT_NEAR(w.z, 5.0f, 1e-3f);
}

TEST_F(RigidbodyTest, MaxAngularVelocityCapsSpinAndReadsNegativeValuesAsSpeeds) {
    Rigidbody* body = Floating();
    body->SetMaxAngularVelocity(-4.0f * 3.14159265f);
    EXPECT_NEAR(body->maxAngularVelocity(), 12.566f, 1e-3f);
    body->SetAngularVelocity({0.0f, 0.0f, 100.0f});
    Steps(1);
    EXPECT_NEAR(glm::length(body->angularVelocity()), 12.566f, 1e-3f);
    // At the cap the body turns 12.566 * 0.02 = 0.25 rad in this step; uncapped it would be 2 rad.
    // The limit therefore has to apply before the pose is advanced, not just to the reported
    // velocity.
    const float turned = glm::angle(body->rotation());
    EXPECT_NEAR(turned, 12.566f * 0.02f, 1e-3f);
}

TEST_F(RigidbodyTest, MoveRotationDrivesADynamicBodyOntoItsTargetAndStopsWhenNotCalled) {
    Rigidbody* body = Floating();
    body->SetMaxAngularVelocity(1.0f);  // the drive is not limited by it
    body->SetVelocity({1.0f, 2.0f, 0.0f});
    // A flip about z, 9 degrees a step, as the bottle turns in flight.
    for (int i = 1; i <= 40; ++i) {
        // Targets are absolute orientations, not increments, so an error in one step does not add
        // up over the turn.
        body->MoveRotation(glm::angleAxis(glm::radians(-9.0f * float(i)), glm::vec3(0, 0, 1)));
        Steps(1);
        const glm::quat expected = glm::angleAxis(glm::radians(-9.0f * float(i)), glm::vec3(0, 0, 1));
        // The absolute value is needed because q and -q are the same rotation, and the sign can
        // differ as the flip passes through half a turn.
        ASSERT_NEAR(std::abs(glm::dot(body->rotation(), expected)), 1.0f, 1e-6f) << "step " << i;
    }
    // 9 degrees in 0.02 s is 7.85 rad/s, well above the cap of 1 set earlier.
    EXPECT_NEAR(body->angularVelocity().z, glm::radians(-9.0f) / 0.02f, 1e-2f);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f);  // the flight goes on
    Steps(1);
    // The spin came from the drive, so one step without a new target ends it; it does not carry on
    // like an ordinary angular velocity.
    EXPECT_EQ(body->angularVelocity(), glm::vec3(0.0f));
    // A target beyond what a step can turn is reached too.
    body->MoveRotation(glm::angleAxis(glm::radians(120.0f), glm::vec3(0, 0, 1)));
    Steps(1);
    EXPECT_NEAR(
        std::abs(glm::dot(body->rotation(), glm::angleAxis(glm::radians(120.0f), glm::vec3(0, 0, 1)))), 1.0f,
        1e-6f);
}

TEST_F(RigidbodyTest, KinematicSwitchStopsAndReleasesTheBody) {
    GameObject* o = Box("Body", {0.0f, 5.0f, 0.0f}, {1, 1, 1}, 1.0f);
    auto* body = o->GetComponent<Rigidbody>();
    body->SetKinematic(true);
    body->AddForce({0.0f, 100.0f, 0.0f}, ForceMode::Impulse);  // ignored
    Steps(20);
    EXPECT_EQ(o->transform().Position().y, 5.0f);
    body->SetKinematic(false);
    Steps(20);
    // 20 steps of gravity give -3.92. Had the impulse been kept while the body was kinematic, it
    // would show up here as an extra 100 units/s upwards.
    EXPECT_NEAR(body->velocity().y, -9.81f * 0.4f, 1e-3f);
    body->SetKinematic(true);
    // Read without a step in between: the switch itself clears the velocity.
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    const float y = o->transform().Position().y;
    Steps(5);
    EXPECT_EQ(o->transform().Position().y, y);
}

TEST_F(RigidbodyTest, SleepingBodyWakesWhenPushedOrWoken) {
    Floor();
    // Resting exactly on the floor at half its height, so the body put to sleep has no fall left
    // to finish.
    GameObject* o = Box("Body", {0.0f, 0.25f, 0.0f}, {0.5f, 0.5f, 0.5f}, 1.0f);
    auto* body = o->GetComponent<Rigidbody>();
    body->Sleep();
    Steps(1);
    EXPECT_TRUE(body->IsSleeping());
    body->AddForce({0.0f, 5.0f, 0.0f}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_FALSE(body->IsSleeping());
    // One step at 5 units/s lifts the box by nearly 0.1, from 0.25 to about 0.35, so the push acts
    // in the same step that wakes it.
    EXPECT_GT(o->transform().Position().y, 0.3f);
    Steps(200);
    EXPECT_TRUE(body->IsSleeping());
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
}

TEST_F(RigidbodyTest, KinematicPlatformMovedEachStepCarriesARestingBox) {
    GameObject* platform = Box("Platform", {0.0f, 0.0f, 0.0f}, {3.0f, 0.2f, 3.0f}, 1.0f);
    auto* deck = platform->GetComponent<Rigidbody>();
    deck->SetKinematic(true);
    // The deck's top is at 0.1, so a half height of 0.25 puts the resting box at 0.35. It is not a
    // child of the platform; friction alone moves it along.
    GameObject* box = Box("Box", {0.0f, 0.35f, 0.0f}, {0.5f, 0.5f, 0.5f}, 1.0f);
    Steps(50);
    for (int i = 1; i <= 150; ++i) {
        deck->MovePosition({0.02f * float(i), 0.0f, 0.0f});  // 1 unit/s
        Steps(1);
    }
    EXPECT_NEAR(platform->transform().Position().x, 3.0f, 1e-5f);
    // The velocity is derived from the targets: 0.02 units per 0.02 s step.
    EXPECT_NEAR(deck->velocity().x, 1.0f, 1e-3f);
    EXPECT_GT(box->transform().Position().x, 2.8f);  // friction carried it nearly all the way
    EXPECT_NEAR(box->transform().Position().y, 0.35f, 0.01f);
}

TEST_F(RigidbodyTest, KinematicMoveRotationTurnsWithAnAngularVelocity) {
    GameObject* plank = Box("Plank", {0.0f, 1.0f, 0.0f}, {2.0f, 0.1f, 1.0f}, 1.0f);
    auto* body = plank->GetComponent<Rigidbody>();
    body->SetKinematic(true);
    Steps(1);
    for (int i = 1; i <= 15; ++i) {
        body->MoveRotation(glm::angleAxis(glm::radians(-2.0f * float(i)), glm::vec3(0, 0, 1)));
        Steps(1);
    }
    // 15 steps of 2 degrees make 30. The angle carries no sign here, so the direction of the turn
    // is checked through the angular velocity below.
    EXPECT_NEAR(glm::degrees(glm::angle(plank->transform().Rotation())), 30.0f, 1e-3f);
    EXPECT_NEAR(body->angularVelocity().z, glm::radians(-2.0f) / 0.02f, 1e-3f);
    EXPECT_EQ(plank->transform().Position(), glm::vec3(0.0f, 1.0f, 0.0f));
}

TEST_F(RigidbodyTest, CentreOfMassAndInertiaFollowTheColliders) {
    GameObject* o = world->CreateObject("Body");
    o->AddComponent<Rigidbody>()->SetMass(3.0f);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize({0.35f, 1.0f, 0.35f});
    // Lifts the collider so that it spans y 0 to 1 above the object's origin, which separates the
    // centre of mass from the object's position.
    box->SetCenter({0.0f, 0.5f, 0.0f});
    auto* body = o->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    Steps(1);
    EXPECT_NEAR(body->worldCenterOfMass().y, 0.5f, 1e-6f);
    // A solid box has I = m * (a * a + b * b) / 12, with the two sides across the axis; 0.1225 is
    // 0.35 squared. That makes about 0.281 for x and z and 0.061 for y.
    const glm::vec3 analytic(3.0f * (1.0f + 0.1225f) / 12.0f, 3.0f * (0.1225f + 0.1225f) / 12.0f,
                             3.0f * (1.0f + 0.1225f) / 12.0f);
    EXPECT_NEAR(body->inertiaTensor().x, analytic.x, 1e-5f);
    EXPECT_NEAR(body->inertiaTensor().y, analytic.y, 1e-5f);
    body->SetInertiaTensor({1.0f, 1.0f, 1.0f});
    EXPECT_EQ(body->inertiaTensor(), glm::vec3(1.0f));
    // Drops the value set by hand and returns to the one computed from the colliders.
    body->ResetInertiaTensor();
    EXPECT_NEAR(body->inertiaTensor().z, analytic.z, 1e-5f);
    // Its object keeps its own origin: the pose reads where the object is.
    body->SetPosition({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(o->transform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    // The centre of mass follows the new position at once: 2 + 0.5 = 2.5.
    EXPECT_NEAR(body->worldCenterOfMass().y, 2.5f, 1e-6f);
}

}  // namespace

namespace {

TEST(PhysicsWorldLifetime, ObjectsMadeBeforeThePhysicsJoinItAndOutliveIt) {
    Layers::Reset();
    World world;
    GameObject* floor = world.CreateObject("Floor");
    floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<BoxCollider>()->SetSize({10.0f, 1.0f, 10.0f});
    GameObject* box = world.CreateObject("Box");
    box->transform().SetPosition({0.0f, 2.0f, 0.0f});
    // The size is left at its default; the resting height of 0.5 expected below depends on that
    // being 1 unit tall.
    box->AddComponent<BoxCollider>();
    auto* body = box->AddComponent<Rigidbody>();
    body->SetVelocity({1.0f, 0.0f, 0.0f});  // no physics yet: dropped
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    {
        PhysicsWorld physics;
        world.AddModule(&physics);
        for (int i = 0; i < 100; ++i) world.Frame(0.02);
        EXPECT_NEAR(box->transform().Position().y, 0.5f, 0.01f);
        EXPECT_EQ(physics.Counts().bodies, 1);
        EXPECT_EQ(physics.Counts().staticColliders, 1);
        // Must come before the scope ends: the physics is destroyed there while the world and its
        // objects live on.
        world.RemoveModule(&physics);
    }
    // Without physics the components are inert but safe.
    body->AddForce({0.0f, 10.0f, 0.0f});
    body->SetKinematic(true);
    // A frame with no physics module leaves the box where the simulation put it.
    world.Frame(0.02);
    EXPECT_NEAR(box->transform().Position().y, 0.5f, 0.01f);
}

}  // namespace
