/*
 * Lets a test build props piece by piece, step the clock and either leave contacts to the physics
 * or hand a made-up one straight to a prop's hook. SetUp resets the state shared by the process
 * and registers the component types before it creates the world and adds the physics and tween
 * modules. The fixture owns those modules and the world gets plain pointers, so TearDown removes
 * them, then destroys the world and only then the modules. The helpers pass game time only in
 * Frames and Seconds.
 */
#pragma once
// A world with the real physics and tweens and every prop component: props built in code, a
// bottle as its template makes it, frames of the virtual clock.

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderComponents.h"
#include "engine/tween/TweenModule.h"
#include "game/GameTestSupport.h"
#include "game/core/PlayerBottleManager.h"
#include "game/data/DataComponents.h"
#include "game/data/GameData.h"
#include "game/props/PropsComponents.h"

#include <gtest/gtest.h>

#include <memory>

namespace game::test {

class PropsWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Layers::Reset();
        engine::Log::SetConsoleOutput(false);
        engine::RegisterRenderComponents(engine::ComponentRegistry::Get());
        engine::RegisterPhysicsComponents(engine::ComponentRegistry::Get());
        RegisterDataComponents();
        RegisterCoreComponents();
        RegisterPropsComponents();
        prefs = engine::Prefs::Open(dir.Path());
        engine::Prefs::SetGlobal(prefs.get());
        NSGameData::GameData::ResetForTests();
        world = std::make_unique<engine::World>();
        physics = std::make_unique<engine::PhysicsWorld>();
        tweens = std::make_unique<engine::TweenModule>();
        world->AddModule(physics.get());
        world->AddModule(tweens.get());
        // Static, so a value left by an earlier test would otherwise carry over into this one.
        PlayerBottleManager::jumped = false;
    }
    void TearDown() override {
        world->RemoveModule(tweens.get());
        world->RemoveModule(physics.get());
        world.reset();
        tweens.reset();
        physics.reset();
        NSGameData::GameData::ResetForTests();
        // Cleared here because the prefs object itself is destroyed later, with the fixture.
        engine::Prefs::SetGlobal(nullptr);
        engine::Log::SetConsoleOutput(true);
        engine::Layers::Reset();
    }

public:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(engine::Time::VIRTUAL_FRAME_SECONDS);
    }
    /// Frames until `seconds` of game time have passed.
    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame; a plain cast could turn 23.9999 into 23. Less
        // than half a frame, or 0, runs no frame at all.
        Frames(static_cast<int>(seconds / engine::Time::VIRTUAL_FRAME_SECONDS + 0.5f));
    }

    // `at` is relative to the parent when there is one, as it is set after the parenting;
    // otherwise it is a place in the world. The world owns the object.
    engine::GameObject* Object(const char* name, glm::vec3 at = {}, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = world->CreateObject(name);
        if (parent) o->transform().SetParent(&parent->transform(), false);
        o->transform().SetLocalPosition(at);
        return o;
    }
    engine::BoxCollider* Box(engine::GameObject* o, glm::vec3 size, bool trigger = false,
                             glm::vec3 center = {}) {
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetCenter(center);
        box->SetTrigger(trigger);
        return box;
    }
    engine::Rigidbody* Kinematic(engine::GameObject* o) {
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->SetKinematic(true);
        return body;
    }

    /// The player's bottle as its template makes it, standing at `base`.
    PlayerBottleManager* Bottle(glm::vec3 base) {
        engine::GameObject* o = world->CreateObject("Bottle");
        o->tag = "Player";
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize({0.35f, 1.0f, 0.35f});
        box->SetFriction(0.2f);
        auto* bottle = o->AddComponent<PlayerBottleManager>();
        // The manager's references are set by hand and must be in place before RespawnAtPos puts
        // the bottle at `base`. `box` and `collider` are the same box.
        bottle->body = body;
        bottle->box = box;
        bottle->collider = box;
        bottle->RespawnAtPos(base);
        return bottle;
    }

    /// A contact of the object `other` (its tag decides) as a prop's hook receives it.
    static engine::Collision Touch(engine::GameObject* other) {
        // Only gameObject is filled in; a hook that reads the collider or the rigidbody needs a
        // fuller contact than this.
        engine::Collision c;
        c.gameObject = other;
        return c;
    }

protected:
    // The folder is declared first and so destroyed last, after the prefs opened in it.
    ScratchDir dir;
    std::unique_ptr<engine::Prefs> prefs;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::TweenModule> tweens;
    std::unique_ptr<engine::World> world;
};

}  // namespace game::test
