// The physics scene's Bullet world: creating and tearing it down, rebuilding it, and counting
// what it holds.

#include "engine/physics/drivers/Scene.h"

#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/drivers/BulletMath.h"

#include <algorithm>

namespace engine::bullet {
namespace {

// Manages the lifetime of the Bullet world, while the collider and body records outlive it. The
// constructor installs the two averaging callbacks and creates an empty world; Rebuild saves
// velocities, destroys the world, marks the records for building and lets Flush fill a new one.
// Bullet holds raw pointers to its objects, so these leave the world before they are freed.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

}  // namespace

// The first number handed out is 1, and the counter is shared by all scenes, so numbers stay
// unique across them.
uint64_t Scene::NextSequence() {
    static uint64_t next = 0;
    return ++next;
}

Scene::Scene(const PhysicsSettings& settings) : _settings(settings), _gravity(settings.gravity) {
    // These callbacks are globals in Bullet, so they apply to each world in the process. Friction
    // of 0.6 against 0.2 gives 0.4.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    CreateWorld();
}

Scene::~Scene() {
    // Components can outlive the scene, so their pointers to records that are about to be freed
    // are cleared.
    for (auto& c : _colliders)
        if (c->collider) c->collider->_record = nullptr;
    for (auto& b : _bodies)
        if (b->rigidbody) b->rigidbody->_record = nullptr;
    DestroyWorld();
}

void Scene::CreateWorld() {
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&_filter);
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<DynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                             _configuration.get());
    _world->setGravity(ToBt(_gravity));
    // Sleeping and static objects keep their boxes; whatever moves them updates them itself.
    _world->setForceUpdateAllAabbs(false);
    _world->getSolverInfo().m_numIterations = std::max(1, _settings.solverIterations);
    for (int i = 0; i < Layers::COUNT; ++i) _matrix[size_t(i)] = Layers::CollisionMask(i);
}

void Scene::DestroyWorld() {
    for (auto& c : _colliders) {
        if (c->object && c->inWorld) _world->removeCollisionObject(c->object.get());
        c->object.reset();
        c->inWorld = false;
    }
    for (auto& b : _bodies) {
        // Only the world membership ends here; the btRigidBody stays allocated until Rebuild or
        // the record's destruction frees it.
        if (b->body && b->inWorld) _world->removeRigidBody(b->body.get());
        b->inWorld = false;
    }
    // Bullet's own teardown order: world, then solver, broadphase, dispatcher, configuration.
    _world.reset();
    _solver.reset();
    _broadphase.reset();
    _dispatcher.reset();
    _configuration.reset();
}

void Scene::Rebuild() {
    for (auto& b : _bodies) {
        if (!b->body) continue;
        b->savedLinearVelocity = b->body->getLinearVelocity();
        b->savedAngularVelocity = b->body->getAngularVelocity();
    }
    DestroyWorld();
    for (auto& c : _colliders) {
        // With the owner link cut, DetachCollider in Flush skips the body side, whose lists are
        // emptied below.
        c->body = c->tag.body = nullptr;
        c->childIndex = -1;
        c->dirty = true;
        c->layerDirty = false;
    }
    for (auto& b : _bodies) {
        b->body.reset();
        b->ownShape.reset();
        b->solids.clear();
        b->triggers.clear();
        b->reshape = true;
        b->layerDirty = false;
        b->drivenThisStep = b->drivenLastStep = false;
    }
    _tracker.Clear();
    _layersDirty = false;
    CreateWorld();
    // Flush returns early unless _dirty is set; the topology flag makes it look up owners and
    // depths again.
    _dirty = _topologyDirty = true;
    Flush();
}

int Scene::BodyCount() const {
    int n = 0;
    for (auto& b : _bodies) n += b->inWorld ? 1 : 0;
    return n;
}

int Scene::StaticColliderCount() const {
    int n = 0;
    for (auto& c : _colliders) n += (!c->body && c->inWorld) ? 1 : 0;
    return n;
}

}  // namespace engine::bullet
