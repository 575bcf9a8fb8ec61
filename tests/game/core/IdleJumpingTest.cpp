// A decorative bottle hops in place every 2 s of game time, each hop a full flip ending upright.

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "game/GameTestSupport.h"
#include "game/core/BottleFlight.h"
#include "game/core/IdleJumping.h"
#include "game/data/GameData.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(IdleJumpingTest, HopsInPlaceEveryTwoSecondsAndComesDownUpright) {
    game::test::ScratchDir dir;
    auto prefs = Prefs::Open(dir.Path());
    Prefs::SetGlobal(prefs.get());
    game::NSGameData::GameData::ResetForTests();
    Log::SetConsoleOutput(false);
    {
        World world;
        PhysicsWorld physics;
        world.AddModule(&physics);
        GameObject* floor = world.CreateObject("Shelf");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({4, 1, 4});
        GameObject* o = world.CreateObject("IdleBottle");
        o->transform().SetPosition({0, 0.5f, 0});
        auto* body = o->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize({0.35f, 1.0f, 0.35f});
        box->SetFriction(0.2f);
        auto* idle = o->AddComponent<game::IdleJumping>();
        idle->body = body;
        idle->box = box;
        int hops = 0;
        bool wasFlying = false;
        for (int frame = 0; frame < 60 * 7; ++frame) {
            world.Frame(Time::VIRTUAL_FRAME_SECONDS);
            if (idle->StillPlaying() && !wasFlying) ++hops;
            wasFlying = idle->StillPlaying();
        }
        EXPECT_EQ(hops, 3);  // at 1 s, 3 s and 5 s
        EXPECT_FALSE(idle->StillPlaying());
        EXPECT_NEAR(o->transform().Position().x, 0.0f, 1e-3);
        const float a = game::BottleFlight::FlipAngle(body->rotation());
        EXPECT_LT(std::min(a, 360.0f - a), 3.0f);
        EXPECT_EQ(idle->TotalLanded, 0);
        world.RemoveModule(&physics);
    }
    game::NSGameData::GameData::ResetForTests();
    Prefs::SetGlobal(nullptr);
    Log::SetConsoleOutput(true);
}
