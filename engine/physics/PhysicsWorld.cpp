/*
 * Forwards steps, queries and World notifications to one bullet::Scene, which holds the
 * simulation. The constructor publishes the world through a file-level pointer, which
 * Rigidbody::OnEnable reads to find the scene, and then registers the components that are already
 * active. Overlap queries build a temporary Bullet shape here and pass it on with a transform.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/drivers/BulletMath.h"
#include "engine/physics/drivers/Scene.h"

#include <cassert>

namespace engine {
namespace {
PhysicsWorld* gInstance = nullptr;
}

// The scene is built in the initialiser list, before gInstance is set, so whoever finds this world
// through Instance() also finds a scene to register with.
PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : _scene(std::make_unique<bullet::Scene>(settings)) {
    assert(!gInstance && "only one PhysicsWorld may be live");
    if (!gInstance) gInstance = this;
    // Bodies and colliders that were enabled before the physics existed join now.
    if (World* world = World::Instance()) {
        for (auto& object : world->Objects()) {
            for (auto& c : object->Components()) {
                // Components skipped here are not lost: a Rigidbody enabled later registers itself
                // in OnEnable.
                if (!c->IsActiveAndEnabled()) continue;
                if (auto* rb = dynamic_cast<Rigidbody*>(c.get()))
                    _scene->Register(*rb);
                else if (auto* col = dynamic_cast<Collider*>(c.get()))
                    _scene->Register(*col);
            }
        }
    }
}

PhysicsWorld::~PhysicsWorld() {
    _scene.reset();
    // Only the world that was published clears the pointer; destroying another one leaves
    // Instance() as it was.
    if (gInstance == this) gInstance = nullptr;
}

PhysicsWorld* PhysicsWorld::Instance() {
    return gInstance;
}

void PhysicsWorld::Step(float dt) {
    _scene->Step(dt);
}
void PhysicsWorld::Rebuild() {
    _scene->Rebuild();
}
void PhysicsWorld::SyncTransforms() {
    _scene->SyncTransforms();
}
glm::vec3 PhysicsWorld::gravity() const {
    return _scene->gravity();
}
void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _scene->SetGravity(gravity);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    return _scene->Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, uint32_t layerMask,
                                                 QueryTriggers triggers) {
    return _scene->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) {
    // A zero or negative radius becomes a tiny probe: -2 gives 0.0001.
    btSphereShape sphere(std::max(radius, 1e-4f));
    return _scene->Overlap(sphere, bullet::MakeTransform(center, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)),
                           layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& rotation, uint32_t layerMask,
                                                QueryTriggers triggers) {
    // The magnitude is taken before the lower limit, so (-1, 0, 2) becomes (1, 0.0001, 2); the
    // other way round, -1 would shrink to 0.0001.
    btBoxShape box(bullet::ToBt(glm::max(glm::abs(halfExtents), glm::vec3(1e-4f))));
    return _scene->Overlap(box, bullet::MakeTransform(center, glm::normalize(rotation)), layerMask, triggers);
}

PhysicsWorld::Stats PhysicsWorld::Counts() const {
    // Filled by position, so the order must match the fields of Stats; all three are int, and a
    // swap would still compile.
    return {_scene->BodyCount(), _scene->StaticColliderCount(), _scene->TouchingPairCount()};
}

// The World's route into the same scene step as Step(); a host that has added this module and also
// calls Step() advances the simulation twice.
void PhysicsWorld::FixedStep(World&, float dt) {
    _scene->Step(dt);
}
void PhysicsWorld::LayerChanged(World&, GameObject& object) {
    _scene->MarkLayerChanged(object);
}
// The object is not passed on, because a new parent can change which body the colliders below it
// belong to; the scene is told that the topology as a whole changed.
void PhysicsWorld::ParentChanged(World&, GameObject&) {
    _scene->MarkTopologyChanged();
}

}  // namespace engine
