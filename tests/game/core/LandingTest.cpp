// Landings that must hold: a bottle coming down nearly upright onto a top at the same height or
// lower stands on it, wherever on the top it touches down.

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "game/GameTestSupport.h"
#include "game/core/BottleFeedback.h"
#include "game/core/PlayerBottleManager.h"
#include "game/data/GameData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

using namespace engine;
using game::BottleFeedback;
using game::PlayerBottleManager;
using game::NSGameData::GameData;

namespace {

constexpr float TAKE_OFF_TOP = 3.0f;

class LandingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Layers::Reset();
        prefs = Prefs::Open(dir.Path());
        Prefs::SetGlobal(prefs.get());
        GameData::ResetForTests();
        Log::SetConsoleOutput(false);
    }
    void TearDown() override {
        GameData::ResetForTests();
        Prefs::SetGlobal(nullptr);
        Log::SetConsoleOutput(true);
    }

    struct Outcome {
        bool died = false;
        bool landed = false;
        int landings = 0;
        float tilt = 0;  // degrees off upright
        glm::vec3 position{0.0f};
        bool onTop = false;  // standing height, over the landing top
        BottleFeedback::Landing feedback = BottleFeedback::Landing::None;
    };

    // One kick from a take-off top onto a landing top `drop` lower, which is placed so that the
    // bottle touches down `offset` from its centre; the plan is bent by `tilt` degrees so the
    // bottle arrives that far off upright. Reports the bottle 3 s after the kick.
    Outcome Land(float drop, float offset, float tilt) {
        World world;
        PhysicsWorld physics;
        world.AddModule(&physics);
        Platform(world, "Floor", {0, -0.5f, 0}, {60, 1, 4}, Layers::GROUND);
        Platform(world, "TakeOff", {0, TAKE_OFF_TOP * 0.5f, 0}, {1.0f, TAKE_OFF_TOP, 2.0f});
        PlayerBottleManager* b = Bottle(world, {0, TAKE_OFF_TOP, 0});
        const float g = b->gravity;
        const glm::vec3 v = b->firstKickVector * b->firstKickPower;
        const float touchdown = v.x * (v.y + std::sqrt(v.y * v.y + 2.0f * g * drop)) / g;
        const float top = TAKE_OFF_TOP - drop;
        Platform(world, "Top", {touchdown - offset, top * 0.5f, 0}, {2.0f, top, 2.0f});
        for (int i = 0; i < 10; ++i) world.Frame(0.02);
        b->Punch();
        b->flight.finishAngle += tilt;
        for (int i = 0; i < 150; ++i) world.Frame(0.02);
        Outcome out;
        out.died = b->CurrentState() == PlayerBottleManager::State::Died;
        out.landed = b->TotalLanded() == 1 && !b->StillPlaying();
        out.landings = b->TotalLanded();
        const float a = b->FlipAngle();
        out.tilt = std::min(a, 360.0f - a);
        out.position = b->transform().Position();
        out.onTop = std::abs(out.position.x - (touchdown - offset)) < 1.0f &&
                    std::abs(out.position.y - (top + 0.5f)) < 0.02f;
        out.feedback = b->gameObject().GetComponent<BottleFeedback>()->LastLanding();
        world.RemoveModule(&physics);
        return out;
    }

    static void Platform(World& world, const char* name, glm::vec3 center, glm::vec3 size,
                         int layer = Layers::DEFAULT) {
        GameObject* o = world.CreateObject(name);
        o->SetLayer(layer);
        o->transform().SetPosition(center);
        o->AddComponent<BoxCollider>()->SetSize(size);
    }

    // The bottle as its template makes it.
    static PlayerBottleManager* Bottle(World& world, glm::vec3 base) {
        GameObject* o = world.CreateObject("Bottle");
        o->tag = "Player";
        auto* body = o->AddComponent<Rigidbody>();
        body->SetMass(1.0f);
        body->SetUseGravity(false);
        body->SetAngularDrag(0.05f);
        body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize({0.35f, 1.0f, 0.35f});
        box->SetFriction(0.2f);
        box->SetBounciness(0.0f);
        auto* bottle = o->AddComponent<PlayerBottleManager>();
        bottle->body = body;
        bottle->box = box;
        bottle->collider = box;
        o->AddComponent<BottleFeedback>()->bottle = bottle;
        bottle->RespawnAtPos(base);
        return bottle;
    }

    game::test::ScratchDir dir;
    std::unique_ptr<Prefs> prefs;
};

TEST_F(LandingTest, NearlyUprightLandingsOnTopsAtTheSameHeightOrLowerStand) {
    std::ostringstream failures;
    int failed = 0;
    for (float drop : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f}) {
        for (float offset : {-0.6f, -0.3f, 0.0f, 0.3f, 0.6f}) {
            for (float tilt : {-3.0f, -2.0f, -1.0f, 0.0f, 1.0f, 2.0f, 3.0f}) {
                const Outcome o = Land(drop, offset, tilt);
                const bool stands = !o.died && o.landed && o.tilt < 4.0f && o.onTop;
                if (!stands) {
                    ++failed;
                    failures << "\n  drop " << drop << " offset " << offset << " tilt " << tilt << ": died "
                             << o.died << " landings " << o.landings << " ends " << o.tilt << " deg at "
                             << o.position.x << ", " << o.position.y;
                }
            }
        }
    }
    EXPECT_EQ(failed, 0) << failures.str();
}

// The landing's look follows how it came down: upright is a clean landing (the bright burst), a
// bottle arriving well off upright gets the plain puff, whether it then stands or topples.
TEST_F(LandingTest, FeedbackTellsACleanLandingFromATiltedOne) {
    struct Case {
        float tilt;
        BottleFeedback::Landing expected;
    };
    for (const Case& c :
         {Case{0.0f, BottleFeedback::Landing::Clean}, Case{2.0f, BottleFeedback::Landing::Clean},
          Case{20.0f, BottleFeedback::Landing::Plain}, Case{-25.0f, BottleFeedback::Landing::Plain}}) {
        const Outcome o = Land(0.5f, 0.0f, c.tilt);
        EXPECT_EQ(o.feedback, c.expected)
            << "tilt " << c.tilt << " ends " << o.tilt << " deg, died " << o.died;
    }
}

}  // namespace
