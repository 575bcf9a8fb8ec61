/*
 * Gives each core test a fresh world with physics, preferences in a scratch directory and reset
 * game data. SetUp changes process-wide state, such as the layers, the global prefs and the
 * console log, and TearDown clears or restores what would reach into the next test. A fixture that
 * overrides SetUp must call this one first, since world and the registered components come from
 * it.
 */
#pragma once
// A world with the real physics and every component type the bottle's templates use.

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/RenderComponents.h"
#include "game/GameTestSupport.h"
#include "game/core/BottleVisuals.h"
#include "game/core/PlayerBottleManager.h"
#include "game/data/DataComponents.h"
#include "game/data/GameData.h"

#include <gtest/gtest.h>

#include <memory>

namespace game::test {

class CoreWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Layers::Reset();
        engine::Log::SetConsoleOutput(false);
        engine::RegisterRenderComponents(engine::ComponentRegistry::Get());
        engine::RegisterPhysicsComponents(engine::ComponentRegistry::Get());
        RegisterDataComponents();
        RegisterCoreComponents();
        RegisterBottleVisualComponents();
        prefs = engine::Prefs::Open(dir.Path());
        engine::Prefs::SetGlobal(prefs.get());
        NSGameData::GameData::ResetForTests();
        world = std::make_unique<engine::World>();
        physics = std::make_unique<engine::PhysicsWorld>();
        world->AddModule(physics.get());
    }
    void TearDown() override {
        // The world was given a raw pointer to physics, so the module is detached and the world
        // destroyed before physics is freed.
        world->RemoveModule(physics.get());
        world.reset();
        physics.reset();
        engine::BlobShadow::SetSurfaceQuery({});
        NSGameData::GameData::ResetForTests();
        // The global is a raw pointer to prefs, which dies with the fixture; clearing it keeps it
        // from dangling.
        engine::Prefs::SetGlobal(nullptr);
        engine::Log::SetConsoleOutput(true);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(engine::Time::VIRTUAL_FRAME_SECONDS);
    }

    // Declared first so that it is destroyed last, after the prefs opened on its path.
    ScratchDir dir;
    std::unique_ptr<engine::Prefs> prefs;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::World> world;
};

}  // namespace game::test
