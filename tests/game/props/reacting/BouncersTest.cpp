// The props that throw the bottle: which order they free its kicks and kick it, what they sound,
// and what they do to themselves.

#include "game/props/PropsFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/StateGameManager.h"
#include "game/props/reacting/Ball.h"
#include "game/props/reacting/Flamingo.h"
#include "game/props/reacting/PunchUp.h"
#include "game/props/reacting/RubberDuck.h"
#include "game/props/reacting/Tire.h"

#include <functional>

namespace game::test {
namespace {

// Calls the props' contact handlers by hand, without a real collision, and reads back what
// changed: the bottle's kick counter, the sounds, the prop's scale or its body's speed. The scene
// is built before a test touches the bottle. OutOfKicks brings the counter to its limit, where a
// further kick is refused, so the counter after a hit shows whether the prop freed the kicks
// before or after its own kick. The tyre and ball tests then let frames or physics steps pass to
// see how the prop itself recovers.
class BouncersTest : public PropsFixture {
protected:
    /// The bottle placed and kicked until its kicks are used up (it is still flying).
    void OutOfKicks() {
        bottle->ResetAtPosition({0.0f, 1.0f, 0.0f});
        for (int i = 0; i < bottle->flips; ++i) bottle->Punch();
        ASSERT_EQ(bottle->jumps, bottle->flips);
        // The kicks have a sound of their own; clearing it here leaves only what the prop under
        // test sets off.
        Quiet();
    }
};

TEST_F(BouncersTest, EachBouncerFreesTheKicksBeforeOrAfterItsKickAsItsKindSays) {
    BuildScene();
    struct Case {
        const char* prop;
        std::function<void(engine::GameObject&)> hit;
        int jumpsAfter;  // 1: freed, then kicked; 0: the kick refused, then freed
        const char* sound;
    };
    // The returned lambda outlives this call, so it holds the component pointer by value; a
    // reference to the parameter would dangle. The object it is handed goes unused, since the
    // component is already known.
    auto solid = [this](auto* c) {
        return [this, c](engine::GameObject&) { c->OnCollisionEnter(FromBottle()); };
    };
    const Case cases[] = {
        {"Tire", [&](engine::GameObject& o) { solid(o.AddComponent<Tire>())(o); }, 1, "Tire"},
        {"Flamingo",
         [&](engine::GameObject& o) { o.AddComponent<Flamingo>()->OnTriggerEnter(BottleCollider()); }, 1,
         "Duck"},
        {"Ball",
         [&](engine::GameObject& o) {
             // The ball pushes its own body when hit, so the body is in place before the handler
             // runs.
             o.AddComponent<engine::Rigidbody>();
             o.AddComponent<engine::SphereCollider>();
             solid(o.AddComponent<Ball>())(o);
         },
         1, "Tire"},
        {"RubberDuck", [&](engine::GameObject& o) { solid(o.AddComponent<RubberDuck>())(o); }, 1, "Duck"},
        {"PunchUp",
         [&](engine::GameObject& o) {
             auto* cushion = o.AddComponent<PunchUp>();
             // A cushion sounds only by the name it is given; the next test leaves the name empty
             // and expects silence.
             cushion->SoundName = "Bell";
             solid(cushion)(o);
         },
         0, "Bell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop);
        OutOfKicks();
        c.hit(*world->CreateObject(c.prop));
        EXPECT_EQ(bottle->jumps, c.jumpsAfter);
        EXPECT_GE(Played(c.sound), 1);
        // Whatever the order, the bottle's next tap kicks.
        bottle->Punch();
        // Counts 1 to 2 or 0 to 1. The first needs a limit of at least two kicks, since a bottle
        // whose counter equals flips is refused.
        EXPECT_EQ(bottle->jumps, c.jumpsAfter + 1);
    }
}

TEST_F(BouncersTest, ACushionWithKicksLeftThrowsTheBottleAndFreesItsLaterKicks) {
    BuildScene();
    bottle->ResetAtPosition({0.0f, 1.0f, 0.0f});
    // One kick used, so the cushion's own kick is not refused as it is in the table above.
    bottle->Punch();
    auto* cushion = world->CreateObject("Cushion")->AddComponent<PunchUp>();
    Quiet();
    cushion->OnCollisionEnter(FromBottle());
    EXPECT_EQ(bottle->jumps, 0);
    EXPECT_FALSE(PlayerBottleManager::jumped);
    for (const auto& name : audio->SoundNames()) {
        if (name != "Jump") {
            EXPECT_EQ(Played(name), 0) << "only the kick's own sound without a name: " << name;
        }
    }
}

TEST_F(BouncersTest, TheTyreSquashesAndSpringsBackToItsRestScaleEvenWhenHitAgainMidSquash) {
    BuildScene();
    engine::GameObject* tyre = world->CreateObject("Tyre");
    // A rest scale other than 1 shows that the tyre returns to its own scale and not to a fixed
    // one.
    tyre->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    auto* tire = tyre->AddComponent<Tire>();
    tire->OnCollisionEnter(FromBottle());
    Frames(6);
    EXPECT_LT(tyre->transform().LocalScale().y, 1.95f) << "squashed down";
    EXPECT_FLOAT_EQ(tyre->transform().LocalScale().x, 2.0f) << "only downwards by default";
    // Comes while the height is below 2. Were that height taken as the rest scale, the tyre would
    // end up flatter after every such hit.
    tire->OnCollisionEnter(FromBottle());
    Frames(45);
    EXPECT_NEAR(tyre->transform().LocalScale().y, 2.0f, 1e-4f);
    tire->OnCollisionEnter(From(world->CreateObject("Toy")));
    Frames(6);
    EXPECT_FLOAT_EQ(tyre->transform().LocalScale().y, 2.0f) << "only the bottle squashes it";
}

TEST_F(BouncersTest, TheBallRollsBackFromOneStepOfItsOwnPush) {
    BuildScene();
    engine::GameObject* o = world->CreateObject("Ball");
    o->transform().SetPosition({40.0f, 30.0f, 0.0f});
    auto* body = o->AddComponent<engine::Rigidbody>();
    // Without gravity the push is the only thing that changes the speed.
    body->SetUseGravity(false);
    body->SetMass(2.0f);
    o->AddComponent<engine::SphereCollider>();
    auto* ball = o->AddComponent<Ball>();
    Steps(1);
    ball->OnCollisionEnter(FromBottle());
    Steps(1);
    // Force over mass times one 0.02 s step, so a hundredth of the push. A force that stayed on
    // would give four times this after the three further steps below.
    const float dv = Ball::PUSH.x / 2.0f * 0.02f;
    EXPECT_NEAR(body->velocity().x, dv, 1e-5f);
    Steps(3);
    EXPECT_NEAR(body->velocity().x, dv, 1e-5f) << "a push for one step, not a lasting force";
}

}  // namespace
}  // namespace game::test
