// The bottle in the real physics: kicks, flips, landings, hops and the measured flight.

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/DebugOptions.h"
#include "engine/window/Input.h"
#include "game/GameTestSupport.h"
#include "game/core/BottleTweaks.h"
#include "game/core/JumpDebugOptions.h"
#include "game/core/PlayerBottleManager.h"
#include "game/core/TweakableFloat.h"
#include "game/data/GameData.h"
#include "game/debug/SlowMotion.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;
using game::PlayerBottleManager;
using game::NSGameData::GameData;

namespace {

constexpr double DT = Time::VIRTUAL_FRAME_SECONDS;

class BottleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Layers::Reset();
        prefs = Prefs::Open(dir.Path());
        Prefs::SetGlobal(prefs.get());
        GameData::ResetForTests();
        world = std::make_unique<World>();
        physics = std::make_unique<PhysicsWorld>();
        world->AddModule(physics.get());
        Log::SetConsoleOutput(false);
    }
    void TearDown() override {
        world->RemoveModule(physics.get());
        world.reset();
        physics.reset();
        GameData::ResetForTests();
        Prefs::SetGlobal(nullptr);
        Log::SetConsoleOutput(true);
    }

    GameObject* Platform(const char* name, glm::vec3 center, glm::vec3 size, int layer = Layers::DEFAULT) {
        GameObject* o = world->CreateObject(name);
        o->SetLayer(layer);
        o->transform().SetPosition(center);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }

    // A bottle as the template makes it: a dynamic box body without world gravity.
    PlayerBottleManager* Bottle(glm::vec3 base) {
        GameObject* o = world->CreateObject("Bottle");
        o->tag = "Player";
        auto* body = o->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize({0.35f, 1.0f, 0.35f});
        auto* bottle = o->AddComponent<PlayerBottleManager>();
        bottle->body = body;
        bottle->box = box;
        bottle->collider = box;
        box->SetFriction(0.2f);  // glass is slippery: a landing does not trip the bottle over
        bottle->RespawnAtPos(base);
        return bottle;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(DT);
    }

    game::test::ScratchDir dir;
    std::unique_ptr<Prefs> prefs;
    std::unique_ptr<World> world;
    std::unique_ptr<PhysicsWorld> physics;
};

TEST_F(BottleTest, UprightKickPlansOneTurnAndLandsUprightOnTheNextTop) {
    Platform("Floor", {0, -0.5f, 0}, {40, 1, 4}, Layers::GROUND);
    Platform("Table", {0, 0.5f, 0}, {2.0f, 1.0f, 2.0f});
    Platform("Shelf", {2.6f, 0.5f, 0}, {1.6f, 1.0f, 2.0f});
    PlayerBottleManager* b = Bottle({0, 1.0f, 0});
    Frames(10);
    ASSERT_FALSE(b->StillPlaying());
    b->Punch();
    EXPECT_NEAR(b->flight.startAngle + b->flight.finishAngle, 360.0f, 1e-3);
    EXPECT_LT(b->flight.startAngle < 180 ? b->flight.startAngle : 360 - b->flight.startAngle, 0.1f);
    Frames(150);
    EXPECT_FALSE(b->StillPlaying());
    EXPECT_EQ(b->CurrentState(), PlayerBottleManager::State::Grounded);
    EXPECT_EQ(b->TotalLanded(), 1);
    const float a = b->FlipAngle();
    EXPECT_LT(std::min(a, 360.0f - a), 5.0f) << a;
    EXPECT_GT(b->transform().Position().x, 1.8f);  // on the shelf, not back on the table
}

TEST_F(BottleTest, PlansAlwaysEndUprightAndAThirdTapIsRefusedInFlight) {
    Platform("Floor", {0, -0.5f, 0}, {40, 1, 4});
    PlayerBottleManager* b = Bottle({0, 0, 0});
    Frames(5);
    // Tilted back by 10 degrees: 370 to go.
    b->body->SetRotation(glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 0, 1)));
    EXPECT_NEAR(b->FlipAngle(), 350.0f, 1e-3);
    b->Punch();
    EXPECT_NEAR(b->flight.finishAngle, 370.0f, 1e-3);
    Frames(12);
    const float a = b->FlipAngle();
    b->Punch();  // second kick in flight: one more full turn
    EXPECT_NEAR(b->flight.startAngle + b->flight.finishAngle, 720.0f, 1e-3);
    EXPECT_NEAR(b->flight.finishAngle, 720.0f - a, 1e-3);
    Frames(2);
    const glm::vec3 before = b->body->velocity();
    const float plan = b->flight.finishAngle;
    b->Punch();  // flips = 2: refused while moving
    EXPECT_EQ(b->jumps, 2);
    EXPECT_EQ(b->flight.finishAngle, plan);
    EXPECT_EQ(b->body->velocity(), before);
}

TEST_F(BottleTest, LandingNeedsAnUpwardNormalAFewFramesAfterTheKickOncePerFrame) {
    Platform("Floor", {0, -0.5f, 0}, {40, 1, 4});
    PlayerBottleManager* b = Bottle({0, 0, 0});
    Frames(5);
    GameObject* other = world->CreateObject("Surface");
    auto contact = [&](float degrees) {
        Collision c;
        c.gameObject = other;
        ContactPoint p;
        p.normal = {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)), 0};
        c.contacts.push_back(p);
        return c;
    };
    b->Punch();
    b->OnCollisionEnter(contact(90));  // the kick's own frame
    EXPECT_TRUE(b->StillPlaying());
    Frames(3);
    // Only normals strictly between 15 and 165 degrees land (the boundaries themselves do not).
    for (float edge : {14.99f, 165.01f, 0.0f, 200.0f, -90.0f}) {
        b->OnCollisionEnter(contact(edge));
        EXPECT_TRUE(b->StillPlaying()) << edge;
    }
    b->OnCollisionEnter(contact(90));
    b->OnCollisionEnter(contact(60));  // a second contact in the same frame
    EXPECT_FALSE(b->StillPlaying());
    EXPECT_EQ(b->TotalLanded(), 1);
}

TEST_F(BottleTest, HopsBeforeTheFirstTapAreNotCountedAsLandings) {
    Platform("Floor", {0, -0.5f, 0}, {40, 1, 4});
    GameData::Instance().SetProgressLvl(7);
    PlayerBottleManager* b = Bottle({0, 0, 0});
    ASSERT_TRUE(b->JumpRoutine.IsRunning());
    Frames(60 * 6);  // two or three hops straight up
    EXPECT_EQ(b->TotalLanded(), 0);
    EXPECT_NEAR(b->transform().Position().x, 0.0f, 1e-3);  // x stays frozen while hopping
    b->Punch();
    EXPECT_FALSE(PlayerBottleManager::jumped);
}

TEST_F(BottleTest, FlightMatchesTheLevelDesignNumbers) {
    PlayerBottleManager* b = Bottle({0, 0, 0});  // nothing to land on: a free flight
    world->Frame(0.0);                           // the bottle's first frame, before any physics step
    b->Punch();
    const float startY = 0.5f;
    float apexY = -1e9f, apexTime = 0;
    float backTime = 0, backX = 0;
    for (int step = 1; step <= 60; ++step) {
        world->Frame(0.02);  // one physics step per frame
        const glm::vec3 p = b->transform().Position();
        if (p.y > apexY) {
            apexY = p.y;
            apexTime = step * 0.02f;
        }
        if (backTime == 0 && step > 5 && p.y <= startY) {
            backTime = step * 0.02f;
            backX = p.x;
        }
    }
    // The design's numbers are the continuous arc; 0.02 s steps come out lower by about v*dt/2.
    EXPECT_NEAR(apexY - startY, 2.47f, 0.15f);
    EXPECT_NEAR(apexTime, 0.44f, 0.03f);
    EXPECT_NEAR(backTime, 0.89f, 0.03f);
    EXPECT_NEAR(backX, 2.32f, 0.1f);
}

TEST_F(BottleTest, FloorKillsAndPlacementBringsTheBottleBackIntact) {
    Platform("Floor", {0, -0.5f, 0}, {40, 1, 4}, Layers::GROUND);
    PlayerBottleManager* b = Bottle({0, 2.0f, 0});
    int deaths = 0;
    b->OnPlayerLand.Add([&] { ++deaths; });
    Frames(90);  // drops onto the floor
    EXPECT_EQ(b->CurrentState(), PlayerBottleManager::State::Died);
    EXPECT_EQ(deaths, 1);
    b->Punch();  // a dead bottle ignores taps
    EXPECT_FALSE(b->StillPlaying());
    b->RespawnAtPos({3, 1, 0});
    EXPECT_EQ(b->CurrentState(), PlayerBottleManager::State::Grounded);
    EXPECT_NEAR(b->transform().Position().y, 1.5f, 1e-4);
    EXPECT_TRUE(b->collider->enabled());
    EXPECT_TRUE(PlayerBottleManager::jumped);
}

TEST_F(BottleTest, FallingOutOfTheRoomKills) {
    PlayerBottleManager* b = Bottle({0, 0, 0});
    Frames(60);
    EXPECT_EQ(b->CurrentState(), PlayerBottleManager::State::Died);
}

}  // namespace

namespace {

TEST_F(BottleTest, TuningSlidersDriveTheBottleAndAreStoredAtOnce) {
    prefs->SetFloat("ppGravity", 30.0f);
    PlayerBottleManager* b = Bottle({0, 0, 0});
    GameObject* panel = world->CreateObject("Tweaks");
    panel->SetActive(false);  // set up like a template: fields first, then it wakes
    auto make = [&](const char* name, float min, float max) {
        GameObject* o = world->CreateObject(name, &panel->transform());
        auto* t = o->AddComponent<game::TweakableFloat>();
        t->nameParam = name;
        t->minValue = min;
        t->maxValue = max;
        return t;
    };
    auto* gravity = make("Gravity", 10, 35);
    auto* h = make("Horizontal", 1, 5);
    auto* v = make("Vertical", 5, 15);
    auto* tweaks = panel->AddComponent<game::BottleTweaks>();
    tweaks->gravity = gravity;
    tweaks->horizontalSpeed = h;
    tweaks->verticalSpeed = v;
    tweaks->_playerBottle = b;
    panel->SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(b->gravity, 30.0f);                 // the stored value
    EXPECT_EQ(b->firstKickVector, glm::vec3(1, 5, 0));  // unstored sliders start at their minimum
    v->OnValueChanged(12.5f);
    EXPECT_EQ(b->firstKickVector, glm::vec3(1, 12.5f, 0));
    EXPECT_FLOAT_EQ(prefs->GetFloat("ppVertical"), 12.5f);
    EXPECT_FALSE(prefs->IsDirty());  // written out at once
}

}  // namespace

namespace {

TEST_F(BottleTest, JumpEntriesOfTheDebugPanelChangeTheLiveBottleWithinTheirRanges) {
    PlayerBottleManager* b = Bottle({0, 0, 0});
    engine::ui::DebugOptions options;
    game::AddJumpDebugOptions(options);
    ASSERT_TRUE(options.SetNumber("FirstKickY", 20.0));  // clamped to 15
    EXPECT_FLOAT_EQ(b->firstKickVector.y, 15.0f);
    EXPECT_EQ(options.Find("FirstKickY")->DisplayName(), "First Punch Y Value");
    ASSERT_TRUE(options.SetNumber("Flips", 3));
    EXPECT_EQ(b->flips, 3);
}

}  // namespace

// Left Shift slows time only when the debug switch is on, and its release gives back the time
// scale of the moment it was pressed: a frozen tutorial or pause screen stays frozen.
TEST_F(BottleTest, ShiftSlowMotionIsADebugOptionAndKeepsAFreeze) {
    struct Case {
        bool enabled;
        float scaleBefore;
        float whileHeld;
    };
    for (const Case c : {Case{false, 1.0f, 1.0f}, Case{false, 0.0f, 0.0f}, Case{true, 0.0f, 0.01f},
                         Case{true, 0.5f, 0.01f}}) {
        SCOPED_TRACE(::testing::Message() << "enabled " << c.enabled << ", scale " << c.scaleBefore);
        Input::Reset();
        game::SlowMotion::enabled = c.enabled;
        Platform("Floor", {0, -0.5f, 0}, {40, 1, 4});
        Bottle({0, 0, 0});
        Time::SetTimeScale(c.scaleBefore);
        Input::BeginFrame();
        Input::KeyEvent(Key::LeftShift, true);
        Frames(1);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.whileHeld);
        Input::BeginFrame();
        Input::KeyEvent(Key::LeftShift, false);
        Frames(1);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.scaleBefore) << "after the release";
        Input::BeginFrame();
        Frames(1);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.scaleBefore);
    }
    game::SlowMotion::enabled = false;
    Input::Reset();
    Time::SetTimeScale(1.0f);
}
