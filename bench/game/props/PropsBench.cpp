// One frame of a room full of moving props: the shipped prop templates that move by themselves or
// when the bottle arrives (sliders along X and Y, the vacuum cleaner, rides, the tilting plank, the
// drill, the treadmill, the exercise bike, the flickering television, doors and drawers, the
// toaster), three rows of them set going, and the bottle hopping through. Reported per physics
// step (0.02 s): the props' own updates, tweens and routines, the physics step with the contact
// hooks. The goal is well under 50 µs per step.

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderComponents.h"
#include "engine/tween/TweenModule.h"
#include "game/core/PlayerBottleManager.h"
#include "game/data/DataComponents.h"
#include "game/data/GameData.h"
#include "game/props/PropsComponents.h"
#include "support/ScratchDir.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> PROPS = {
    "props/common/SliderX.json",
    "props/common/SliderY.json",
    "props/living/VacuumCleaner.json",
    "props/kids/Skateboard.json",
    "props/kids/TiltingPlank.json",
    "props/garage/DrillPress.json",
    "props/gym/Treadmill.json",
    "props/gym/ExerciseBike.json",
    "props/living/FlickerTv.json",
    "props/bathroom/ShowerCabin.json",
    "props/bathroom/ChestOfDrawers.json",
    "props/garage/GarageCabinet.json",
    "props/kitchen/ToasterCounter.json",
    "props/kitchen/SlidingShelf.json",
    "props/garage/Bike.json",
};

class PropsRoom {
public:
    PropsRoom() : _world(&_templates) {
        engine::Log::SetConsoleOutput(false);
        engine::RegisterRenderComponents(engine::ComponentRegistry::Get());
        engine::RegisterPhysicsComponents(engine::ComponentRegistry::Get());
        game::RegisterDataComponents();
        game::RegisterCoreComponents();
        game::RegisterPropsComponents();
        _prefs = engine::Prefs::Open(_dir.Path());
        engine::Prefs::SetGlobal(_prefs.get());
        game::NSGameData::GameData::ResetForTests();
        _world.AddModule(&_physics);
        _world.AddModule(&_tweens);
        engine::GameObject* floor = _world.CreateObject("Floor");
        floor->transform().SetPosition({20, -0.1f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({60, 0.2f, 10});
        float x = 0;
        for (int row = 0; row < 3; ++row)
            for (const std::string& path : PROPS) {
                engine::GameObject* prop = _world.Instantiate(path);
                if (prop) {
                    prop->transform().SetPosition({x, 0, float(row) * 3.0f});
                    _props.push_back(prop);
                }
                x += 2.6f;
            }
        engine::GameObject* o = _world.CreateObject("Bottle");
        o->tag = "Player";
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize({0.35f, 1.0f, 0.35f});
        _bottle = o->AddComponent<game::PlayerBottleManager>();
        _bottle->body = body;
        _bottle->box = box;
        _bottle->collider = box;
        _bottle->RespawnAtPos({0, 1.5f, 0});
        // Set every prop going: the sliders run by themselves, the others start when touched.
        for (int i = 0; i < 120; ++i) Step();
        for (engine::Component* c : Touchable()) c->OnTriggerEnter(*box);
    }
    ~PropsRoom() {
        _world.RemoveModule(&_tweens);
        _world.RemoveModule(&_physics);
        engine::Prefs::SetGlobal(nullptr);
    }

    int PropCount() const { return static_cast<int>(_props.size()); }

    /// One frame of 0.02 s: exactly one physics step with everything around it.
    void Step() {
        _world.Frame(0.02);
        if (++_steps % 60 == 0) _bottle->Punch();
    }

private:
    std::vector<engine::Component*> Touchable() {
        std::vector<engine::Component*> out;
        for (engine::GameObject* root : _props)
            for (engine::Component* c : root->GetComponentsInChildren<engine::Component>()) out.push_back(c);
        return out;
    }

    engine::TemplateLibrary _templates;
    engine::World _world;
    engine::PhysicsWorld _physics;
    engine::TweenModule _tweens;
    support::ScratchDir _dir;
    std::unique_ptr<engine::Prefs> _prefs;
    game::PlayerBottleManager* _bottle = nullptr;
    std::vector<engine::GameObject*> _props;
    int _steps = 0;
};

void BM_RoomFullOfMovingProps(benchmark::State& state) {
    PropsRoom room;
    for (auto _ : state) room.Step();
    state.SetLabel("us per 0.02 s step");
    state.counters["props"] = room.PropCount();
}
BENCHMARK(BM_RoomFullOfMovingProps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
