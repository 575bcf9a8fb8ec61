// The standard camera's framing of the first level as shipped, on the screens players have: the
// bottle keeps its size on screens taller than 9:16, the next top ahead is in view and the one
// after it at least begins to be, and little of the frame is floor below the furniture.

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Screen.h"
#include "game/GameSetup.h"
#include "game/GameTestSupport.h"
#include "game/core/BottleVisuals.h"
#include "game/core/CamMode.h"
#include "game/core/PlayerBottleManager.h"
#include "game/data/GameData.h"
#include "game/data/RoomType.h"
#include "game/levels/LevelComponents.h"
#include "game/levels/LevelDef.h"
#include "game/levels/LevelsControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* SCENE = "scenes/MainScene.json";

struct Framing {
    float bottleShare = 0;  // the bottle's height on screen over the screen's height
    float floorShare = 0;   // the frame below the bottle's feet, over the screen's height
    float nextTopLeft = 0;  // screen x of the next top's ends, over the screen's width
    float nextTopRight = 0;
    float secondTopLeft = 0;  // screen x of the near end of the top after it
    float bottleX = 0;        // screen x of the bottle's middle, over the screen's width
};

// The tops ahead of the bottle along the route (z = 0): stretches of x where a ray from above
// finds a surface facing up between the floor and a step up the bottle can make.
std::vector<std::pair<float, float>> TopsAhead(engine::PhysicsWorld& physics, const glm::vec3& bottle) {
    std::vector<std::pair<float, float>> tops;
    constexpr float STEP = 0.05f;
    bool onTop = false;
    float lastY = 0.0f;
    for (float x = bottle.x + 0.3f; x < bottle.x + 8.0f; x += STEP) {
        engine::RaycastHit hit;
        const bool top = physics.Raycast({x, bottle.y + 1.5f, 0.0f}, {0, -1, 0}, hit, 10.0f) &&
                         hit.point.y > 0.3f && hit.normal.y > 0.26f;
        // Furniture side by side at different heights makes two tops.
        if (top && (!onTop || std::abs(hit.point.y - lastY) > 0.05f)) tops.push_back({x, x});
        if (top) tops.back().second = x;
        onTop = top;
        lastY = hit.point.y;
    }
    // The bottle's own top reaches past where the search starts.
    if (!tops.empty() && tops.front().first <= bottle.x + 0.3f + STEP) tops.erase(tops.begin());
    return tops;
}

// Builds the game scene's first level on a screen of that size and hands the camera, the bottle
// and the physics to look.
template <typename Look>
void WithFirstLevel(int width, int height, Look&& look) {
    engine::Screen::SetDrawableSize(width, height);
    engine::TemplateLibrary library;
    engine::Layers::Reset();
    game::test::ScratchDir dir;
    auto prefs = engine::Prefs::Open(dir.Path());
    engine::Prefs::SetGlobal(prefs.get());
    game::NSGameData::GameData::ResetForTests();
    {
        engine::World world(&library);
        engine::PhysicsWorld physics;
        world.AddModule(&physics);
        world.Instantiate(SCENE);
        for (int i = 0; i < 3; ++i) world.Frame(engine::Time::VIRTUAL_FRAME_SECONDS);
        const engine::Camera* camera = game::CamMode::ActiveCamera();
        auto* bottle = game::PlayerBottleManager::Instance();
        EXPECT_TRUE(camera && bottle);
        if (camera && bottle) look(*camera, *bottle, physics);
        world.RemoveModule(&physics);
    }
    game::NSGameData::GameData::ResetForTests();
    engine::Prefs::SetGlobal(nullptr);
    engine::Log::SetEnabled(true);
}

void RegisterOnce() {
    static bool registered = false;
    if (registered) return;
    engine::RegisterPhysicsComponents(engine::ComponentRegistry::Get());
    engine::RegisterRenderComponents(engine::ComponentRegistry::Get());
    game::RegisterGameComponents();
    game::RegisterCoreComponents();
    game::RegisterBottleVisualComponents();
    game::RegisterLevelComponents();
    registered = true;
}

Framing FrameFirstLevel(int width, int height) {
    Framing f;
    WithFirstLevel(
        width, height,
        [&](const engine::Camera& camera, game::PlayerBottleManager& bottle, engine::PhysicsWorld& physics) {
            engine::Bounds model;
            for (auto* r : bottle.gameObject().GetComponentsInChildren<engine::MeshRenderer>())
                model.Encapsulate(r->WorldBounds());
            const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
            auto screenY = [&](glm::vec3 p) { return camera.WorldToScreenPoint(p).y; };
            auto screenX = [&](float x, float y) { return camera.WorldToScreenPoint({x, y, 0.0f}).x / w; };
            const glm::vec3 c = model.Center();
            f.bottleShare = (screenY({c.x, model.min.y, c.z}) - screenY({c.x, model.max.y, c.z})) / h;
            f.floorShare = 1.0f - screenY({c.x, model.min.y, 0.0f}) / h;
            f.bottleX = screenX(c.x, c.y);
            const auto tops = TopsAhead(physics, bottle.transform().Position());
            if (tops.size() >= 2) {
                const float y = model.min.y;
                f.nextTopLeft = screenX(tops[0].first, y);
                f.nextTopRight = screenX(tops[0].second, y);
                f.secondTopLeft = screenX(tops[1].first, y);
            }
        });
    return f;
}

TEST(CameraFramingTest, TheBottleKeepsItsSizeAndTheRouteAheadStaysInView) {
    RegisterOnce();
    // The reference screen first: taller screens are held to what it shows.
    const struct { int width, height; } screens[] = {{1080, 1920}, {1080, 2340}, {540, 1170}, {1080, 2400}};
    float referenceShare = 0.0f;
    for (const auto& s : screens) {
        const Framing f = FrameFirstLevel(s.width, s.height);
        const std::string screen = std::to_string(s.width) + "x" + std::to_string(s.height);
        std::printf(
            "%s: bottle %.3f of the height at %.3f of the width, floor below it %.3f, next top "
            "%.3f..%.3f, the one after from %.3f of the width\n",
            screen.c_str(), f.bottleShare, f.bottleX, f.floorShare, f.nextTopLeft, f.nextTopRight,
            f.secondTopLeft);
        if (referenceShare == 0.0f) referenceShare = f.bottleShare;
        // The default bottle's drawn height (0.94 units): a tenth of the reference screen. A taller
        // screen is narrower for the same height, so its view widens a little (up to the camera's
        // widest) to keep the top after the next one in sight; the bottle then loses at most a tenth.
        EXPECT_GE(f.bottleShare, s.height == 1920 ? 0.10f : 0.09f) << screen;
        EXPECT_GE(f.bottleShare, referenceShare * 0.9f)
            << screen << ": a taller screen, a much smaller bottle";
        EXPECT_LE(f.floorShare, 0.20f) << screen;
        // Room behind the bottle for a tilted bottle and the start of its flight.
        EXPECT_GE(f.bottleX, 0.11f) << screen << ": the bottle at the left edge";
        EXPECT_GT(f.nextTopLeft, 0.0f) << screen;
        EXPECT_LT(f.nextTopRight, 1.0f) << screen << ": the next top in full";
        EXPECT_LT(f.secondTopLeft, 0.99f) << screen << ": the top after it begins";
    }
    engine::Screen::SetDrawableSize(engine::Screen::REFERENCE_WIDTH, engine::Screen::REFERENCE_HEIGHT);
}

TEST(CameraFramingTest, TheFloorInFrontIsDressedForEachRoomAndCoversNoTop) {
    RegisterOnce();
    for (const auto& screen : {std::pair{1080, 1920}, std::pair{1080, 2340}}) {
        const int width = screen.first, height = screen.second;  // plain names: lambdas capture them
        WithFirstLevel(
            width, height,
            [&](const engine::Camera& camera, game::PlayerBottleManager&, engine::PhysicsWorld&) {
                const auto* levels = game::LevelsControl::Instance();
                ASSERT_NE(levels, nullptr);
                int dressed = 0;
                for (const auto& ref : levels->Rooms) {
                    const game::LevelDef* room = ref.Get();
                    const engine::Transform* front = room ? room->transform().Find("Foreground") : nullptr;
                    if (!front) continue;
                    ++dressed;
                    // One design of the room's own type shows.
                    std::vector<std::string> shown;
                    for (size_t i = 0; i < front->ChildCount(); ++i)
                        if (front->GetChild(i)->gameObject().activeSelf())
                            shown.push_back(front->GetChild(i)->gameObject().name);
                    ASSERT_EQ(shown.size(), 1u) << room->gameObject().name;
                    EXPECT_EQ(shown[0].rfind(std::string(game::ROOM_TYPES.Name(room->roomType)) + "_", 0), 0u)
                        << shown[0];
                    EXPECT_TRUE(front->gameObject().GetComponentsInChildren<engine::Collider>(true).empty())
                        << room->gameObject().name << ": the dressing in front must not change the routes";
                    // Seen from the camera, each thing lies below where the lowest top (0.5 high) meets
                    // the plane of flight, so it covers no top and no bottle standing on one.
                    for (auto* r : front->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
                        const engine::Bounds b = r->WorldBounds();
                        const float topOnScreen =
                            camera.WorldToScreenPoint({b.Center().x, b.max.y, b.min.z}).y;
                        const float lowestTop = camera.WorldToScreenPoint({b.Center().x, 0.5f, 0.0f}).y;
                        EXPECT_GT(topOnScreen, lowestTop)
                            << width << "x" << height << " " << room->gameObject().name << "/"
                            << r->gameObject().name;
                    }
                }
                EXPECT_GE(dressed, 1) << "the first level's room";
            });
    }
    engine::Screen::SetDrawableSize(engine::Screen::REFERENCE_WIDTH, engine::Screen::REFERENCE_HEIGHT);
}

}  // namespace
