// A decorative bottle hops in place every 2 s of game time, each hop a full flip ending upright,
// and it flies and lands by the player's rules: made from the player's bottle template with the
// idle component in place of the player's, its hop is the player's hop in place, step for step.

#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/BottleFlight.h"
#include "game/core/CoreTestSupport.h"
#include "game/core/IdleJumping.h"
#include "game/levels/LevelComponents.h"

#include <nlohmann/json.hpp>

#include <cmath>

using namespace engine;

namespace {

class IdleJumpingTest : public game::test::CoreWorld {
protected:
    void SetUp() override {
        CoreWorld::SetUp();
        game::RegisterLevelComponents();
        // The player's bottle with its flight numbers handed to an IdleJumping instead.
        nlohmann::json bottle = nlohmann::json::parse(
            game::test::ReadWholeFile(std::string(HF_SOURCE_ASSETS_DIR) + "/bottles/PlayerBottle.json"));
        for (auto& c : bottle["components"]) {
            if (c["type"] != "PlayerBottleManager") continue;
            nlohmann::json idle = {{"type", "IdleJumping"},
                                   {"body", "."},
                                   {"modelRoot", "Model"},
                                   {"collider", "."},
                                   {"box", "."}};
            for (const char* field : {"firstKickPower", "preVector", "torqPower", "flips",
                                      "overshootTimeKoeff", "gravity", "speedKoeff"})
                idle[field] = c[field];
            c = idle;
        }
        ASSERT_TRUE(world->Templates().AddFromJson("bottles/IdleBottle.json", bottle.dump()));
    }

    void Shelf(float z) {
        GameObject* shelf = world->CreateObject("Shelf");
        shelf->transform().SetPosition({0, -0.5f, z});
        shelf->AddComponent<BoxCollider>()->SetSize({4, 1, 2});
    }
};

TEST_F(IdleJumpingTest, HopsInPlaceEveryTwoSecondsAndComesDownUpright) {
    Shelf(0);
    GameObject* o = world->Instantiate("bottles/IdleBottle.json");
    ASSERT_NE(o, nullptr);
    o->transform().SetPosition({0, 0.5f, 0});
    auto* idle = o->GetComponent<game::IdleJumping>();
    ASSERT_NE(idle, nullptr);
    int hops = 0;
    bool wasFlying = false;
    for (int frame = 0; frame < 60 * 7; ++frame) {
        Frames(1);
        if (idle->StillPlaying() && !wasFlying) ++hops;
        wasFlying = idle->StillPlaying();
    }
    EXPECT_EQ(hops, 3);  // at 1 s, 3 s and 5 s
    EXPECT_FALSE(idle->StillPlaying());
    EXPECT_NEAR(o->transform().Position().x, 0.0f, 1e-3);
    const float a = game::BottleFlight::FlipAngle(idle->body->rotation());
    EXPECT_LT(std::min(a, 360.0f - a), 3.0f);
    EXPECT_EQ(idle->TotalLanded, 0);
}

TEST_F(IdleJumpingTest, ItsHopIsThePlayersHopInPlace) {
    Shelf(0);
    Shelf(5);
    GameObject* idleObject = world->Instantiate("bottles/IdleBottle.json");
    GameObject* playerObject = world->Instantiate("bottles/PlayerBottle.json");
    auto* idle = idleObject->GetComponent<game::IdleJumping>();
    auto* player = playerObject->GetComponent<game::PlayerBottleManager>();
    idleObject->transform().SetPosition({0, 0.5f, 0});
    player->RespawnAtPos({0, 0, 5});
    Frames(2);
    // Kicked in the same frame, before the idle bottle's own first hop at 1 s: the two flights
    // are one and the same, and both have landed before that hop.
    idle->StartPunch();
    player->StartPunch();
    int flying = 0;
    for (; flying < 60 && idle->StillPlaying(); ++flying) {
        const glm::vec3 p = playerObject->transform().Position() - glm::vec3(0, 0, 5);
        ASSERT_NEAR(idleObject->transform().Position().y, p.y, 1e-3f) << "frame " << flying;
        const float turn = game::BottleFlight::FlipAngle(idle->body->rotation()) - player->FlipAngle();
        ASSERT_NEAR(std::remainder(turn, 360.0f), 0.0f, 1e-2f) << "frame " << flying;
        ASSERT_TRUE(player->StillPlaying()) << "the player's bottle landed first, in frame " << flying;
        Frames(1);
    }
    EXPECT_FALSE(player->StillPlaying()) << "the idle bottle landed first";
    EXPECT_GT(flying, 45);  // a hop of 0.89 s
    Frames(3);
    for (float angle : {game::BottleFlight::FlipAngle(idle->body->rotation()), player->FlipAngle()})
        EXPECT_LT(std::abs(std::remainder(angle, 360.0f)), 3.0f);
}

}  // namespace
