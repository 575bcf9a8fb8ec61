// One flight model: the free flight the room generator plans with (the bottle template's numbers,
// BottleFlight::FreeFlight less LANDING_SHORTFALL) puts a landing where the game's bottle, made
// from its template and flown by the physics, comes down; a retuned template moves both alike.

#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/BottleFlight.h"
#include "game/core/CoreTestSupport.h"
#include "game/core/PlayerBottleManager.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <iterator>

using namespace engine;
using game::PlayerBottleManager;
namespace flight = game::BottleFlight;

namespace {

class FlightModelTest : public game::test::CoreWorld {
protected:
    void Platform(const char* name, glm::vec3 center, glm::vec3 size, int layer = Layers::DEFAULT) {
        GameObject* o = world->CreateObject(name);
        o->SetLayer(layer);
        o->transform().SetPosition(center);
        o->AddComponent<BoxCollider>()->SetSize(size);
    }

    // Where the planned flight from base (x, y) comes down through `top` after a kick with a
    // second tap `secondTap` s later (0: none), as the generator finds it.
    static float PlannedLanding(const flight::Params& p, float x, float y, float top, float secondTap) {
        flight::FreeFlight f(p, {x, y});
        f.Kick();
        for (float t = 0; t < 5; t += 0.001f) {
            if (secondTap > 0 && f.kicks == 1 && t >= secondTap) f.Kick();
            f.Step(0.001f);
            if (f.velocity.y < 0 && f.position.y <= top) return f.position.x - flight::LANDING_SHORTFALL;
        }
        return f.position.x;
    }

    // Kicks the bottle of `bottleTemplate` from a top 2 high onto a wide top `rise` higher (or
    // lower) and returns (planned, flown) landing x. Each flight has a lane of its own at depth z.
    std::pair<float, float> Fly(const std::string& bottleTemplate, float rise, float secondTap, float z = 0) {
        const Template* t = world->Templates().Load(bottleTemplate);
        EXPECT_NE(t, nullptr);
        std::string error;
        const auto params = PlayerBottleManager::FlightOfTemplate(*t, error);
        EXPECT_TRUE(params) << error;
        if (!t || !params) return {0, 0};
        const float takeOff = 2.0f, top = takeOff + rise;
        const float planned = PlannedLanding(*params, 0, takeOff, top, secondTap);
        Platform("Floor", {0, -0.5f, z}, {80, 1, 4}, Layers::GROUND);
        Platform("TakeOff", {0, takeOff / 2, z}, {1.0f, takeOff, 2});
        Platform("Landing", {planned + 1.0f, top / 2, z}, {4.0f, top, 2});
        GameObject* o = world->Instantiate(*t);
        auto* bottle = o->GetComponent<PlayerBottleManager>();
        bottle->RespawnAtPos({0, takeOff, z});
        Frames(10);
        bottle->Punch();
        const int second = secondTap > 0 ? int(std::lround(secondTap * 60)) : -1;
        for (int i = 0; i < 180; ++i) {
            if (i == second) bottle->Punch();
            Frames(1);
        }
        EXPECT_FALSE(bottle->StillPlaying());
        EXPECT_NEAR(o->transform().Position().y, top + params->box.y / 2, 0.02f) << "not on the landing top";
        return {planned, o->transform().Position().x};
    }
};

TEST_F(FlightModelTest, ThePlannedLandingIsWhereTheBottleComesDown) {
    struct Case {
        float rise, secondTap;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {-1.5f, 0}, {2.5f, 0.4f}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto [planned, flown] =
            Fly("bottles/PlayerBottle.json", cases[i].rise, cases[i].secondTap, 10.0f * i);
        EXPECT_NEAR(flown, planned, 0.05f)
            << "rise " << cases[i].rise << ", second tap " << cases[i].secondTap;
    }
}

TEST_F(FlightModelTest, ARetunedTemplateMovesThePlanAndTheFlightAlike) {
    nlohmann::json bottle = nlohmann::json::parse(
        game::test::ReadWholeFile(std::string(HF_SOURCE_ASSETS_DIR) + "/bottles/PlayerBottle.json"));
    for (auto& c : bottle["components"])
        if (c["type"] == "PlayerBottleManager") {
            c["firstKickVector"] = {3.2, 12.5, 0};
            c["gravity"] = 30.0;
        }
    ASSERT_TRUE(world->Templates().AddFromJson("bottles/Retuned.json", bottle.dump()));
    const auto [planned, flown] = Fly("bottles/Retuned.json", 0, 0);
    // The free flight of (3.2, 12.5) under 30 covers 2 * 3.2 * 12.5 / 30 = 2.67 to the same height.
    EXPECT_NEAR(planned, 2.67f - flight::LANDING_SHORTFALL, 0.02f);
    EXPECT_NEAR(flown, planned, 0.05f);
}

}  // namespace
