// Level dressing: lamps, shelves, the far levels' backgrounds, objects put back in place and
// nudged at random.

#include "DressingFixture.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PlayerBottleManager.h"
#include "game/levels/LevelObjSetter.h"
#include "game/levels/LevelRandom.h"
#include "game/levels/PosRandomizer.h"
#include "game/levels/RandomBackGroundActivator.h"
#include "game/props/InteractPrimitive.h"
#include "game/props/dressing/Lamp.h"
#include "game/props/dressing/Shelf.h"

#include <glm/gtc/quaternion.hpp>

#include <set>

namespace game::test {
namespace {

// Each test starts from a built level that has already run two frames, so the bottle used by Knock
// exists. The scene comes from plain Build, not BuildPainted, so no palettes and no lava template
// are set here.
class DressingTest : public DressingFixture {
protected:
    void SetUp() override {
        DressingFixture::SetUp();
        Build();
        Frames(2);
    }
    // The jumped flag is static and outlives the scene, and several tests leave it raised. It is
    // lowered here so that the next test does not begin with a bottle that hops by itself.
    void TearDown() override {
        PlayerBottleManager::jumped = false;
        DressingFixture::TearDown();
    }
    engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* o = world->CreateObject(name);
        o->transform().SetParent(&parent->transform());
        return o;
    }
    /// A lamp with its light, switched on as a room copy is (its light shown to begin with).
    Lamp* MakeLamp(engine::GameObject*& light) {
        // The object stays off until lightSprite is assigned, so whatever the lamp does when
        // switched on already finds its light. Adding the component to an active object would run
        // that step with no light set.
        engine::GameObject* o = world->CreateObject("Lamp");
        o->SetActive(false);
        light = Child(o, "Glow");
        auto* lamp = o->AddComponent<Lamp>();
        lamp->lightSprite = light;
        o->SetActive(true);
        Frames(1);
        return lamp;
    }
    /// A knock by the bottle (its collider's object is tagged "Player").
    void Knock(Lamp& lamp) {
        // The handler is called directly and no physics step is involved; the other object is the
        // one field of the collision that gets filled in.
        engine::Collision c;
        c.gameObject = &bottle->gameObject();
        lamp.OnCollisionEnter(c);
    }
    // Counts 60 frames to a second. Adding 0.5 rounds to the nearest frame, so 1.4 s gives 84
    // frames even if the product comes out a hair below 84.
    void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }
};

// Counts its Init calls, so a test can tell which mover a shelf started and whether it did so more
// than once.
struct CountingMover : InteractPrimitive {
    int inits = 0;
    void Init() override { ++inits; }
};

TEST_F(DressingTest, ALampKnockedTwiceByTheSelfHoppingBottleLightsOnce) {
    engine::GameObject* light = nullptr;
    Lamp* lamp = MakeLamp(light);
    EXPECT_FALSE(light->activeSelf()) << "off until knocked";
    PlayerBottleManager::jumped = true;  // before the first tap
    Knock(*lamp);
    EXPECT_TRUE(light->activeSelf());
    EXPECT_TRUE(lamp->enable);
    // 1.4 s is 84 frames, still short of the 90 that 1.5 s takes. The 12 frames that follow bring
    // the total to 96, past the end.
    Seconds(Lamp::LIT_SECONDS - 0.1f);
    EXPECT_TRUE(light->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(light->activeSelf()) << "off again after 1.5 s";
    EXPECT_FALSE(lamp->enable);
    Knock(*lamp);
    EXPECT_FALSE(light->activeSelf()) << "the self-hopping bottle lights a lamp once";
}

TEST_F(DressingTest, AfterTheFirstTapEveryKnockOnAnUnlitLampRelightsIt) {
    engine::GameObject* light = nullptr;
    Lamp* lamp = MakeLamp(light);
    engine::GameObject* o = &lamp->gameObject();
    PlayerBottleManager::jumped = false;
    Knock(*lamp);
    Seconds(1.0f);
    // By the next check 60 + 36 = 96 frames have passed since the first knock but only 36 since
    // this one. Had this knock restarted the time, the light would still be on for another 54
    // frames.
    Knock(*lamp);  // still lit: this knock does not restart the 1.5 s
    Seconds(0.6f);
    EXPECT_FALSE(light->activeSelf());
    Knock(*lamp);
    EXPECT_TRUE(light->activeSelf());
    // The lamp is lit at this point, so the light must go out because of the switching and not
    // because its time ran out.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_FALSE(light->activeSelf()) << "switching the lamp off and on puts the light out";
    EXPECT_FALSE(lamp->enable);
}

// The ball is not tagged as the player, so the handler has to leave the light alone.
TEST_F(DressingTest, OtherObjectsDoNotLightALamp) {
    engine::GameObject* light = nullptr;
    Lamp* lamp = MakeLamp(light);
    engine::Collision c;
    c.gameObject = world->CreateObject("Ball");
    lamp->OnCollisionEnter(c);
    EXPECT_FALSE(light->activeSelf());
}

TEST_F(DressingTest, AShelfStartsItsOnlyMoverOrOneOfThreeDrawnFromTheLevelsStreamAtTheFirstKick) {
    std::set<int> picked;
    for (int level = 0; level < 24; ++level) {
        for (int count : {1, 3}) {
            // Starts the level's random stream afresh for each shelf. The comparison with
            // PickMover below relies on the shelf's own draw being the first one taken after this
            // call.
            LevelRandom::BeginLevel(level);
            PlayerBottleManager::jumped = true;  // the bottle hops by itself until the first kick
            engine::GameObject* o = world->CreateObject("Shelf");
            std::vector<CountingMover*> movers;
            auto* shelf = o->AddComponent<Shelf>();
            for (int i = 0; i < count; ++i) {
                // The list is filled after the shelf is added but before any frame runs, so the
                // shelf's first frame sees all its movers.
                movers.push_back(Child(o, "Mover")->AddComponent<CountingMover>());
                shelf->movers.push_back(movers.back());
            }
            Frames(3);
            for (CountingMover* m : movers) EXPECT_EQ(m->inits, 0) << "still before the first kick";
            PlayerBottleManager::jumped = false;
            Frames(2);
            // Summing the counts catches both faults at once: two movers started, or one mover
            // started twice, would each give 2 instead of 1.
            int started = 0, which = -1;
            for (int i = 0; i < count; ++i) {
                started += movers[size_t(i)]->inits;
                if (movers[size_t(i)]->inits) which = i;
            }
            EXPECT_EQ(started, 1) << count << " movers, level " << level;
            if (count == 3) {
                picked.insert(which);
                LevelRandom::BeginLevel(level);
                EXPECT_EQ(Shelf::PickMover(3), which) << "the same level picks the same mover";
            }
        }
    }
    // A set drops repeats, so a size of 3 over the 24 levels means that indices 0, 1 and 2 all
    // came up.
    EXPECT_EQ(picked.size(), 3u) << "each of the three is picked on some level";
}

TEST_F(DressingTest, FarLevelsShowOneBackgroundAndEarlierLevelsNone) {
    // With 30 room prefabs, progress 30 still counts as an earlier level and 31 is the first far
    // one. The cases stand on both sides of that edge.
    levels->roomsPrefabs.resize(30);
    const struct {
        int progress;
        int shown;
    } cases[] = {{40, 1}, {30, 0}, {31, 1}, {5, 0}};
    for (const auto& c : cases) {
        Data().SetProgressLvl(c.progress);
        engine::GameObject* o = world->CreateObject("Views");
        o->SetActive(false);
        auto* views = o->AddComponent<RandomBackGroundActivator>();
        std::vector<engine::GameObject*> backgrounds;
        for (const char* name : {"Garden", "NightSky", "City"}) {
            backgrounds.push_back(Child(o, name));
            views->backGrounds.push_back(backgrounds.back());
        }
        engine::Log::SetEnabled(true);  // the in-room controller switched the engine log off
        LogRecorder log;
        // The choice is made inside this call: the backgrounds are checked straight after it with
        // no frame in between. That is why the object was kept off until its list was complete.
        o->SetActive(true);
        int shown = 0;
        for (auto* b : backgrounds) shown += b->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.shown) << "progress " << c.progress;
        EXPECT_TRUE(log.Contains(fmt::format("<color=orange> roomCount= 30 level= {}</color>", c.progress)));
        EXPECT_EQ(log.Count(engine::LogLevel::Log, {c.shown ? "IN" : "OUT"}), 3);
    }
}

TEST_F(DressingTest, AnObjectWithEveryResetFlagIsBackInPlaceAndAtRestWhenItsRoomIsSwitchedOff) {
    engine::GameObject* room = world->CreateObject("Room");
    engine::GameObject* o = Child(room, "Crate");
    o->transform().SetLocalPosition({1, 2, 3});
    o->transform().SetLocalEulerAngles({0, 30, 0});
    auto* body = o->AddComponent<engine::Rigidbody>();
    // Without gravity the frame below cannot pull the crate away from its starting place.
    body->SetUseGravity(false);
    auto* setter = o->AddComponent<LevelObjSetter>();
    setter->resetPosition = setter->resetRotation = setter->resetBody = true;
    setter->body = body;
    // The setter has to know the starting pose by the end of this frame, because the crate is
    // moved right after it.
    Frames(1);
    o->transform().SetLocalPosition({5, 0, 0});
    o->transform().SetLocalEulerAngles({40, 0, 10});
    body->SetVelocity({3, 1, 0});
    // The room is switched off, not the crate, so the reset must also work when a parent takes the
    // object out of the scene.
    room->SetActive(false);
    EXPECT_EQ(o->transform().LocalPosition(), glm::vec3(1, 2, 3));
    // The rotation is compared in radians and with a tolerance, since it passes through a
    // quaternion; the position is restored exactly.
    EXPECT_LT(glm::length(glm::eulerAngles(o->transform().LocalRotation()) -
                          glm::eulerAngles(glm::quat(glm::radians(glm::vec3(0, 30, 0))))),
              1e-4f);
    EXPECT_EQ(body->velocity(), glm::vec3(0));
}

TEST_F(DressingTest, AnObjectWithoutResetFlagsStaysWhereItWasLeft) {
    engine::GameObject* o = world->CreateObject("Crate");
    o->AddComponent<LevelObjSetter>();
    o->transform().SetLocalPosition({5, 0, 0});
    o->SetActive(false);
    EXPECT_EQ(o->transform().LocalPosition(), glm::vec3(5, 0, 0));
}

TEST_F(DressingTest, ANudgeStaysWithinItsBoundsAndRepeatsForTheSameLevel) {
    auto nudged = [&](int level) {
        LevelRandom::BeginLevel(level);
        engine::GameObject* o = world->CreateObject("Vase");
        o->transform().SetPosition({10, 1, 0});
        o->SetActive(false);
        auto* r = o->AddComponent<PosRandomizer>();
        // Both y bounds are 0, so the height must not change at all, while x may move by up to 0.5
        // and z by up to 0.2 either way.
        r->offsetFrom = {0.5f, 0, -0.2f};
        r->offsetTo = {-0.5f, 0, 0.2f};  // either bound may be the larger
        o->SetActive(true);
        return o->transform().Position() - glm::vec3(10, 1, 0);
    };
    for (int level = 0; level < 10; ++level) {
        const glm::vec3 d = nudged(level);
        EXPECT_LE(std::abs(d.x), 0.5f);
        EXPECT_EQ(d.y, 0.0f);
        EXPECT_LE(std::abs(d.z), 0.2f);
        // The second call makes a new vase but begins the same level again, so it draws the same
        // numbers and the offsets match exactly.
        EXPECT_EQ(nudged(level), d) << "level " << level;
    }
    // Guards against a nudge that ignores the level, which would pass all the checks above.
    EXPECT_NE(nudged(1), nudged(2));
}

}  // namespace
}  // namespace game::test
