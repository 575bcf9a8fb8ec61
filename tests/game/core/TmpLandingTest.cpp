/*
 * Lets the player bottle be kicked off a high box towards a lower one and prints its flight to
 * stderr, with friction and drop height taken from the environment.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/CoreTestSupport.h"
using namespace engine;
using game::PlayerBottleManager;
namespace {
using TmpLanding = game::test::CoreWorld;
TEST_F(TmpLanding, Drops) {
    const char* fr = getenv("HF_FRICTION");
    float friction = fr ? atof(fr) : 0.2f;
    const char* dh = getenv("HF_DROP");
    float drop = dh ? atof(dh) : 1.0f;
    // The bottle stands on this box's top at 2 + drop, while the lower top is at 1: with the
    // default drop of 1 it falls 2 units. The lower box spans x 1 to 7.
    GameObject* hi = world->CreateObject("Hi"); hi->transform().SetPosition({0, 1.5f + drop, 0}); hi->AddComponent<BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
    GameObject* lo = world->CreateObject("Lo"); lo->transform().SetPosition({4.0f, 0.5f, 0}); lo->AddComponent<BoxCollider>()->SetSize({6.0f, 1.0f, 1.0f});
    GameObject* o = world->Instantiate("bottles/PlayerBottle.json");
    o->GetComponent<BoxCollider>()->SetFriction(friction);
    auto* b = o->GetComponent<PlayerBottleManager>();
    Frames(1);
    b->RespawnAtPos({0, 2.0f + drop, 0});
    Frames(2);
    b->Punch();
    for (int f = 0; f < 120; ++f) { Frames(1); if (f % 6 == 0 && f > 40) fprintf(stderr, "f=%d x=%.3f y=%.3f a=%.1f vx=%.2f vy=%.2f\n", f, b->transform().Position().x, b->transform().Position().y, b->FlipAngle(), b->body->velocity().x, b->body->velocity().y); }
}
}
