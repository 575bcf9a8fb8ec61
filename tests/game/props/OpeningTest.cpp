// Furniture that opens and appliances that switch on: the self-jump gate on each gated prop, a
// door sequence cut short, the toaster's throw.

#include "engine/audio/AudioManager.h"
#include "engine/core/Layers.h"
#include "game/props/PropsWorld.h"
#include "game/props/opening/BathroomDor.h"
#include "game/props/opening/BathroomSink.h"
#include "game/props/opening/BathroomWater.h"
#include "game/props/opening/GarageCabinet.h"
#include "game/props/opening/OpenPropsDoors.h"
#include "game/props/opening/ToastForce.h"
#include "game/props/opening/Toaster.h"
#include "game/props/opening/Toilet.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::test {
namespace {

class OpeningTest : public PropsWorld {
protected:
    engine::GameObject* Player() {
        engine::GameObject* p = Object("Player");
        p->tag = "Player";
        return p;
    }
};

// Before the first tap the bottle hops by itself: a gated prop reacts to it once in its life;
// once the player drives the bottle, every hit sets the prop off (when it is idle).
TEST_F(OpeningTest, GatedPropsReactOnceToSelfHopsAndToEveryHitAfterTheFirstTap) {
    // The toilet's reaction is its flush: a sound that keeps playing here (nothing advances it).
    engine::AudioConfig config = engine::AudioConfig::Defaults();
    config.output = engine::AudioOutput::Null;
    engine::AudioManager audio(config);
    auto flushes = std::make_shared<int>(0);
    struct Gated {
        std::string name;
        // Builds the prop; returns its component and whether it is reacting now.
        std::function<engine::Component*(OpeningTest&)> build;
        std::function<bool(engine::Component*)> reacting;
        float settleSeconds;
    };
    const std::vector<Gated> cases = {
        {"GarageCabinet",
         [](OpeningTest& t) {
             engine::GameObject* o = t.Object("Cabinet");
             auto* c = o->AddComponent<GarageCabinet>();
             c->dorLeft = t.Object("Left", {}, o);
             c->dorRight = t.Object("Right", {}, o);
             return c;
         },
         [](engine::Component* c) { return static_cast<GarageCabinet*>(c)->rightBusy.IsRunning(); }, 4.0f},
        {"OpenPropsDoors",
         [](OpeningTest& t) {
             engine::GameObject* o = t.Object("Chest");
             auto* c = o->AddComponent<OpenPropsDoors>();
             c->topShelf = t.Object("Top", {}, o);
             c->downShelf = t.Object("Down", {}, o);
             return c;
         },
         [](engine::Component* c) { return static_cast<OpenPropsDoors*>(c)->busy.IsRunning(); }, 6.0f},
        {"BathroomWater",
         [](OpeningTest& t) {
             engine::GameObject* o = t.Object("Tub");
             auto* c = o->AddComponent<BathroomWater>();
             c->WaterObject = t.Object("Water", {}, o);
             c->startPos = {0, 0.8f, 0};
             c->finishpos = {0, 1.0f, 0};
             c->speed = 1.0f;
             return c;
         },
         [](engine::Component* c) { return static_cast<BathroomWater*>(c)->busy.IsRunning(); }, 1.0f},
        {"BathroomSink",
         [](OpeningTest& t) {
             engine::GameObject* o = t.Object("Sink");
             auto* c = o->AddComponent<BathroomSink>();
             c->lightSprite = t.Object("Light", {}, o);
             return c;
         },
         [](engine::Component* c) { return static_cast<BathroomSink*>(c)->lightSprite.Get()->activeSelf(); },
         0.0f},
        {"Toilet", [](OpeningTest& t) { return t.Object("Toilet")->AddComponent<Toilet>(); },
         [&audio, flushes](engine::Component*) {
             const int n = audio.PlayingCount("Toilet");
             const bool flushed = n > *flushes;
             *flushes = n;
             return flushed;
         },
         0.0f},
    };
    engine::GameObject* player = Player();
    for (const Gated& g : cases) {
        SCOPED_TRACE(g.name);
        engine::Component* prop = g.build(*this);
        auto hit = [&] {
            prop->OnCollisionEnter(Touch(player));
            const bool reacted = g.reacting(prop);
            prop->OnCollisionExit(Touch(player));
            Seconds(g.settleSeconds);
            EXPECT_FALSE(g.reacting(prop)) << "still going after the settle time";
            return reacted;
        };
        PlayerBottleManager::jumped = true;
        EXPECT_TRUE(hit()) << "first self-hop";
        EXPECT_FALSE(hit()) << "second self-hop";
        PlayerBottleManager::jumped = false;
        EXPECT_TRUE(hit()) << "after the tap";
        EXPECT_TRUE(hit()) << "again after the tap";
        PlayerBottleManager::jumped = true;
        EXPECT_FALSE(hit()) << "self-hop after its one reaction";
    }
}

// Switching the room off mid-sequence ends it; the door is not left busy for ever, so a fresh hit
// opens it again.
TEST_F(OpeningTest, DoorCutShortBySwitchingTheRoomOffOpensAgainOnAFreshHit) {
    engine::GameObject* player = Player();
    engine::GameObject* room = Object("Room");
    engine::GameObject* shower = Object("Shower", {}, room);
    auto* door = shower->AddComponent<BathroomDor>();
    engine::GameObject* hinge = Object("Hinge", {}, shower);
    engine::GameObject* water = Object("Water", {}, shower);
    water->SetActive(false);
    door->dor = hinge;
    door->water = water;

    door->OnCollisionEnter(Touch(player));
    EXPECT_TRUE(door->busy.IsRunning());
    EXPECT_TRUE(water->activeSelf());
    Seconds(0.4f);
    const float halfOpen = hinge->transform().EulerAngles().y;
    EXPECT_GT(halfOpen, 270.0f);
    EXPECT_LT(halfOpen, 350.0f);
    door->OnCollisionEnter(Touch(player));  // busy: nothing new starts

    room->SetActive(false);
    EXPECT_FALSE(door->busy.IsRunning());
    Seconds(3.0f);
    room->SetActive(true);
    EXPECT_NEAR(hinge->transform().EulerAngles().y, halfOpen, 1e-3f);

    door->OnCollisionEnter(Touch(player));
    EXPECT_TRUE(door->busy.IsRunning());
    Seconds(0.4f);
    EXPECT_LT(hinge->transform().EulerAngles().y, halfOpen - 20.0f);
    // The whole cycle runs to its end and frees the door.
    Seconds(4.0f);
    EXPECT_FALSE(door->busy.IsRunning());
}

class ToasterTest : public OpeningTest {
protected:
    struct Kitchen {
        Toaster* toaster;
        engine::Rigidbody* toasts[2];
        engine::GameObject* body;
    };
    // A toaster whose top is at y = 1, toasts in its slots behind the plane of flight, the throw
    // zone high over them.
    Kitchen Build() {
        engine::GameObject* prop = Object("ToasterCounter");
        engine::GameObject* body = Object("Body", {0, 0.5f, 0}, prop);
        Box(body, {1.2f, 1.0f, 1.0f});
        engine::GameObject* plate = Object("Plate", {0, 1.1f, 0}, prop);
        Box(plate, {0.8f, 0.2f, 0.6f}, true);
        Kitchen k{plate->AddComponent<Toaster>(), {}, body};
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* toast = Object(i ? "Toast2" : "Toast1", {-0.2f + 0.4f * i, 0.9f, 0.3f}, prop);
            toast->tag = "Toaster";
            toast->SetLayer(engine::Layers::IGNORE_COLLISION);
            Box(toast, {0.28f, 0.3f, 0.05f});
            k.toasts[i] = Kinematic(toast);
        }
        k.toaster->firstToast = k.toasts[0];
        k.toaster->secondToast = k.toasts[1];
        // The toasts turn round inside the zone, so each enters it once.
        engine::GameObject* zone = Object("Throw", {0, 2.2f, 0.3f}, prop);
        Box(zone, {0.9f, 0.6f, 0.3f}, true);
        zone->AddComponent<ToastForce>();
        return k;
    }
};

TEST_F(ToasterTest, ToastsMissTheBottleUntilTheyFly) {
    Kitchen k = Build();
    // With the toaster's body out of the way, a falling player box goes through a waiting toast.
    k.body->SetActive(false);
    engine::GameObject* ball = Object("Ball", {0.2f, 3.0f, 0.3f});
    ball->tag = "Player";
    Box(ball, {0.1f, 0.1f, 0.1f});
    ball->AddComponent<engine::Rigidbody>();
    for (auto* t : k.toasts) EXPECT_EQ(t->gameObject().layer(), engine::Layers::IGNORE_COLLISION);
    Seconds(1.2f);
    EXPECT_LT(ball->transform().Position().y, 0.5f);
    EXPECT_TRUE(k.toaster->fired);  // it went through the plate's trigger on the way
}

TEST_F(ToasterTest, ToasterThrowsTheBottleIntoAFreshJumpOnce) {
    Kitchen k = Build();
    PlayerBottleManager* bottle = Bottle({0, 1.0f, 0});
    // Kicked out of kicks: the throw still gives it a jump.
    bottle->jumps = bottle->flips;
    Frames(2);
    ASSERT_TRUE(k.toaster->fired);
    for (auto* t : k.toasts) EXPECT_FALSE(t->isKinematic());
    Frames(2);
    for (auto* t : k.toasts) EXPECT_EQ(t->gameObject().layer(), engine::Layers::DEFAULT);
    bool thrown = false;
    for (int i = 0; i < 20 && !thrown; ++i) {
        Frames(1);
        thrown = bottle->StillPlaying();
    }
    ASSERT_TRUE(thrown);
    EXPECT_FALSE(PlayerBottleManager::jumped);
    // Back on the toaster: it has fired and does not throw again.
    Seconds(3.0f);
    bottle->ResetAtPosition({0, 1.0f, 0});
    PlayerBottleManager::jumped = false;
    Seconds(1.0f);
    EXPECT_FALSE(bottle->StillPlaying());
    // Switched off, the toasts wait again where they miss the bottle.
    k.toaster->SetEnabled(false);
    for (auto* t : k.toasts) {
        EXPECT_TRUE(t->isKinematic());
        EXPECT_EQ(t->gameObject().layer(), engine::Layers::IGNORE_COLLISION);
    }
}

}  // namespace
}  // namespace game::test
