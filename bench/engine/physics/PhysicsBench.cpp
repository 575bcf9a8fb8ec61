// One physics step of a level-like scene: about 150 static boxes, 20 loose bodies and the bottle.
// Each case runs twice: through the engine's PhysicsWorld (pose sync, commands, contact diffing
// and hooks included) and on bare Bullet holding the same scene with nothing around it, set up
// the way the engine sets Bullet up (static objects asleep, only moving boxes updated), so that
// the difference is the engine's own work.
//   Resting: everything has come to rest and sleeps, the bottle stands.
//   Hopping: the bottle hops and flips all the time (kick, own gravity, rotation drive), the rest
//            sleeps.
// Instructions, steadier than times on a busy machine: only the timed steps are instrumented, so
//   valgrind --tool=callgrind --instr-atstart=no bench_physics --benchmark_filter=BM_EngineStep_Hopping
// counts those alone (divide by the calls of PhysicsWorld::Step, or of stepSimulation for bare).

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <glm/gtc/quaternion.hpp>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

using namespace engine;

namespace {

constexpr float DT = 0.02f;
constexpr int SETTLE_STEPS = 600;
constexpr int HOP_PERIOD = 50;  // steps between kicks: a flight lasts about 45

struct BoxDesc {
    glm::vec3 center, size;
    bool sphere = false;
};

struct LevelDesc {
    std::vector<BoxDesc> statics;
    std::vector<BoxDesc> loose;
    glm::vec3 bottle{1.0f, 0.5f, 1.4f};
};

/// Ten rooms in a row: floor, back wall, a side wall, and furniture boxes of every size against
/// the back; loose crates and balls lie on the floors in front, where the bottle hops.
LevelDesc MakeLevel() {
    std::mt19937 rng(20240611u);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    LevelDesc level;
    for (int room = 0; room < 10; ++room) {
        const float x0 = float(room) * 8.0f;
        level.statics.push_back({{x0 + 4.0f, -0.5f, 0.0f}, {8.0f, 1.0f, 4.0f}});
        level.statics.push_back({{x0 + 4.0f, 2.5f, -2.1f}, {8.0f, 5.0f, 0.2f}});
        level.statics.push_back({{x0, 2.5f, 0.0f}, {0.2f, 5.0f, 4.0f}});
        for (int i = 0; i < 12; ++i) {
            const glm::vec3 size(uniform(0.3f, 2.0f), uniform(0.05f, 1.2f), uniform(0.5f, 1.0f));
            level.statics.push_back(
                {{x0 + uniform(0.5f, 7.5f), uniform(0.0f, 3.0f), uniform(-1.2f, 0.2f)}, size});
        }
        for (int i = 0; i < 2; ++i) {
            const bool sphere = i == 1;
            level.loose.push_back({{x0 + 2.0f + 4.0f * float(i), 0.3f, 1.4f}, glm::vec3(0.4f), sphere});
        }
    }
    return level;
}

// ---- Through the engine ----

class EngineScene {
public:
    explicit EngineScene(const LevelDesc& level) {
        Layers::Reset();
        world = std::make_unique<World>();
        physics = std::make_unique<PhysicsWorld>();
        for (const BoxDesc& d : level.statics) {
            GameObject* o = world->CreateObject("Static");
            o->transform().SetPosition(d.center);
            o->AddComponent<BoxCollider>()->SetSize(d.size);
        }
        for (const BoxDesc& d : level.loose) {
            GameObject* o = world->CreateObject("Loose");
            o->transform().SetPosition(d.center);
            if (d.sphere)
                o->AddComponent<SphereCollider>()->SetRadius(d.size.x * 0.5f);
            else
                o->AddComponent<BoxCollider>()->SetSize(d.size);
            o->AddComponent<Rigidbody>();
        }
        GameObject* b = world->CreateObject("Bottle");
        b->transform().SetPosition(level.bottle);
        b->AddComponent<BoxCollider>()->SetSize({0.35f, 1.0f, 0.35f});
        bottle = b->AddComponent<Rigidbody>();
        bottle->SetUseGravity(false);
        bottle->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        physics->Rebuild();
    }
    ~EngineScene() {
        world.reset();
        physics.reset();
    }

    void Step(bool hop) {
        if (hop) {
            const int phase = step % HOP_PERIOD;
            if (phase == 0) bottle->SetVelocity({0.0f, 11.138f, 0.0f});
            bottle->AddForce({0.0f, -25.082f, 0.0f}, ForceMode::Acceleration);
            if (phase < 36)
                bottle->MoveRotation(
                    glm::angleAxis(glm::radians(-10.0f * float(phase + 1)), glm::vec3(0, 0, 1)));
        }
        physics->Step(DT);
        ++step;
    }

    int AwakeCount() const {
        int n = 0;
        for (auto& o : world->Objects())
            if (auto* b = o->GetComponent<Rigidbody>(); b && !b->IsSleeping()) ++n;
        return n;
    }

    std::unique_ptr<World> world;
    std::unique_ptr<PhysicsWorld> physics;
    Rigidbody* bottle = nullptr;
    int step = 0;
};

// ---- Bare Bullet ----

class BareScene {
public:
    explicit BareScene(const LevelDesc& level) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        for (const BoxDesc& d : level.statics) {
            auto& shape = shapes.emplace_back(
                std::make_unique<btBoxShape>(btVector3(d.size.x, d.size.y, d.size.z) * 0.5f));
            auto& o = objects.emplace_back(std::make_unique<btCollisionObject>());
            o->setCollisionShape(shape.get());
            o->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(d.center.x, d.center.y, d.center.z)));
            world.addCollisionObject(o.get());
            o->forceActivationState(ISLAND_SLEEPING);
        }
        for (const BoxDesc& d : level.loose) {
            std::unique_ptr<btCollisionShape> shape;
            if (d.sphere)
                shape = std::make_unique<btSphereShape>(d.size.x * 0.5f);
            else
                shape = std::make_unique<btBoxShape>(btVector3(d.size.x, d.size.y, d.size.z) * 0.5f);
            AddBody(std::move(shape), d.center, 1.0f);
        }
        bottle =
            AddBody(std::make_unique<btBoxShape>(btVector3(0.175f, 0.5f, 0.175f)), level.bottle, 1.0f, true);
        bottle->setCcdMotionThreshold(0.0875f);
        bottle->setCcdSweptSphereRadius(0.15f);
    }
    ~BareScene() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }

    void Step(bool hop) {
        if (hop) {
            const int phase = step % HOP_PERIOD;
            if (phase == 0) bottle->setLinearVelocity(btVector3(0, 11.138f, 0));
            bottle->applyCentralForce(btVector3(0, -25.082f, 0));
            bottle->setAngularVelocity(phase < 36 ? btVector3(0, 0, -0.17453292f / DT) : btVector3(0, 0, 0));
            bottle->activate(true);
        }
        world.stepSimulation(DT, 0, DT);
        ++step;
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btRigidBody* bottle = nullptr;
    int step = 0;

    int AwakeCount() const {
        int n = 0;
        for (auto& b : bodies) n += b->isActive() ? 1 : 0;
        return n;
    }

private:
    btRigidBody* AddBody(std::unique_ptr<btCollisionShape> shape, const glm::vec3& at, float mass,
                         bool ownGravity = false) {
        btVector3 inertia;
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_linearSleepingThreshold = 0.15f;
        info.m_angularSleepingThreshold = 0.15f;
        info.m_friction = 0.6f;
        info.m_angularDamping = 0.001f;
        auto& body = bodies.emplace_back(std::make_unique<btRigidBody>(info));
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        if (ownGravity) {
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
        }
        world.addRigidBody(body.get());
        shapes.push_back(std::move(shape));
        return body.get();
    }
};

template <typename Scene>
void RunStep(benchmark::State& state, bool hop) {
    static const LevelDesc level = MakeLevel();
    Scene scene(level);
    for (int i = 0; i < SETTLE_STEPS; ++i) scene.Step(false);
    for (int i = 0; i < HOP_PERIOD * 2; ++i) scene.Step(hop);
    CALLGRIND_START_INSTRUMENTATION;
    for (auto _ : state) scene.Step(hop);
    CALLGRIND_STOP_INSTRUMENTATION;
    state.counters["awake"] = double(scene.AwakeCount());
}

void BM_EngineStep_Resting(benchmark::State& state) {
    RunStep<EngineScene>(state, false);
}
void BM_BareBulletStep_Resting(benchmark::State& state) {
    RunStep<BareScene>(state, false);
}
void BM_EngineStep_Hopping(benchmark::State& state) {
    RunStep<EngineScene>(state, true);
}
void BM_BareBulletStep_Hopping(benchmark::State& state) {
    RunStep<BareScene>(state, true);
}

// Both scenes in one loop, each step timed on its own, so the ratio compares like with like
// (same machine load, same cache state) and is printed as a counter.
void RunRatio(benchmark::State& state, bool hop) {
    using Clock = std::chrono::steady_clock;
    static const LevelDesc level = MakeLevel();
    EngineScene engineScene(level);
    BareScene bareScene(level);
    for (int i = 0; i < SETTLE_STEPS; ++i) {
        engineScene.Step(false);
        bareScene.Step(false);
    }
    for (int i = 0; i < HOP_PERIOD * 2; ++i) {
        engineScene.Step(hop);
        bareScene.Step(hop);
    }
    Clock::duration engineTime{}, bareTime{};
    for (auto _ : state) {
        const Clock::time_point a = Clock::now();
        engineScene.Step(hop);
        const Clock::time_point b = Clock::now();
        bareScene.Step(hop);
        bareTime += Clock::now() - b;
        engineTime += b - a;
    }
    const double engineUs = std::chrono::duration<double, std::micro>(engineTime).count();
    const double bareUs = std::chrono::duration<double, std::micro>(bareTime).count();
    const double n = double(state.iterations());
    state.counters["engine_us"] = engineUs / n;
    state.counters["bare_us"] = bareUs / n;
    state.counters["engine_over_bare"] = bareUs > 0.0 ? engineUs / bareUs : 0.0;
}

void BM_EngineOverBare_Resting(benchmark::State& state) {
    RunRatio(state, false);
}
void BM_EngineOverBare_Hopping(benchmark::State& state) {
    RunRatio(state, true);
}

BENCHMARK(BM_EngineOverBare_Resting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineOverBare_Hopping)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStep_Resting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletStep_Resting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStep_Hopping)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletStep_Hopping)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
