// The sounds of what the bottle hits and of what lands on the floors, and the loudspeakers' turn
// taking.

#include "game/props/PropsFixture.h"

#include "engine/core/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/StateGameManager.h"
#include "game/props/reacting/RubberDuck.h"
#include "game/props/sounds/CubesSound.h"
#include "game/props/sounds/OnGroundSound.h"
#include "game/props/sounds/Sound.h"
#include "game/props/sounds/SoundOnGroundCollision.h"
#include "game/props/sounds/SoundOnPlayerCollision.h"
#include "game/props/sounds/Sounder.h"
#include "game/props/sounds/Sounds.h"

#include <nlohmann/json.hpp>

namespace game::test {
namespace {

// Checks who sounds, how often, and what makes a thing sound again. The tests build things that
// carry a sound name, call the contact handlers by hand and count with Played, after Quiet has
// cleared what went before. Several listeners remember what has already sounded and forget it when
// they leave the view or are switched off, so the order of contacts within a test matters. The
// static PlayerBottleManager::jumped tells whether the bottle hops by itself; floors and
// loudspeakers act on it. The last tests add the clip length, during which a loudspeaker keeps
// others silent.
class CollisionSoundsTest : public PropsFixture {
protected:
    /// A thing that sounds of `sound` when it lands: a visible renderer and a loose body.
    engine::GameObject* Thing(const std::string& name, const std::string& sound, bool kinematic = false,
                              bool visible = true) {
        engine::GameObject* o = world->CreateObject(name);
        o->transform().SetPosition({200.0f, 50.0f, 0.0f});
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetKinematic(kinematic);
        o->AddComponent<engine::SphereCollider>();
        o->AddComponent<engine::MeshRenderer>()->SetVisible(visible);
        // The listener on the bottle and the one on the floor take the name from this component; a
        // thing without it makes no sound.
        o->AddComponent<Sounds>()->_soundName = sound;
        return o;
    }
    engine::GameObject* Floor() {
        engine::GameObject* o = world->CreateObject("Floor");
        // The layer is what marks an object as floor for the blocks and things that sound on
        // landing.
        o->SetLayer(engine::Layers::GROUND);
        return o;
    }
};

TEST_F(CollisionSoundsTest, TheBottleVoicesEachThingOnceUntilItLeavesTheView) {
    BuildScene();
    auto* ears = bottle->gameObject().AddComponent<SoundOnPlayerCollision>();
    engine::GameObject* crate = Thing("Crate", "WoodKnock");
    engine::GameObject* tin = Thing("Tin", "MetalClang");
    engine::GameObject* twin = Thing("Twin", "WoodKnock");  // the same name, a thing of its own
    Quiet();
    ears->OnCollisionEnter(From(crate));
    ears->OnCollisionEnter(From(crate));
    // Solid and trigger contacts share one memory, so this third contact with the crate is silent
    // too.
    ears->OnTriggerEnter(*crate->GetComponent<engine::Collider>());
    ears->OnCollisionEnter(From(tin));
    ears->OnCollisionEnter(From(twin));
    ears->OnCollisionEnter(From(world->CreateObject("Untagged")));
    // One from the crate's three contacts and one from the twin: things are remembered by object,
    // not by name.
    EXPECT_EQ(Played("WoodKnock"), 2);
    EXPECT_EQ(Played("MetalClang"), 1);
    ears->OnBecameInvisible();
    Quiet();
    ears->OnCollisionEnter(From(crate));
    EXPECT_EQ(Played("WoodKnock"), 1) << "a fresh set";
}

TEST_F(CollisionSoundsTest, AFloorSoundsOnlyLooseVisibleThingsOncePerViewAndNeverDuringSelfHops) {
    BuildScene();
    auto* floor = Floor()->AddComponent<SoundOnGroundCollision>();
    // The flag is static and outlives a test, so it is set here instead of relying on what ran
    // before.
    PlayerBottleManager::jumped = false;
    struct Case {
        const char* name;
        bool kinematic, visible;
        int sounds;
    };
    // A thing must be both loose and visible to sound; the second and third rows each break one of
    // the two conditions.
    const Case cases[] = {{"Loose", false, true, 1}, {"Held", true, true, 0}, {"Unseen", false, false, 0}};
    engine::GameObject* loose = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* o = Thing(c.name, "Box", c.kinematic, c.visible);
        if (!loose) loose = o;
        Quiet();
        floor->OnCollisionEnter(From(o));
        floor->OnCollisionEnter(From(o));
        EXPECT_EQ(Played("Box"), c.sounds);
        // A silent landing leaves it eligible: loosened and seen, it sounds next time.
        o->GetComponent<engine::Rigidbody>()->SetKinematic(false);
        o->GetComponent<engine::MeshRenderer>()->SetVisible(true);
        Quiet();
        floor->OnCollisionEnter(From(o));
        // The loose thing has used up its one sound and stays silent, 1 - 1 = 0. The other two
        // were never counted and now sound, 1 - 0 = 1.
        EXPECT_EQ(Played("Box"), 1 - c.sounds);
    }
    floor->OnBecameInvisible();
    Quiet();
    floor->OnCollisionEnter(From(loose));
    EXPECT_EQ(Played("Box"), 1) << "again after the floor left the view";

    // Forgets the loose thing again, so the silence that follows can only come from the jumped
    // flag.
    floor->OnBecameInvisible();
    PlayerBottleManager::jumped = true;
    Quiet();
    floor->OnCollisionEnter(From(loose));
    EXPECT_EQ(Played("Box"), 0) << "silent while the bottle hops by itself";
    PlayerBottleManager::jumped = false;
    // The view is not left in between, so this sound shows that the silent landing was not
    // remembered.
    floor->OnCollisionEnter(From(loose));
    EXPECT_EQ(Played("Box"), 1) << "and that hop did not use up its sound";
}

TEST_F(CollisionSoundsTest, ABlockClacksAtEachBottleHitUntilItFirstReachesTheFloor) {
    BuildScene();
    engine::GameObject* floor = Floor();
    engine::GameObject* loose = Thing("Block", "plasticDrop");
    auto* block = loose->AddComponent<CubesSound>();
    block->soundName = "plasticDrop";
    engine::GameObject* fixedOne = Thing("Fixed", "Box", true);
    auto* fixedBlock = fixedOne->AddComponent<CubesSound>();
    fixedBlock->soundName = "Box";
    // The block decides in its first frame whether it is loose, so that frame has to pass before
    // any contact.
    Frames(1);
    fixedOne->GetComponent<engine::Rigidbody>()->SetKinematic(false);  // too late: judged on its first frame
    Quiet();
    for (int i = 0; i < 3; ++i) block->OnCollisionEnter(FromBottle());
    block->OnCollisionEnter(From(floor));
    block->OnCollisionEnter(From(floor));
    block->OnCollisionEnter(FromBottle());
    // Three bottle hits and the first touch of the floor. The second touch and the bottle hit
    // after it add nothing.
    EXPECT_EQ(Played("plasticDrop"), 4);
    fixedBlock->OnCollisionEnter(FromBottle());
    fixedBlock->OnCollisionEnter(From(floor));
    EXPECT_EQ(Played("Box"), 0);
    loose->SetActive(false);
    loose->SetActive(true);
    Quiet();
    block->OnCollisionEnter(FromBottle());
    EXPECT_EQ(Played("plasticDrop"), 1) << "switching off clears it";
}

TEST_F(CollisionSoundsTest, AThingSoundsOnceOnTheFloorUntilSwitchedOff) {
    BuildScene();
    engine::GameObject* floor = Floor();
    engine::GameObject* o = Thing("Can", "MetalClang");
    auto* onGround = o->AddComponent<OnGroundSound>();
    onGround->soundName = "MetalClang";
    Frames(1);
    Quiet();
    // A hit by the bottle is neither heard nor counted as the landing.
    onGround->OnCollisionEnter(FromBottle());
    onGround->OnCollisionEnter(From(floor));
    onGround->OnCollisionEnter(From(floor));
    EXPECT_EQ(Played("MetalClang"), 1);
    o->SetActive(false);
    o->SetActive(true);
    onGround->OnCollisionEnter(From(floor));
    // Nothing was cleared in between: one landing before the switch and one after.
    EXPECT_EQ(Played("MetalClang"), 2);
}

TEST_F(CollisionSoundsTest, APropSoundPlaysOnEveryBottleContactOfItsKindAndStopsOutOfView) {
    BuildScene();
    auto* solid = world->CreateObject("Pan")->AddComponent<Sound>();
    solid->soundOnCollide = "MetalClang";
    solid->atTransform = true;
    auto* gate = world->CreateObject("Gate")->AddComponent<Sound>();
    gate->soundOnCollide = "Bell";
    // Picks the handler that sounds: a trigger prop answers OnTriggerEnter only, a solid one
    // OnCollisionEnter only.
    gate->isTrigger = true;
    auto* mute = world->CreateObject("Mute")->AddComponent<Sound>();
    Quiet();
    for (int i = 0; i < 2; ++i) {
        solid->OnCollisionEnter(FromBottle());
        solid->OnTriggerEnter(BottleCollider());
        gate->OnCollisionEnter(FromBottle());
        gate->OnTriggerEnter(BottleCollider());
        mute->OnCollisionEnter(FromBottle());
    }
    solid->OnCollisionEnter(From(world->CreateObject("Toy")));
    // Two rounds with one sound each. Both handlers were called in every round, so a prop that
    // answered both would reach 4.
    EXPECT_EQ(Played("MetalClang"), 2);
    EXPECT_EQ(Played("Bell"), 2);
    solid->OnBecameInvisible();
    // The count falls from 2 to 0 without Quiet: leaving the view stops sounds that are still
    // playing.
    EXPECT_EQ(Played("MetalClang"), 0);
}

TEST_F(CollisionSoundsTest, ALoudspeakerClipSilencesTheOtherLoudspeakerAndTheDuckWhileItPlays) {
    BuildScene();
    auto* session = StateGameManager::Instance();
    session->loudspeakerSounds = {"Loudspeaker_Funk"};
    // Runs parallel to the names: the clip at an index lasts the seconds at the same index. With
    // one entry the choice of clip is certain.
    session->loudspeakerLengths = {1.0f};
    std::string error;
    // The Loudspeaker trigger plays the Pump clip, which scales the speaker to 1.2 over 0.3 s. It
    // lets the test see that a speaker was hit even when it makes no sound.
    auto controller = engine::AnimatorController::FromDescription(
        nlohmann::json::parse(R"({"triggers":{"Loudspeaker":"Pump"},
          "clips":{"Pump":{"length":0.3,"tracks":[{"path":"","property":"scale","keys":[[0,[1,1,1]],[0.3,[1.2,1.2,1.2]]]}]}}})"),
        error);
    ASSERT_TRUE(controller) << error;
    auto speaker = [&](const char* name) {
        engine::GameObject* o = world->CreateObject(name);
        auto* animator = o->AddComponent<engine::Animator>();
        animator->controller = controller;
        auto* sounder = o->AddComponent<Sounder>();
        sounder->thisAnimator = animator;
        return sounder;
    };
    Sounder* first = speaker("Speaker1");
    Sounder* second = speaker("Speaker2");
    auto* duck = world->CreateObject("Duck")->AddComponent<RubberDuck>();
    bottle->Punch();  // the player drives the bottle
    Quiet();
    first->OnCollisionEnter(FromBottle());
    EXPECT_EQ(Played("Loudspeaker_Funk"), 1);
    second->OnCollisionEnter(FromBottle());
    duck->OnCollisionEnter(FromBottle());
    EXPECT_EQ(Played("Loudspeaker_Funk"), 1);
    EXPECT_EQ(Played("Duck"), 0);
    EXPECT_EQ(second->gameObject().GetComponent<engine::Animator>()->CurrentClip(), "Pump")
        << "the silent speaker still pumps";
    // About 1.08 s, just past the clip's length of 1 s, so the turn is free again.
    Frames(65);
    Quiet();
    duck->OnCollisionEnter(FromBottle());
    // The duck's own sound does not hold the loudspeakers back.
    second->OnCollisionEnter(FromBottle());
    EXPECT_EQ(Played("Duck"), 1);
    EXPECT_EQ(Played("Loudspeaker_Funk"), 1);
}

TEST_F(CollisionSoundsTest, ASelfHoppingBottleSetsALoudspeakerOffOnceInItsLife) {
    BuildScene();
    auto* session = StateGameManager::Instance();
    session->loudspeakerSounds = {"Loudspeaker_Disco"};
    session->loudspeakerLengths = {0.1f};
    // This speaker has no animator, and its sound does not depend on one.
    auto* speaker = world->CreateObject("Speaker")->AddComponent<Sounder>();
    PlayerBottleManager::jumped = true;
    Quiet();
    speaker->OnCollisionEnter(FromBottle());
    // 0.2 s, twice the clip's length. The silence of the next hit therefore comes from the
    // once-only rule and not from a clip still playing.
    Frames(12);
    speaker->OnCollisionEnter(FromBottle());
    EXPECT_EQ(Played("Loudspeaker_Disco"), 1);
    PlayerBottleManager::jumped = false;
    speaker->OnCollisionEnter(FromBottle());
    // The limit holds only for a bottle that hops by itself; once the player drives it, the same
    // speaker sounds again.
    EXPECT_EQ(Played("Loudspeaker_Disco"), 2);
}

}  // namespace
}  // namespace game::test
