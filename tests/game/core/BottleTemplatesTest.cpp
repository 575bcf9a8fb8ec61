// The player's bottle template and the test room: the bottle is wired as the bottle's logic
// expects, its model and shards follow the current skin, and the room's tops are one kick apart.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/window/Input.h"
#include "game/core/BottleModelBuilder.h"
#include "game/core/BottleSandbox.h"
#include "game/core/CoreTestSupport.h"
#include "game/core/ShatteredBottleController.h"
#include "game/data/PlayersSettings.h"

#include <algorithm>

using namespace engine;
using game::PlayerBottleManager;
using game::NSGameData::GameData;

namespace {

using BottleTemplatesTest = game::test::CoreWorld;

// Finds the first mesh renderer under the model root, or null when no root is set. The skin test
// first checks that just one model hangs there, since a leftover model could be found instead of
// the new one.
MeshRenderer* BodyOf(PlayerBottleManager& bottle) {
    return bottle.modelRoot ? bottle.modelRoot->GetComponentInChildren<MeshRenderer>(true) : nullptr;
}

// No frame runs in this test, so everything checked here, the shards included, has to be in place
// as soon as Instantiate returns.
TEST_F(BottleTemplatesTest, ThePlayerBottleIsWiredAsItsLogicExpects) {
    GameObject* o = world->Instantiate("bottles/PlayerBottle.json");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tag, "Player");
    EXPECT_EQ(o->layer(), Layers::DEFAULT);
    auto* body = o->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass(), 1.0f);
    EXPECT_FALSE(body->useGravity());
    EXPECT_EQ(body->collisionDetectionMode(), CollisionDetectionMode::Continuous);
    auto* box = o->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger());
    EXPECT_EQ(box->size(), glm::vec3(0.35f, 1.0f, 0.35f));

    auto* bottle = o->GetComponent<PlayerBottleManager>();
    ASSERT_NE(bottle, nullptr);
    EXPECT_EQ(bottle->body.Get(), body);
    EXPECT_EQ(bottle->box.Get(), box);
    EXPECT_EQ(bottle->collider.Get(), box);
    // The field holds a bit mask, not a layer index, hence the Bit call.
    EXPECT_EQ(bottle->groundLayer, int(Layers::Bit(Layers::GROUND)));
    ASSERT_TRUE(bottle->modelRoot);
    // Half of the 1.0 high box: the pivot is at mid-height, and the model's origin is 0.5 below
    // it, at the base. The same 0.5 comes back in standsOn further down.
    EXPECT_EQ(bottle->modelRoot->transform().LocalPosition(), glm::vec3(0, -0.5f, 0));
    ASSERT_TRUE(bottle->trail);
    EXPECT_EQ(bottle->trail->transform().Parent(), &o->transform());
    EXPECT_LT(bottle->trail->endColor.a, bottle->trail->startColor.a);

    Transform* finish = o->transform().Find("FinishTrigger");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->gameObject().tag, "PlayerFinish");
    auto* trigger = finish->gameObject().GetComponent<BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    EXPECT_NE(o->GetComponentInChildren<BlobShadow>(), nullptr);

    // The bottle made its shards from the template it names.
    GameObject* shards = bottle->ShatteredRoot();
    ASSERT_NE(shards, nullptr);
    EXPECT_NE(shards->GetComponent<game::ShatteredBottleController>(), nullptr);
}

TEST_F(BottleTemplatesTest, TheModelAndTheShardsFollowTheCurrentSkin) {
    GameObject* o = world->Instantiate("bottles/PlayerBottle.json");
    auto* bottle = o->GetComponent<PlayerBottleManager>();
    ASSERT_NE(bottle, nullptr);
    Frames(1);
    // Fetched once, before the loop, so a change of skin has to restyle these same shards; a new
    // set would leave this pointer behind.
    auto* shards = bottle->ShatteredRoot()->GetComponent<game::ShatteredBottleController>();
    for (game::EPlayerType skin : {game::EPlayerType::BottleDefault, game::EPlayerType::Bottle4}) {
        GameData::Instance().SetCurrentPlayer(skin);
        Frames(1);  // the old model goes at the end of the frame
        ASSERT_EQ(bottle->modelRoot->transform().ChildCount(), 1u);
        MeshRenderer* body = BodyOf(*bottle);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->gameObject().name, game::BottleModelBuilder::BODY_NAME);
        const game::PlayerData* data = game::PlayersSettings::Shared().GetPlayerData(skin);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(body->sharedMaterial->color(), data->model.bodyColor);
        // The shards look like the body, without the silhouette's line and band.
        for (const auto& shard : shards->shards) {
            const engine::Material& m = *shard->sharedMaterial;
            EXPECT_EQ(m.color(), body->sharedMaterial->color());
            EXPECT_EQ(m.blend, body->sharedMaterial->blend);
            EXPECT_EQ(m.mainTexture(), body->sharedMaterial->mainTexture());
            // HasColor counts as 0 or 1, so an edge passes when its colour is unset or fully
            // transparent. An alpha of 0.8 gives 0.8 * 1 and fails if the colour is set, but 0.8 *
            // 0 = 0 if it is not.
            for (const char* edge : {engine::Material::OUTLINE_COLOR, engine::Material::RIM_COLOR})
                EXPECT_EQ(m.GetColor(edge).a * float(m.HasColor(edge)), 0.0f) << edge;
        }
    }
}

// Measures the tops from their colliders, sorts them, then plays the room through with one kick
// per top. Each kick starts where the last one landed, so drift adds up along the row just as it
// does for a player.
TEST_F(BottleTemplatesTest, TheTestRoomsTopsAreOneKickApartFromTheFirstToTheLast) {
    world->LoadSceneAsync("test-room");
    Frames(2);
    ASSERT_NE(world->GetScene("test-room"), nullptr);
    ASSERT_NE(Camera::Main(), nullptr);
    ASSERT_NE(Light::Main(), nullptr);
    GameObject* floor = world->Find("Floor");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->layer(), Layers::GROUND);

    // The furniture's tops, left to right.
    struct Top {
        std::string name;
        float left, right, height;
    };
    std::vector<Top> tops;
    for (Transform* piece : world->Find("Furniture")->transform().Children()) {
        auto* c = piece->gameObject().GetComponent<BoxCollider>();
        ASSERT_NE(c, nullptr) << piece->gameObject().name;
        // Only the floor may be on GROUND: a bottle that comes down on that layer dies instead of
        // landing.
        EXPECT_EQ(piece->gameObject().layer(), Layers::DEFAULT);
        // Adds the collider's offset without turning or scaling it, so the edges hold for pieces
        // with no rotation and a scale of 1. A centre at x = 2 with a width of 1.6 gives 1.2 to
        // 2.8.
        const glm::vec3 centre = piece->Position() + c->center();
        tops.push_back({piece->gameObject().name, centre.x - c->size().x * 0.5f,
                        centre.x + c->size().x * 0.5f, centre.y + c->size().y * 0.5f});
    }
    // Children come in the scene's order, while the kicks below need tops[i] to be the next one to
    // the right of tops[i - 1].
    std::sort(tops.begin(), tops.end(), [](const Top& a, const Top& b) { return a.left < b.left; });
    ASSERT_GE(tops.size(), 5u);
    for (const Top& t : tops) {
        EXPECT_GE(t.height, 0.5f - 1e-4f) << t.name;
        EXPECT_LE(t.height, 2.5f + 1e-4f) << t.name;
        // The bottle's box is 0.35 wide, so a top of 0.9 leaves 0.55 to spare for landings that
        // are not exact.
        EXPECT_GE(t.right - t.left, 0.9f) << t.name;
    }

    auto* sandbox = world->FindObjectOfType<game::BottleSandbox>();
    ASSERT_NE(sandbox, nullptr);
    PlayerBottleManager* bottle = sandbox->bottle.Get();
    ASSERT_NE(bottle, nullptr);
    // Tests the bottle's middle against the edges and its base against the height. On a top 1.0
    // high, the pivot must be between 1.45 and 1.55.
    auto standsOn = [&](const Top& t) {
        const glm::vec3 p = bottle->transform().Position();
        return p.x > t.left && p.x < t.right && std::abs(p.y - 0.5f - t.height) < 0.05f;
    };
    ASSERT_TRUE(standsOn(tops[0])) << "the bottle starts on the first top";
    for (size_t i = 1; i < tops.size(); ++i) {
        SCOPED_TRACE(tops[i].name);
        bottle->Punch();
        Frames(90);  // a kick is over in about a second
        // Checked first because StillPlaying is also false for a dead bottle; only together do the
        // two checks mean that it landed.
        ASSERT_NE(bottle->CurrentState(), PlayerBottleManager::State::Died);
        EXPECT_FALSE(bottle->StillPlaying());
        EXPECT_TRUE(standsOn(tops[i]))
            << bottle->transform().Position().x << " " << bottle->transform().Position().y;
        const float tilt = bottle->FlipAngle();
        // The angle wraps at 360, so a lean of 5 degrees reads as 5 one way and 355 the other.
        EXPECT_TRUE(tilt < 10.0f || tilt > 350.0f) << tilt;
    }
}

TEST_F(BottleTemplatesTest, InTheTestRoomATapKicksAndABrokenBottleComesBackToItsStart) {
    world->LoadSceneAsync("test-room");
    Frames(2);
    auto* sandbox = world->FindObjectOfType<game::BottleSandbox>();
    ASSERT_NE(sandbox, nullptr);
    PlayerBottleManager* bottle = sandbox->bottle.Get();
    ASSERT_NE(bottle, nullptr);
    const glm::vec3 start = bottle->transform().Position();
    GameObject* rig = world->Find("CameraRig");
    ASSERT_NE(rig, nullptr);
    const float rigStart = rig->transform().Position().x;

    Input::Reset();
    Input::InjectTap({100, 100});
    Frames(1);
    // Moves the input on before more frames run: a tap read again in flight would be a second kick
    // and change the arc.
    Input::BeginFrame();
    EXPECT_TRUE(bottle->StillPlaying());
    Frames(20);
    EXPECT_GT(rig->transform().Position().x, rigStart) << "the camera goes along";

    // Knocked off the room: it breaks, and a moment later stands on its start again.
    bottle->body->SetPosition({start.x, -3.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(bottle->CurrentState(), PlayerBottleManager::State::Died);
    // The delay is in seconds, at 60 frames each: 1.5 would give 90 + 2 = 92 frames. The two extra
    // ones make up for the fraction that int cuts off.
    Frames(int(sandbox->respawnDelay * 60) + 2);
    EXPECT_NE(bottle->CurrentState(), PlayerBottleManager::State::Died);
    EXPECT_LT(glm::distance(bottle->transform().Position(), start), 1e-3f);
    // Compared exactly, unlike the bottle's place: the rig has to be set back to its start, and
    // one still gliding there would fail.
    EXPECT_EQ(rig->transform().Position().x, rigStart);
}

}  // namespace
