// The props that spin, blow, tip, drop or puff: real physics and the frame loop.

#include "game/props/PropsFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/levels/LevelDef.h"
#include "game/props/reacting/BoxCandy.h"
#include "game/props/reacting/BoxerDrop.h"
#include "game/props/reacting/CoolerFan.h"
#include "game/props/reacting/DronRotator.h"
#include "game/props/reacting/DropChair.h"
#include "game/props/reacting/FunRotator.h"
#include "game/props/reacting/Horse.h"
#include "game/props/reacting/PhysicsEnabler.h"
#include "game/props/reacting/TriggerLand.h"
#include "game/props/reacting/UfoRotator.h"

#include <glm/gtc/quaternion.hpp>

namespace game::test {
namespace {

// Puts one prop at a time into the scene, calls its contact or visibility handler by hand and lets
// time pass, then checks turns, speeds, sounds and whether bodies are held or loose. Props that
// turn or time something per frame are run with Frames, 60 to the second, and those that work
// through physics with Steps of 0.02 s. A kinematic body stands for a thing held in place, and
// clearing that flag lets it fall. FreeBody has gravity off, so a test that wants a fall turns it
// on itself.
class RotatorsTest : public PropsFixture {
protected:
    /// A loose body tagged "Player" far from the rooms, without gravity: what the fan pushes.
    engine::GameObject* FreeBody(glm::vec3 at, const char* tag = "Player") {
        engine::GameObject* o = world->CreateObject(tag);
        // The props tell the bottle from other things, so the tag decides how they treat this
        // body; the default lets it pass for the bottle.
        o->tag = tag;
        o->transform().SetPosition(at);
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        o->AddComponent<engine::SphereCollider>();
        return o;
    }
    /// The signed turn of a part about its up axis, degrees.
    static float Yaw(const engine::GameObject& o) {
        // glm takes the yaw from an arcsine, so it only reads true between -90 and 90 degrees. The
        // turns measured here, up to 35 degrees, stay inside that.
        return glm::degrees(glm::yaw(o.transform().LocalRotation()));
    }
};

TEST_F(RotatorsTest, TheFanPushFallsOffWithDistanceAndLetsGoPastMaxDistance) {
    BuildScene();
    engine::GameObject* fanObject = world->CreateObject("Fan");
    fanObject->transform().SetPosition({100.0f, 50.0f, 0.0f});
    auto* fan = fanObject->AddComponent<CoolerFan>();
    fan->fanSoundEnabled = false;
    Frames(1);  // started
    struct Case {
        float offset;     // bottle x - fan x
        float dvPerStep;  // maxDistance 2, blowPower 10, 0.02 s steps
        bool tracking;
    };
    // The speed gained per step is 10 * 0.02 * (1 - offset / 2): 0.3 at -1, 0.2 at 0, 0.1 at 1 and
    // nothing at 2. The offset keeps its sign, so a body on the negative side is pushed harder. At
    // exactly 2 the fan still tracks the body; just past it, it lets go.
    const Case cases[] = {{-1.0f, 0.3f, true},
                          {0.0f, 0.2f, true},
                          {1.0f, 0.1f, true},
                          {2.0f, 0.0f, true},
                          {2.01f, 0.0f, false}};
    float z = 3.0f;  // each case apart from the last one's body, which goes at the frame's end
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        z += 3.0f;
        engine::GameObject* bottleLike = FreeBody({100.0f + c.offset, 50.0f, z});
        auto* body = bottleLike->GetComponent<engine::Rigidbody>();
        // Entering the trigger is what makes the fan track a body; the push then comes with each
        // step.
        fan->OnTriggerEnter(*bottleLike->GetComponent<engine::Collider>());
        Steps(1);
        EXPECT_NEAR(body->velocity().x, c.dvPerStep, 1e-4f);
        EXPECT_EQ(bool(fan->trackingBottle), c.tracking);
        if (!c.tracking) {
            // Back at offset 1, where a tracked body would gain 0.1 in this step.
            body->SetPosition({101.0f, 50.0f, z});
            Steps(1);
            EXPECT_NEAR(body->velocity().x, 0.0f, 1e-6f) << "let go for good, until a new entry";
        }
        world->Destroy(bottleLike);
        // The next case must start with nothing tracked, so that its result comes from its own
        // entry.
        fan->trackingBottle.Reset();
    }
}

TEST_F(RotatorsTest, TheDroneTurnsAFixedAnglePerFrameAtAnyFrameRate) {
    BuildScene();
    engine::GameObject* rotor = world->CreateObject("Rotor");
    auto* drone = world->CreateObject("Drone")->AddComponent<DronRotator>();
    drone->m_transforms = {rotor};
    // Degrees per frame, not per second: five frames give 35 whether they last 0.17 s at 30 frames
    // a second or 0.035 s at 144.
    drone->m_rotateSpeed = 7.0f;
    for (double dt : {1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0}) {
        SCOPED_TRACE(dt);
        // glm's quaternion constructor takes w first, so this is no rotation; each rate starts
        // again from zero.
        rotor->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        for (int i = 0; i < 5; ++i) world->Frame(dt);
        EXPECT_NEAR(Yaw(*rotor), 35.0f, 1e-3f);
    }
}

TEST_F(RotatorsTest, TheSaucerStopsForGoodPutsOutItsLightAndDropsItsBodiesWhenTheBottleHitsIt) {
    BuildScene();
    engine::GameObject* disc = world->CreateObject("Disc");
    engine::GameObject* light = world->CreateObject("Light");
    engine::GameObject* cargo = FreeBody({60.0f, 40.0f, 0.0f}, "Cargo");
    auto* cargoBody = cargo->GetComponent<engine::Rigidbody>();
    // Gravity is on from the start but has no effect on a kinematic body. The saucer therefore
    // only has to clear the kinematic flag to make the cargo fall.
    cargoBody->SetUseGravity(true);
    cargoBody->SetKinematic(true);
    auto* ufo = world->CreateObject("Ufo")->AddComponent<UfoRotator>();
    ufo->m_transform = disc;
    ufo->m_light = light;
    ufo->m_rigidbodies = {cargoBody};
    Frames(3);
    // Three frames at 10 degrees each, the speed the component has when none is set.
    EXPECT_NEAR(Yaw(*disc), 30.0f, 1e-3f);
    // Tried before the bottle, because a hit that counts stops the saucer for good and would hide
    // a wrong reaction to the toy.
    ufo->OnTriggerEnter(*FreeBody({0, 30, 0}, "Toy")->GetComponent<engine::Collider>());
    EXPECT_FALSE(ufo->collided) << "only the bottle";
    ufo->OnTriggerEnter(BottleCollider());
    EXPECT_FALSE(light->activeSelf());
    EXPECT_FALSE(cargoBody->isKinematic());
    Frames(10);
    EXPECT_NEAR(Yaw(*disc), 30.0f, 1e-3f) << "no more turning";
    EXPECT_LT(cargo->transform().Position().y, 39.9f) << "the cargo falls";
}

TEST_F(RotatorsTest, TheTopSpinsInGameTimeUntilKnockedThenFalls) {
    BuildScene();
    engine::GameObject* top = FreeBody({70.0f, 40.0f, 0.0f}, "Top");
    top->GetComponent<engine::Rigidbody>()->SetUseGravity(true);
    auto* spinner = top->AddComponent<FunRotator>();
    spinner->target = top;
    spinner->speed = 50.0f;
    Steps(11);  // the first frame only starts it
    // Eleven steps less the starting one make 0.2 s, so 50 degrees a second gives 10 degrees.
    // Unlike the drone, the top turns by elapsed time.
    EXPECT_NEAR(Yaw(*top), 50.0f * 0.2f, 0.05f);
    // While it spins the top is held, although its gravity is on; the hit below releases it.
    EXPECT_TRUE(top->GetComponent<engine::Rigidbody>()->isKinematic());
    spinner->OnCollisionEnter(FromBottle());
    EXPECT_FALSE(spinner->canRotate);
    // Taken after the hit. Had the spin gone on, the ten steps below would add another 10 degrees,
    // far beyond the tolerance.
    const float yaw = Yaw(*top);
    Steps(10);
    EXPECT_LT(top->transform().Position().y, 39.9f);
    EXPECT_NEAR(Yaw(*top), yaw, 0.5f);
}

TEST_F(RotatorsTest, TheChairTipsOnceAndIsReadyAgainAfterBeingSwitchedOff) {
    BuildScene();
    engine::GameObject* o = FreeBody({80.0f, 40.0f, 0.0f}, "Chair");
    auto* body = o->GetComponent<engine::Rigidbody>();
    body->SetKinematic(true);
    auto* chair = o->AddComponent<DropChair>();
    chair->rotation = 40.0f;
    chair->time = 0.5f;
    chair->OnCollisionEnter(FromBottle());
    Frames(12);  // 0.2 s: under way
    EXPECT_TRUE(chair->inRotate);
    // Switching off in the middle of the tip has to clear the running state and leave the body
    // held, or the chair could not be tipped afresh when it comes back.
    o->SetActive(false);
    EXPECT_FALSE(chair->inRotate);
    EXPECT_TRUE(body->isKinematic());
    o->SetActive(true);
    // The broken-off tip has left the body part of the way over; standing it up makes the final
    // angle count from zero.
    body->SetRotation(glm::quat(1, 0, 0, 0));
    chair->OnCollisionEnter(FromBottle());
    // 0.6 s, enough for the 0.5 s tip to end and for the body to be released.
    Steps(30);
    EXPECT_NEAR(glm::degrees(glm::roll(body->rotation())), 40.0f, 2.0f) << "tipped to its angle";
    EXPECT_FALSE(body->isKinematic()) << "then falls";
    // Holds the tipped chair again by hand. If the second hit started another tip, its end would
    // release the body within these 30 steps, and the check below would see it.
    body->SetKinematic(true);
    chair->OnCollisionEnter(FromBottle());
    Steps(30);
    EXPECT_TRUE(body->isKinematic()) << "a second hit does nothing";
}

TEST_F(RotatorsTest, TheHorseTipsAndSettlesIgnoringHitsUntilItStandsStill) {
    BuildScene();
    engine::GameObject* o = world->CreateObject("Horse");
    auto* horse = o->AddComponent<Horse>();
    horse->OnCollisionEnter(FromBottle());
    Frames(16);  // 0.27 s: tipped
    EXPECT_NEAR(glm::degrees(glm::roll(o->transform().LocalRotation())), Horse::TIP_DEGREES, 1.0f);
    // Arrives while the horse is still moving, so it must not start a new tip.
    horse->OnCollisionEnter(FromBottle());
    Frames(60 * 5);
    EXPECT_TRUE(bool(horse->tween)) << "still settling";
    // 626 frames since the first hit, about 10.4 s; the check before this one came at about 5.3 s.
    // The tween handle is empty once the horse is still, and that makes it ready for the next hit.
    Frames(60 * 5 + 10);
    EXPECT_FALSE(bool(horse->tween));
    EXPECT_NEAR(glm::degrees(glm::roll(o->transform().LocalRotation())), 0.0f, 0.5f);
    horse->OnCollisionEnter(FromBottle());
    EXPECT_TRUE(bool(horse->tween)) << "a still horse tips again";
}

TEST_F(RotatorsTest, TheBagDropsAtTheFirstHitWithOneThud) {
    BuildScene();
    engine::GameObject* o = FreeBody({90.0f, 40.0f, 0.0f}, "Bag");
    auto* body = o->GetComponent<engine::Rigidbody>();
    // The body starts out loose and with gravity, so the kinematic state seen two frames later is
    // the bag's own doing.
    body->SetUseGravity(true);
    auto* bag = o->AddComponent<BoxerDrop>();
    Frames(2);
    EXPECT_TRUE(body->isKinematic());
    Quiet();
    bag->OnCollisionEnter(FromBottle());
    // The second hit finds the bag already dropped and must not add a thud.
    bag->OnCollisionEnter(FromBottle());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(Played("sandDrop"), 1);
}

TEST_F(RotatorsTest, TheCandyPuffStopsWhenTheFirstHitsTimerRunsOut) {
    BuildScene();
    engine::GameObject* o = world->CreateObject("Candy");
    auto* puff = world->CreateObject("Puff")->AddComponent<engine::ParticleSystem>();
    // A looping puff does not end by itself, so only the candy's timer can stop it.
    puff->looping = true;
    auto* candy = o->AddComponent<BoxCandy>();
    candy->emitter = puff;
    // Any thing sets the puff off, not just the bottle.
    candy->OnCollisionEnter(From(world->CreateObject("Anything")));
    EXPECT_TRUE(puff->isPlaying());
    Frames(180);  // 3 s
    candy->OnCollisionEnter(FromBottle());
    // 297 frames since the first hit. Its timer runs 5 s, to frame 300; had the second hit at 3 s
    // restarted it, the puff would go on until 8 s.
    Frames(117);  // 4.95 s
    EXPECT_TRUE(puff->isPlaying());
    Frames(6);  // 5.05 s
    EXPECT_FALSE(puff->isPlaying()) << "the first timer wins";
}

TEST_F(RotatorsTest, ALandingSpotPuffsForLooseThingsButNotForTheBottle) {
    BuildScene();
    auto* puff = world->CreateObject("Dust")->AddComponent<engine::ParticleSystem>();
    auto* spot = world->CreateObject("Spot")->AddComponent<TriggerLand>();
    spot->particle = puff;
    // The bottle goes first, since a puff already started by something else would hide a wrong
    // reaction to it.
    spot->OnTriggerEnter(BottleCollider());
    EXPECT_FALSE(puff->isPlaying());
    spot->OnTriggerEnter(*FreeBody({0, 20, 0}, "Ball")->GetComponent<engine::Collider>());
    EXPECT_TRUE(puff->isPlaying());
}

TEST_F(RotatorsTest, TheEnablerFreezesTheRoomsLooseBodiesAndReleasesThemWhenSeen) {
    BuildScene();
    engine::GameObject* room = world->CreateObject("Room");
    room->AddComponent<LevelDef>();
    engine::GameObject* loose = FreeBody({50.0f, 20.0f, 0.0f}, "Loose");
    engine::GameObject* held = FreeBody({52.0f, 20.0f, 0.0f}, "Held");
    held->GetComponent<engine::Rigidbody>()->SetKinematic(true);
    engine::GameObject* shelf = world->CreateObject("Shelf");
    // Parenting comes before the check, because the enabler gathers the bodies of the room it
    // stands in and finds the room's LevelDef from there.
    for (engine::GameObject* o : {loose, held, shelf}) o->transform().SetParent(&room->transform());
    auto* enabler = shelf->AddComponent<PhysicsEnabler>();
    enabler->CheckRigidbodys();
    // Only the loose body is listed. The held one was kinematic already; listing it would set it
    // free once the room is seen.
    ASSERT_EQ(enabler->rbs.size(), 1u);
    EXPECT_EQ(enabler->rbs[0].Get(), loose->GetComponent<engine::Rigidbody>());
    EXPECT_TRUE(loose->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_EQ(enabler->levelDef.Get(), room->GetComponent<LevelDef>());
    enabler->OnBecameVisible();
    EXPECT_FALSE(loose->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_TRUE(held->GetComponent<engine::Rigidbody>()->isKinematic()) << "only what it froze";

    // A room without bodies leaves the list empty, and having nothing to freeze is no error.
    engine::GameObject* empty = world->CreateObject("Empty");
    empty->AddComponent<LevelDef>();
    auto* lone = empty->AddComponent<PhysicsEnabler>();
    lone->CheckRigidbodys();
    EXPECT_TRUE(lone->rbs.empty());
}

}  // namespace
}  // namespace game::test
