// The game scene as shipped: its first frame builds the first level and puts the bottle at its
// start; the starting tap plays, and a level played to its end through the finish boxes is won.

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderComponents.h"
#include "game/GameSetup.h"
#include "game/GameTestSupport.h"
#include "game/core/BottleVisuals.h"
#include "game/core/Finisher.h"
#include "game/core/GameController.h"
#include "game/core/PlayerBottleManager.h"
#include "game/core/StateGameManager.h"
#include "game/data/GameData.h"
#include "game/levels/LevelComponents.h"
#include "game/levels/LevelDef.h"
#include "game/levels/LevelsControl.h"

#include <gtest/gtest.h>

namespace {

// Runs the shipped scene from load to win in one test. Shared state is prepared first (component
// registry, layers, a scratch prefs folder, game data), then an inner block owns the world and its
// physics. A single frame is enough to build the rooms and place the bottle, after which the test
// starts play and feeds the finish boxes directly instead of flying the bottle there.
constexpr const char* SCENE = "scenes/MainScene.json";

TEST(RealSceneTest, FirstLevelBuildsAndIsWonAtItsFinishBoxes) {
    // Registration goes into process-wide registries, so the flag keeps it to one pass even when
    // the test is repeated in the same process.
    static bool registered = false;
    if (!registered) {
        engine::RegisterPhysicsComponents(engine::ComponentRegistry::Get());
        engine::RegisterRenderComponents(engine::ComponentRegistry::Get());
        game::RegisterGameComponents();
        game::RegisterCoreComponents();
        game::RegisterBottleVisualComponents();
        game::RegisterLevelComponents();
        registered = true;
    }
    engine::TemplateLibrary library;
    ASSERT_TRUE(library.Resolve(SCENE)) << "the game scene " << SCENE << " is missing";
    engine::Layers::Reset();
    game::test::ScratchDir dir;
    auto prefs = engine::Prefs::Open(dir.Path());
    engine::Prefs::SetGlobal(prefs.get());
    game::NSGameData::GameData::ResetForTests();
    // A failed ASSERT returns early, so cleanup sits in a destructor. Declared after prefs, it
    // runs before prefs is destroyed, and the global pointer never outlives its object. The
    // world's block has already closed by then.
    struct Restore {
        ~Restore() {
            game::NSGameData::GameData::ResetForTests();
            engine::Prefs::SetGlobal(nullptr);
            engine::Log::SetEnabled(true);
        }
    } restore;
    {
        engine::World world(&library);
        engine::PhysicsWorld physics;
        world.AddModule(&physics);
        // Locals die in reverse order, physics before world. Being declared last, this guard
        // detaches the module while both still exist.
        struct Detach {
            engine::World& world;
            engine::PhysicsWorld& physics;
            ~Detach() { world.RemoveModule(&physics); }
        } detach{world, physics};
        // Loaded explicitly before instantiating so that a failure can report the first load
        // error.
        auto loaded = library.LoadFile(SCENE);
        ASSERT_TRUE(loaded.Ok()) << "the game scene " << SCENE << " does not load: "
                                 << (loaded.errors.empty() ? "" : loaded.errors.front());
        world.Instantiate(SCENE);
        engine::Log::SetEnabled(true);  // the in-room controller switched it off; show content errors
        world.Frame(engine::Time::VIRTUAL_FRAME_SECONDS);

        auto* levels = game::LevelsControl::Instance();
        auto* bottle = game::PlayerBottleManager::Instance();
        auto* session = game::StateGameManager::Instance();
        ASSERT_TRUE(levels && bottle && session);
        ASSERT_GE(levels->Rooms.size(), 3u);
        EXPECT_EQ(levels->CurrentSceneType, game::LevelsControl::SceneType::Regular);
        EXPECT_NEAR(bottle->transform().Position().x, levels->LastCheckpoint.x, 1e-4f);
        // Only the x position must match the checkpoint; in height the bottle just has to start
        // above it.
        EXPECT_GT(bottle->transform().Position().y, levels->LastCheckpoint.y);

        session->BackDropClick();
        EXPECT_EQ(session->CurrentState(), game::StateGameManager::State::GamePlay);
        // A tagged trigger plays the part of the arriving bottle, and no further frame is run.
        engine::GameObject* finish = world.CreateObject("Finish");
        finish->tag = "PlayerFinish";
        auto* trigger = finish->AddComponent<engine::BoxCollider>();
        trigger->SetTrigger(true);
        auto boxes = levels->Rooms.back()->gameObject().GetComponentsInChildren<game::Finisher>();
        ASSERT_EQ(boxes.size(), 3u);
        for (auto* box : boxes) box->OnTriggerEnter(*trigger);
        EXPECT_TRUE(game::GameController::Instance()->IsWon());
        // The exact value matters: three boxes were entered, yet progress must stand at one level.
        EXPECT_EQ(game::NSGameData::GameData::Instance().ProgressLvl(), 1);
    }
}

}  // namespace
