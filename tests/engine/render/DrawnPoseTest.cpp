// Drawn poses: bodies drawn between their last two physics steps, the things below them with
// them, teleports drawn where they land, and the game's transforms left on the physics poses.

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DrawnPose.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/detail/StaticBatcher.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace engine {
namespace {

constexpr float SPEED = 2.0f;  // units per second along x
constexpr float STEP = 0.02f;

/// Records the x of its object's transform in every Update, as game logic reads it.
class PositionLog : public Component {
public:
    std::vector<float> xs;
    void Update() override { xs.push_back(transform().Position().x); }
};

class DrawnPoseTest : public ::testing::Test {
protected:
    DrawnPoseTest() {
        Layers::Reset();
        world = std::make_unique<World>();
        physics = std::make_unique<PhysicsWorld>();
        physics->SetGravity({0.0f, 0.0f, 0.0f});
        world->AddModule(physics.get());
    }
    ~DrawnPoseTest() override {
        world->RemoveModule(physics.get());
        world.reset();
        physics.reset();
        Layers::Reset();
    }

    /// A free box sliding along x at SPEED from the origin (no gravity, no drag).
    Rigidbody* Slider(const char* name = "Slider") {
        GameObject* o = world->CreateObject(name);
        o->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetAngularDrag(0.0f);
        rb->SetVelocity({SPEED, 0.0f, 0.0f});
        return rb;
    }

    std::unique_ptr<World> world;
    std::unique_ptr<PhysicsWorld> physics;
};

// After k steps and a share alpha of the next, the slider is drawn at SPEED * (k - 1 + alpha) *
// STEP: between the steps k - 1 and k, never beyond step k, whatever mix of frame lengths led
// there (frames with no step, frames with two).
TEST_F(DrawnPoseTest, DrawsBetweenTheLastTwoStepsNeverPastTheLatest) {
    Rigidbody* rb = Slider();
    const Transform& t = rb->transform();
    world->Frame(STEP);  // step 1: the body moves from the origin
    struct Case {
        double frame;  // seconds
        int steps;     // steps done in all after it
        float alpha;
    };
    const Case cases[] = {
        {0.005, 1, 0.25f}, {0.010, 1, 0.75f}, {0.004, 1, 0.95f}, {0.002, 2, 0.05f},
        {0.045, 4, 0.30f}, {0.014, 5, 0.00f}, {0.019, 5, 0.95f}, {0.001, 6, 0.00f},
    };
    for (const Case& c : cases) {
        world->Frame(c.frame);
        SCOPED_TRACE(::testing::Message() << "after " << c.steps << " steps and " << c.alpha);
        ASSERT_NEAR(world->FixedStepAlpha(), c.alpha, 1e-4f);
        const float latest = SPEED * STEP * float(c.steps);
        EXPECT_NEAR(t.Position().x, latest, 1e-4f);
        const float drawn = DrawnPose::Position(t).x;
        EXPECT_NEAR(drawn, latest - SPEED * STEP * (1.0f - c.alpha), 1e-4f);
        EXPECT_LE(drawn, t.Position().x);
    }
}

TEST_F(DrawnPoseTest, RotationIsSlerpedBetweenTheSteps) {
    Rigidbody* rb = Slider();
    rb->SetAngularVelocity({0.0f, 0.0f, 3.0f});  // 0.06 rad a step about z
    const Transform& t = rb->transform();
    world->Frame(STEP);
    world->Frame(STEP);
    const glm::quat before = t.Rotation();
    world->Frame(STEP);
    const glm::quat after = t.Rotation();
    for (const float alpha : {0.2f, 0.5f, 0.9f}) {
        const double share = alpha - world->FixedStepAlpha();
        world->Frame(share * STEP);
        const glm::quat drawn = glm::quat_cast(glm::mat3(DrawnPose::Matrix(t)));
        const glm::quat expected = glm::slerp(before, after, alpha);
        EXPECT_NEAR(std::abs(glm::dot(drawn, expected)), 1.0f, 1e-6f) << "alpha " << alpha;
        EXPECT_LT(std::abs(glm::dot(drawn, after)), 1.0f - 1e-6f) << "alpha " << alpha;
    }
}

// Frames of 1/60 s over steps of 1/50 s: the game's transform moves by 0, 1 or 2 steps a frame;
// what is drawn moves by the same distance every frame.
TEST_F(DrawnPoseTest, AtSixtyFramesASecondTheDrawnBodyAdvancesEvenly) {
    Rigidbody* rb = Slider();
    auto* log = rb->gameObject().AddComponent<PositionLog>();
    world->Frame(STEP);
    world->Frame(STEP);  // now two steps behind it: drawn poses from here on are between steps
    log->xs.clear();
    std::vector<float> drawn;
    for (int i = 0; i < 30; ++i) {
        world->Frame(Time::VIRTUAL_FRAME_SECONDS);
        drawn.push_back(DrawnPose::Position(rb->transform()).x);
        EXPECT_EQ(rb->transform().Position().x, rb->position().x);
    }
    const float perFrame = SPEED / 60.0f;
    int still = 0;
    for (size_t i = 1; i < drawn.size(); ++i) {
        EXPECT_NEAR(drawn[i] - drawn[i - 1], perFrame, 2e-4f) << "frame " << i;
        const float logicMove = log->xs[i] - log->xs[i - 1];
        EXPECT_TRUE(std::abs(logicMove) < 1e-6f || std::abs(logicMove - SPEED * STEP) < 1e-4f)
            << "frame " << i << ": the game sees whole steps";
        still += std::abs(logicMove) < 1e-6f;
    }
    EXPECT_GT(still, 0) << "some frames run no step";
}

TEST_F(DrawnPoseTest, WhatIsBelowABodyIsDrawnWithIt) {
    Rigidbody* rb = Slider();
    rb->SetAngularVelocity({0.0f, 0.0f, 3.0f});
    GameObject* cap = world->CreateObject("Cap", &rb->transform());
    cap->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    cap->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    GameObject* label = world->CreateObject("Label", &cap->transform());
    label->transform().SetLocalPosition({0.1f, 0.0f, 0.0f});
    // A body of its own below is simulated on its own: it stays where it is, and is drawn there.
    GameObject* rider = world->CreateObject("Rider", &rb->transform());
    rider->transform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    rider->AddComponent<BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
    rider->AddComponent<Rigidbody>();
    world->Frame(STEP);
    world->Frame(STEP);
    world->Frame(0.5 * STEP);

    const glm::mat4 body = DrawnPose::Matrix(rb->transform());
    ASSERT_GT(glm::distance(glm::vec3(body[3]), rb->transform().Position()), 1e-3f);
    for (GameObject* o : {cap, label}) {
        const Transform& t = o->transform();
        const glm::mat4 expected = body * glm::inverse(rb->transform().LocalToWorld()) * t.LocalToWorld();
        const glm::mat4 drawn = DrawnPose::Matrix(t);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(drawn[c][r], expected[c][r], 1e-5f) << o->name;
    }
    EXPECT_EQ(DrawnPose::Matrix(rider->transform()), rider->transform().LocalToWorld());
}

// However code moves a body, it is drawn where it was put, then on from there, never sliding
// from where it was before.
TEST_F(DrawnPoseTest, AMoveByCodeIsNotDrawnSlidingFromTheOldPlace) {
    using Move = void (*)(Rigidbody&, PhysicsWorld&);
    const glm::vec3 there{10.0f, 2.0f, 0.0f};
    const Move moves[] = {
        [](Rigidbody& rb, PhysicsWorld&) {
            rb.SetPosition({10.0f, 2.0f, 0.0f});
        },
        [](Rigidbody& rb, PhysicsWorld&) {
            rb.transform().SetPosition({10.0f, 2.0f, 0.0f});
        },
        [](Rigidbody& rb, PhysicsWorld& physics) {
            rb.transform().SetPosition({10.0f, 2.0f, 0.0f});
            physics.Rebuild();
        },
        [](Rigidbody& rb, PhysicsWorld&) {
            rb.SetEnabled(false);
            rb.transform().SetPosition({10.0f, 2.0f, 0.0f});
            rb.SetEnabled(true);
        },
    };
    int index = 0;
    for (Move move : moves) {
        SCOPED_TRACE(::testing::Message() << "move " << index++);
        Rigidbody* rb = Slider();
        const Transform& t = rb->transform();
        world->Frame(STEP);
        world->Frame(STEP);
        world->Frame(0.5 * STEP);
        move(*rb, *physics);
        EXPECT_EQ(DrawnPose::Position(t), t.Position()) << "drawn where it was put";
        world->Frame(0.5 * STEP);  // the next step, from there
        world->Frame(0.5 * STEP);
        const float drawn = DrawnPose::Position(t).x;
        EXPECT_GE(drawn, there.x - 1e-4f);
        EXPECT_LE(drawn, t.Position().x);
        world->DestroyImmediate(&rb->gameObject());
    }
}

TEST_F(DrawnPoseTest, ABodyAtRestIsDrawnExactlyAtItsPose) {
    Rigidbody* rb = Slider();
    rb->SetVelocity({0.0f, 0.0f, 0.0f});
    rb->transform().SetRotation(glm::angleAxis(0.3f, glm::vec3(0, 0, 1)));
    for (const double frame : {0.02, 0.013, 0.013, 0.017, 0.005}) {
        world->Frame(frame);
        EXPECT_EQ(DrawnPose::Matrix(rb->transform()), rb->transform().LocalToWorld());
    }
    // Stopped by code after moving: from the next step on it is at rest again.
    rb->SetVelocity({SPEED, 0.0f, 0.0f});
    world->Frame(STEP);
    world->Frame(0.5 * STEP);
    rb->SetVelocity({0.0f, 0.0f, 0.0f});
    world->Frame(STEP);
    EXPECT_EQ(DrawnPose::Matrix(rb->transform()), rb->transform().LocalToWorld());
}

TEST_F(DrawnPoseTest, AFollowerIsDrawnWithItsLeaderForOneFrameAlongItsAxes) {
    Rigidbody* rb = Slider();
    rb->SetVelocity({SPEED, 1.0f, 0.0f});
    GameObject* rig = world->CreateObject("Rig");
    rig->transform().SetPosition({-1.0f, 3.0f, -8.0f});
    GameObject* eye = world->CreateObject("Eye", &rig->transform());
    eye->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    world->Frame(STEP);
    world->Frame(0.5 * STEP);
    const glm::vec3 lag = DrawnPose::Position(rb->transform()) - rb->transform().Position();
    ASSERT_LT(lag.x, -1e-3f);
    ASSERT_LT(lag.y, -1e-3f);

    DrawnPose::FollowThisFrame(rig->transform(), rb->transform(), {1.0f, 0.0f, 0.0f});
    const glm::vec3 expected = eye->transform().Position() + glm::vec3(lag.x, 0.0f, 0.0f);
    const glm::vec3 drawn = DrawnPose::Position(eye->transform());
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(drawn[i], expected[i], 1e-5f);
    EXPECT_EQ(rig->transform().Position(), glm::vec3(-1.0f, 3.0f, -8.0f)) << "the rig's transform stays";

    world->Frame(0.25 * STEP);
    EXPECT_EQ(DrawnPose::Position(eye->transform()), eye->transform().Position())
        << "the link lasts one frame";
}

// Static batching draws a merged mesh at the poses its members had when they settled: a body
// drawn between two steps must never be one of them, and a settled one must be drawn where it is.
TEST_F(DrawnPoseTest, OnlyBodiesAtRestAreBatched) {
    GameObject* room = world->CreateObject("Room");
    const auto mesh = MeshFactory::Box({0.2f, 0.2f, 0.2f});
    const auto look = Material::Create(ShaderKind::Lit);
    std::vector<Renderer*> renderers;
    auto part = [&](const char* name, float x, float speed) {
        GameObject* o = world->CreateObject(name, &room->transform());
        o->transform().SetPosition({x, 0.0f, 0.0f});
        o->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        o->AddComponent<Rigidbody>()->SetVelocity({speed, 0.0f, 0.0f});
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->sharedMaterial = look;
        renderers.push_back(r);
        return r;
    };
    MeshRenderer* still = part("Still", 0.0f, 0.0f);
    part("AlsoStill", 1.0f, 0.0f);
    MeshRenderer* crawler = part("Crawler", 2.0f, 0.5f);  // slow, but too fast to fall asleep
    detail::StaticBatcher batcher;
    for (uint64_t frame = 0; frame < 3 * detail::StaticBatcher::SETTLE_FRAMES; ++frame) {
        world->Frame(Time::VIRTUAL_FRAME_SECONDS);
        batcher.Update(renderers);
        ASSERT_FALSE(batcher.IsBatched(*crawler)) << "frame " << frame;
        if (batcher.IsBatched(*still)) {
            ASSERT_EQ(DrawnPose::Matrix(still->transform()), still->transform().LocalToWorld());
        }
    }
    EXPECT_TRUE(batcher.IsBatched(*still));
}

}  // namespace
}  // namespace engine
