#include "engine/physics/drivers/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/drivers/BulletMath.h"
#include "engine/physics/drivers/ShapeBuilder.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine::bullet {
namespace {

/// Bullet integrates at most an eighth of a turn per step faithfully; stay below it.
constexpr float MAX_DRIVE_ANGLE = 0.6981317f;  // 40 degrees per step
constexpr float MAX_RAY_LENGTH = 1.0e5f;
constexpr float WAKE_MARGIN = 0.05f;
constexpr float SWEPT_RADIUS_SHARE = 0.85f;
constexpr float CCD_THRESHOLD_SHARE = 0.5f;
constexpr float MIN_CCD_THRESHOLD = 0.01f;
constexpr float EMPTY_BODY_INNER_RADIUS = 0.05f;

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

template <typename R>
void InsertBySequence(std::vector<R*>& list, R* record) {
    auto at = std::lower_bound(list.begin(), list.end(), record,
                               [](const R* x, const R* y) { return x->sequence < y->sequence; });
    list.insert(at, record);
}

template <typename R>
void InsertBySequence(std::vector<std::unique_ptr<R>>& list, std::unique_ptr<R> record) {
    auto at = std::lower_bound(list.begin(), list.end(), record->sequence,
                               [](const std::unique_ptr<R>& x, uint64_t s) { return x->sequence < s; });
    list.insert(at, std::move(record));
}

/// Bullet's damping factor for a drag per second: v *= (1 + drag * dt)^-1 each step.
btScalar DampingFor(float drag, float dt) {
    if (!(drag > 0.0f)) return 0;
    return std::clamp(btScalar(1) - btPow(btScalar(1) + drag * dt, btScalar(-1) / dt), btScalar(0),
                      btScalar(1));
}

bool IsIdentity(const glm::quat& q) {
    return std::abs(std::abs(q.w) - 1.0f) < 1e-6f;
}

btVector3 AxisFactors(bool freezeX, bool freezeY, bool freezeZ) {
    return btVector3(freezeX ? 0 : 1, freezeY ? 0 : 1, freezeZ ? 0 : 1);
}

/// World inertia tensor times a vector, from the body's diagonal local inertia.
btVector3 InertiaWorldTimes(const btRigidBody& body, const btVector3& v) {
    const btVector3& inv = body.getInvInertiaDiagLocal();
    const btVector3 local(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                          inv.z() > 0 ? 1 / inv.z() : 0);
    const btMatrix3x3& r = body.getWorldTransform().getBasis();
    return r * (local * (r.transpose() * v));
}

bool Accepts(const btCollisionObject* object, uint32_t mask, QueryTriggers triggers) {
    if (!TagOf(object) || !object->getBroadphaseHandle()) return false;
    if ((uint32_t(object->getBroadphaseHandle()->m_collisionFilterGroup) & mask) == 0) return false;
    return triggers == QueryTriggers::Collide || object->hasContactResponse();
}

class WakeCallback : public btBroadphaseAabbCallback {
public:
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (btRigidBody* body = btRigidBody::upcast(object); body && !body->isStaticOrKinematicObject())
            body->activate(true);
        return true;
    }
};

class ClosestRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    ClosestRay(const btVector3& from, const btVector3& to, uint32_t mask, QueryTriggers triggers)
        : ClosestRayResultCallback(from, to), _mask(mask), _triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), _mask, _triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int child = -1;

private:
    uint32_t _mask;
    QueryTriggers _triggers;
};

class AllRays : public btCollisionWorld::AllHitsRayResultCallback {
public:
    AllRays(const btVector3& from, const btVector3& to, uint32_t mask, QueryTriggers triggers)
        : AllHitsRayResultCallback(from, to), _mask(mask), _triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), _mask, _triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        children.push_back(result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1);
        return AllHitsRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    std::vector<int> children;

private:
    uint32_t _mask;
    QueryTriggers _triggers;
};

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject* probe, uint32_t mask, QueryTriggers triggers)
        : _probe(probe), _mask(mask), _triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), _mask, _triggers);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        if (point.getDistance() > 0) return 0;
        const bool probeFirst = wrap0->getCollisionObject() == _probe;
        const btCollisionObjectWrapper* other = probeFirst ? wrap1 : wrap0;
        ColliderRecord* record =
            ResolveCollider(TagOf(other->getCollisionObject()), probeFirst ? index1 : index0);
        if (record && record->collider) found.push_back(record);
        return 0;
    }
    std::vector<ColliderRecord*> found;

private:
    const btCollisionObject* _probe;
    uint32_t _mask;
    QueryTriggers _triggers;
};

bool Live(const Collider* c) {
    return c && c->IsActiveAndEnabled();
}

template <typename Fn>
void ForEachReceiver(GameObject& object, Fn&& fn) {
    // Index loop: a hook may add components.
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Component* c = object.Components()[i].get();
        if (c && c->IsActiveAndEnabled()) fn(*c);
    }
}

}  // namespace

uint64_t Scene::NextSequence() {
    static uint64_t next = 0;
    return ++next;
}

Scene::Scene(const PhysicsSettings& settings) : _settings(settings), _gravity(settings.gravity) {
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    CreateWorld();
}

Scene::~Scene() {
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

// ---------------------------------------------------------------------------------------------
// Registration

void Scene::Register(Collider& collider) {
    if (collider._record) return;
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->sequence = collider._sequence;
    record->transform = &collider.transform();
    record->scene = this;
    record->tag.collider = record.get();
    collider._record = record.get();
    InsertBySequence(_colliders, std::move(record));
    _dirty = true;
}

void Scene::Unregister(Collider& collider) {
    ColliderRecord* record = collider._record;
    if (!record) return;
    collider._record = nullptr;
    record->collider = nullptr;
    record->dead = true;
    _tracker.Forget(record);
    _dirty = true;
}

void Scene::Register(Rigidbody& rigidbody) {
    if (rigidbody._record) return;
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &rigidbody;
    record->sequence = rigidbody._sequence;
    record->transform = &rigidbody.transform();
    record->scene = this;
    record->tag.body = record.get();
    record->maxAngularSpeed = std::min(std::abs(rigidbody._maxAngularVelocity), 39.0f);
    rigidbody._record = record.get();
    InsertBySequence(_bodies, std::move(record));
    _dirty = _topologyDirty = true;
}

void Scene::Unregister(Rigidbody& rigidbody) {
    BodyRecord* record = rigidbody._record;
    if (!record) return;
    rigidbody._record = nullptr;
    record->rigidbody = nullptr;
    record->dead = true;
    _dirty = _topologyDirty = true;
}

void Scene::MarkDirty(ColliderRecord& record) {
    record.dirty = true;
    _dirty = true;
}

void Scene::MarkTopologyChanged() {
    _dirty = _topologyDirty = true;
}

void Scene::MarkLayerChanged(GameObject& object) {
    _orderDirty = true;  // the set of layers in use may change
    for (auto& c : _colliders)
        if (c->collider && &c->collider->gameObject() == &object) c->layerDirty = _layersDirty = true;
    for (auto& b : _bodies)
        if (b->rigidbody && &b->rigidbody->gameObject() == &object) b->layerDirty = _layersDirty = true;
}

// ---------------------------------------------------------------------------------------------
// Building

BodyRecord* Scene::FindOwner(const ColliderRecord& record) const {
    for (const Transform* t = record.transform; t; t = t->Parent())
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
            rb && rb->_record && !rb->_record->dead)
            return rb->_record;
    return nullptr;
}

void Scene::Flush() {
    if (!_dirty) return;
    _dirty = false;

    for (auto& b : _bodies) {
        if (!b->dead) continue;
        for (ColliderRecord* c : b->solids) c->dirty = true;
        for (ColliderRecord* c : b->triggers) {
            RemoveOwnObject(*c);
            c->dirty = true;
        }
        for (ColliderRecord* c : b->solids) c->body = c->tag.body = nullptr;
        for (ColliderRecord* c : b->triggers) c->body = c->tag.body = nullptr;
        b->solids.clear();
        b->triggers.clear();
        RemoveBody(*b);
    }
    std::erase_if(_bodies, [](const std::unique_ptr<BodyRecord>& b) { return b->dead; });

    for (auto& c : _colliders) {
        if (c->dead) {
            DetachCollider(*c);
            continue;
        }
        BodyRecord* owner = (_topologyDirty || c->dirty) ? FindOwner(*c) : c->body;
        if (owner == c->body && !c->dirty) continue;
        DetachCollider(*c);
        BuildColliderShape(*c);
        c->body = c->tag.body = owner;
        c->dirty = false;
        if (owner) {
            InsertBySequence(c->trigger ? owner->triggers : owner->solids, c.get());
            owner->reshape = true;
        } else {
            AddStaticObject(*c);
        }
    }
    std::erase_if(_colliders, [](const std::unique_ptr<ColliderRecord>& c) { return c->dead; });

    for (auto& b : _bodies) {
        if (_topologyDirty) b->depth = Depth(*b->transform);
        if (b->reshape || !b->body) BuildBody(*b);
    }
    _topologyDirty = false;
    _orderDirty = true;
}

void Scene::DetachCollider(ColliderRecord& record) {
    if (BodyRecord* body = record.body) {
        // The body may hold this collider's shape: take it out of the world before the shape goes.
        RemoveBodyFromWorld(*body);
        std::erase(body->solids, &record);
        std::erase(body->triggers, &record);
        body->reshape = true;
        _dirty = true;
        record.body = record.tag.body = nullptr;
    }
    RemoveOwnObject(record);
    record.childIndex = -1;
}

void Scene::BuildColliderShape(ColliderRecord& record) {
    Collider& collider = *record.collider;
    const glm::vec3 scale = record.transform->LossyScale();
    BuiltShape built = BuildShape(collider.Shape(), scale, collider.gameObject().name);
    record.shape = std::move(built.shape);
    record.volume = built.volume;
    record.innerRadius = built.innerRadius;
    record.unitInertia = built.unitInertia;
    record.builtScale = scale;
    record.trigger = collider._isTrigger;
}

btTransform Scene::ColliderPose(const ColliderRecord& record) const {
    const Transform& t = *record.transform;
    const glm::quat rotation = t.Rotation();
    const glm::vec3 center = record.collider ? record.collider->_center : glm::vec3(0.0f);
    return MakeTransform(t.Position() + rotation * (center * t.LossyScale()), rotation);
}

void Scene::AddStaticObject(ColliderRecord& record) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(record.shape.get());
    const btTransform pose = ColliderPose(record);
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (record.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object->setFriction(std::max(0.0f, record.collider->_friction));
    object->setRestitution(std::clamp(record.collider->_bounciness, 0.0f, 1.0f));
    object->setUserPointer(&record.tag);
    const int layer = record.transform->gameObject().layer();
    _world->addCollisionObject(object.get(), int(Layers::Bit(layer)), int(Layers::CollisionMask(layer)));
    // A plain collision object starts awake; a static one must sleep or it is tested every step.
    object->forceActivationState(ISLAND_SLEEPING);
    record.object = std::move(object);
    record.inWorld = true;
    record.transformVersion = record.transform->Version();
    btVector3 lo, hi;
    record.object->getCollisionShape()->getAabb(pose, lo, hi);
    WakeAround(lo, hi);
}

void Scene::RemoveOwnObject(ColliderRecord& record) {
    if (!record.object) return;
    if (record.inWorld) {
        if (!record.body) {
            // Whatever rested on a static collider that goes away must notice.
            btVector3 lo, hi;
            record.object->getCollisionShape()->getAabb(record.object->getWorldTransform(), lo, hi);
            WakeAround(lo, hi);
        }
        _world->removeCollisionObject(record.object.get());
    }
    record.object.reset();
    record.inWorld = false;
}

void Scene::RemoveBodyFromWorld(BodyRecord& record) {
    if (!record.inWorld) return;
    for (ColliderRecord* t : record.triggers)
        if (t->object && t->inWorld) {
            _world->removeCollisionObject(t->object.get());
            t->inWorld = false;
        }
    btVector3 lo, hi;
    record.body->getAabb(lo, hi);
    _world->removeRigidBody(record.body.get());
    record.inWorld = false;
    WakeAround(lo, hi);
}

void Scene::AddBodyToWorld(BodyRecord& record) {
    if (record.inWorld || !record.body) return;
    const int layer = record.transform->gameObject().layer();
    _world->addRigidBody(record.body.get(), int(Layers::Bit(layer)), int(Layers::CollisionMask(layer)));
    record.inWorld = true;
    ApplyGravity(record);
    if (record.rigidbody && record.rigidbody->_isKinematic) {
        record.body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        record.body->forceActivationState(ACTIVE_TAG);
        record.body->setDeactivationTime(0);
    }
    for (ColliderRecord* t : record.triggers) {
        if (!t->object) {
            AddFollower(record, *t);
        } else if (!t->inWorld) {
            const int triggerLayer = t->transform->gameObject().layer();
            _world->addCollisionObject(t->object.get(), int(Layers::Bit(triggerLayer)),
                                       int(Layers::CollisionMask(triggerLayer)));
            t->inWorld = true;
        }
    }
}

void Scene::RemoveBody(BodyRecord& record) {
    RemoveBodyFromWorld(record);
    for (ColliderRecord* t : record.triggers) RemoveOwnObject(*t);
    record.body.reset();
    record.ownShape.reset();
}

void Scene::BuildBody(BodyRecord& record) {
    assert(record.rigidbody);
    Rigidbody& rb = *record.rigidbody;
    btVector3 linear = record.savedLinearVelocity;
    btVector3 angular = record.savedAngularVelocity;
    const bool existed = record.body != nullptr;
    if (existed) {
        linear = record.body->getLinearVelocity();
        angular = record.body->getAngularVelocity();
        RemoveBodyFromWorld(record);
        for (ColliderRecord* t : record.triggers) RemoveOwnObject(*t);
    }
    record.savedLinearVelocity = record.savedAngularVelocity = btVector3(0, 0, 0);

    // Where each collider sits relative to the body's object.
    const Transform& t = *record.transform;
    const glm::vec3 objectPosition = t.Position();
    const glm::quat objectRotation = t.Rotation();
    const glm::quat toObject = glm::inverse(objectRotation);
    auto place = [&](ColliderRecord& c) {
        const Transform& ct = *c.transform;
        const glm::vec3 center = ct.Rotation() * (c.collider->_center * ct.LossyScale());
        c.relativePosition = toObject * (ct.Position() + center - objectPosition);
        c.relativeRotation = glm::normalize(toObject * ct.Rotation());
    };
    for (ColliderRecord* c : record.solids) place(*c);
    for (ColliderRecord* c : record.triggers) place(*c);

    // Centre of mass: the colliders' centres weighted by volume.
    float volume = 0.0f;
    glm::vec3 weighted(0.0f);
    for (ColliderRecord* c : record.solids) {
        volume += c->volume;
        weighted += c->volume * c->relativePosition;
    }
    record.centerOfMass = record.solids.empty() ? glm::vec3(0.0f)
                          : volume > 0.0f       ? weighted / volume
                                                : record.solids[0]->relativePosition;

    // Shape: a lone unrotated solid is used as it is (and keeps Bullet's own swept-sphere CCD).
    record.ownShape.reset();
    record.compound = false;
    btCollisionShape* shape = nullptr;
    if (record.solids.empty()) {
        record.ownShape = std::make_unique<btEmptyShape>();
        shape = record.ownShape.get();
    } else if (record.solids.size() == 1 && IsIdentity(record.solids[0]->relativeRotation)) {
        shape = record.solids[0]->shape.get();
        record.solids[0]->childIndex = 0;
    } else {
        auto compound = std::make_unique<btCompoundShape>(false, int(record.solids.size()));
        for (size_t i = 0; i < record.solids.size(); ++i) {
            ColliderRecord& c = *record.solids[i];
            compound->addChildShape(
                MakeTransform(c.relativePosition - record.centerOfMass, c.relativeRotation), c.shape.get());
            c.childIndex = int(i);
        }
        record.compound = true;
        shape = compound.get();
        record.ownShape = std::move(compound);
    }

    // Inertia for a mass of 1: each solid's own, turned into the object's frame and moved to the
    // centre of mass; only the diagonal is kept.
    if (record.solids.empty()) {
        record.unitInertia = btVector3(0.1f, 0.1f, 0.1f);
        record.innerRadius = EMPTY_BODY_INNER_RADIUS;
    } else {
        glm::mat3 total(0.0f);
        record.innerRadius = INFINITY;
        for (ColliderRecord* c : record.solids) {
            const float share = volume > 0.0f ? c->volume / volume : 1.0f / float(record.solids.size());
            const glm::mat3 r = glm::mat3_cast(c->relativeRotation);
            const glm::mat3 own(glm::vec3(c->unitInertia.x(), 0, 0), glm::vec3(0, c->unitInertia.y(), 0),
                                glm::vec3(0, 0, c->unitInertia.z()));
            const glm::vec3 d = c->relativePosition - record.centerOfMass;
            total += share * (r * own * glm::transpose(r) +
                              (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d)));
            record.innerRadius = std::min(record.innerRadius, c->innerRadius);
        }
        record.unitInertia = btVector3(total[0][0], total[1][1], total[2][2]);
    }

    const btTransform pose = BodyPoseFor(record, objectPosition, objectRotation);
    if (!existed) {
        btRigidBody::btRigidBodyConstructionInfo info(rb._mass, nullptr, shape,
                                                      record.unitInertia * rb._mass);
        info.m_linearSleepingThreshold = _settings.sleepLinearSpeed;
        info.m_angularSleepingThreshold = _settings.sleepAngularSpeed;
        record.body = std::make_unique<btRigidBody>(info);
        record.body->setUserPointer(&record.tag);
    } else {
        record.body->setCollisionShape(shape);
    }
    btRigidBody& body = *record.body;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    record.lastWritten = pose;
    record.transformVersion = t.Version();
    record.depth = Depth(t);

    ApplyMass(record);
    ApplyDamping(record);
    ApplyConstraints(record, false);
    ApplyContinuous(record);
    ApplyMaterial(record);
    if (!rb._isKinematic) {
        body.setLinearVelocity(linear * body.getLinearFactor());
        body.setAngularVelocity(angular * body.getAngularFactor());
    } else {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    for (ColliderRecord* c : record.triggers)
        c->followerLocal = MakeTransform(c->relativePosition - record.centerOfMass, c->relativeRotation);
    AddBodyToWorld(record);
    record.reshape = false;
}

void Scene::AddFollower(BodyRecord& body, ColliderRecord& trigger) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(trigger.shape.get());
    object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
    const btTransform pose = body.body->getWorldTransform() * trigger.followerLocal;
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    object->setUserPointer(&trigger.tag);
    const int layer = trigger.transform->gameObject().layer();
    _world->addCollisionObject(object.get(), int(Layers::Bit(layer)), int(Layers::CollisionMask(layer)));
    object->forceActivationState(body.body->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING);
    trigger.object = std::move(object);
    trigger.inWorld = true;
}

// ---------------------------------------------------------------------------------------------
// Body settings

btRigidBody* Scene::EnsureBody(BodyRecord& record) {
    if (record.dead) return nullptr;
    if (!record.body) Flush();
    return record.body.get();
}

void Scene::ApplyMass(BodyRecord& record) {
    btRigidBody& body = *record.body;
    const Rigidbody& rb = *record.rigidbody;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (rb._isKinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        body.setMassProps(rb._mass,
                          record.inertiaOverridden ? record.inertiaOverride : record.unitInertia * rb._mass);
    }
    // setMassProps(0) marks the body static; the flags are set after it on purpose.
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
}

void Scene::ApplyKinematic(BodyRecord& record) {
    if (!record.body) return;
    const bool wasInWorld = record.inWorld;
    RemoveBodyFromWorld(record);
    ApplyMass(record);
    ApplyGravity(record);
    record.body->setLinearVelocity(btVector3(0, 0, 0));
    record.body->setAngularVelocity(btVector3(0, 0, 0));
    record.body->setInterpolationWorldTransform(record.body->getWorldTransform());
    if (wasInWorld) AddBodyToWorld(record);
}

void Scene::ApplyDamping(BodyRecord& record) {
    const Rigidbody& rb = *record.rigidbody;
    record.body->setDamping(DampingFor(rb._drag, _dt), DampingFor(rb._angularDrag, _dt));
}

void Scene::ApplyGravity(BodyRecord& record) {
    btRigidBody& body = *record.body;
    const Rigidbody& rb = *record.rigidbody;
    int flags = body.getFlags();
    flags = rb._useGravity ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY);
    body.setFlags(flags);
    body.setGravity(rb._useGravity && !rb._isKinematic ? ToBt(_gravity) : btVector3(0, 0, 0));
}

void Scene::ApplyConstraints(BodyRecord& record, bool zeroFrozenVelocity) {
    btRigidBody& body = *record.body;
    const RigidbodyConstraints c = record.rigidbody->_constraints;
    using RC = RigidbodyConstraints;
    const btVector3 linear = AxisFactors(HasAny(c, RC::FreezePositionX), HasAny(c, RC::FreezePositionY),
                                         HasAny(c, RC::FreezePositionZ));
    const btVector3 angular = AxisFactors(HasAny(c, RC::FreezeRotationX), HasAny(c, RC::FreezeRotationY),
                                          HasAny(c, RC::FreezeRotationZ));
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    // The gyroscopic term ignores the angular factor: it would turn a body about a frozen axis.
    int flags = body.getFlags();
    flags = HasAny(c, RC::FreezeRotation) ? (flags & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)
                                          : (flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    body.setFlags(flags);
    if (zeroFrozenVelocity) {
        body.setLinearVelocity(body.getLinearVelocity() * linear);
        body.setAngularVelocity(body.getAngularVelocity() * angular);
    }
}

void Scene::ApplyContinuous(BodyRecord& record) {
    btRigidBody& body = *record.body;
    record.continuous = record.rigidbody->_collisionDetection == CollisionDetectionMode::Continuous;
    _orderDirty = true;  // the list of swept bodies
    if (record.continuous) {
        body.setCcdMotionThreshold(std::max(MIN_CCD_THRESHOLD, CCD_THRESHOLD_SHARE * record.innerRadius));
        body.setCcdSweptSphereRadius(SWEPT_RADIUS_SHARE * record.innerRadius);
    } else {
        body.setCcdMotionThreshold(0);
        body.setCcdSweptSphereRadius(0);
    }
}

void Scene::ApplyMaterial(BodyRecord& record) {
    const Collider* first = record.solids.empty() ? nullptr : record.solids[0]->collider;
    record.body->setFriction(first ? std::max(0.0f, first->_friction) : 0.6f);
    record.body->setRestitution(first ? std::clamp(first->_bounciness, 0.0f, 1.0f) : 0.0f);
}

void Scene::SetGravity(const glm::vec3& gravity) {
    _gravity = gravity;
    _world->setGravity(ToBt(gravity));
    // Bullet only updates awake bodies; sleeping ones would wake with the old gravity.
    for (auto& b : _bodies)
        if (b->body && b->rigidbody) ApplyGravity(*b);
}

btTransform Scene::BodyPoseFor(const BodyRecord& record, const glm::vec3& position,
                               const glm::quat& rotation) const {
    return MakeTransform(position + rotation * record.centerOfMass, rotation);
}

void Scene::ObjectPose(const BodyRecord& record, glm::vec3& position, glm::quat& rotation) const {
    const btTransform& pose = record.body->getWorldTransform();
    rotation = ToGlm(pose.getRotation());
    position = ToGlm(pose.getOrigin()) - rotation * record.centerOfMass;
}

void Scene::Teleport(BodyRecord& record, const glm::vec3& position, const glm::quat& rotation) {
    btRigidBody* body = EnsureBody(record);
    if (!body) return;
    const btTransform pose = BodyPoseFor(record, position, rotation);
    if (body->isKinematicObject()) {
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
    } else {
        body->setCenterOfMassTransform(pose);
    }
    if (record.inWorld) _world->updateSingleAabb(body);
    body->activate(true);
    record.lastWritten = pose;
    record.transform->SetPosition(position);
    record.transform->SetRotation(rotation);
    record.transformVersion = record.transform->Version();
}

void Scene::TeleportFromTransform(BodyRecord& record) {
    btRigidBody& body = *record.body;
    const btTransform pose = BodyPoseFor(record, record.transform->Position(), record.transform->Rotation());
    if (body.isKinematicObject()) {
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
    } else {
        body.setCenterOfMassTransform(pose);
    }
    _world->updateSingleAabb(&body);
    body.activate(true);
    record.lastWritten = pose;
}

void Scene::TeleportStatic(ColliderRecord& record) {
    btCollisionObject& object = *record.object;
    btVector3 oldLo, oldHi, newLo, newHi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), oldLo, oldHi);
    const btTransform pose = ColliderPose(record);
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    _world->updateSingleAabb(&object);
    object.getCollisionShape()->getAabb(pose, newLo, newHi);
    oldLo.setMin(newLo);
    oldHi.setMax(newHi);
    WakeAround(oldLo, oldHi);
}

void Scene::WakeAround(const btVector3& lo, const btVector3& hi) {
    WakeCallback wake;
    const btVector3 margin(WAKE_MARGIN, WAKE_MARGIN, WAKE_MARGIN);
    _broadphase->aabbTest(lo - margin, hi + margin, wake);
}

void Scene::Refilter(btCollisionObject& object, int layer) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    proxy->m_collisionFilterGroup = int(Layers::Bit(layer));
    proxy->m_collisionFilterMask = int(Layers::CollisionMask(layer));
    _world->refreshBroadphaseProxy(&object);
    if (btRigidBody* body = btRigidBody::upcast(&object); body && !body->isStaticOrKinematicObject()) {
        body->activate(true);
    } else if (object.isStaticObject()) {
        btVector3 lo, hi;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
        WakeAround(lo, hi);
    }
}

void Scene::RefreshFilters(bool all) {
    // Only the rows of layers in use can change what touches; the matrix is symmetric.
    for (uint32_t used = _usedLayers; used; used &= used - 1) {
        const int i = __builtin_ctz(used);
        const uint32_t mask = Layers::CollisionMask(i);
        if (mask != _matrix[size_t(i)]) {
            _matrix[size_t(i)] = mask;
            all = true;
        }
    }
    if (!all && !_layersDirty) return;
    for (auto& c : _colliders) {
        if ((all || c->layerDirty) && c->object && c->inWorld)
            Refilter(*c->object, c->transform->gameObject().layer());
        c->layerDirty = false;
    }
    for (auto& b : _bodies) {
        if ((all || b->layerDirty) && b->body && b->inWorld)
            Refilter(*b->body, b->transform->gameObject().layer());
        b->layerDirty = false;
    }
    _layersDirty = false;
}

// ---------------------------------------------------------------------------------------------
// Stepping

void Scene::SyncTransforms() {
    Flush();
    if (_orderDirty) SortWriteOrder();
    bool rebuild = false;
    for (StaticPoll& poll : _statics) {
        const uint64_t version = poll.transform->Version();
        if (version == poll.version) continue;
        poll.version = version;
        ColliderRecord& c = *poll.record;
        c.transformVersion = version;
        if (c.transform->LossyScale() != c.builtScale) {
            c.dirty = rebuild = true;
            continue;
        }
        TeleportStatic(c);
    }
    for (auto& b : _bodies) {
        if (!b->inWorld) continue;
        const uint64_t version = b->transform->Version();
        if (version == b->transformVersion) continue;
        b->transformVersion = version;
        bool rescaled = false;
        for (ColliderRecord* c : b->solids)
            if (c->transform->LossyScale() != c->builtScale) c->dirty = rescaled = true;
        for (ColliderRecord* c : b->triggers)
            if (c->transform->LossyScale() != c->builtScale) c->dirty = rescaled = true;
        if (rescaled) {
            rebuild = true;
            continue;  // the rebuild places the body where its transform is
        }
        TeleportFromTransform(*b);
    }
    if (rebuild) {
        _dirty = true;
        Flush();
        SortWriteOrder();
    }
}

void Scene::ApplyCommands(BodyRecord& record, float dt) {
    btRigidBody& body = *record.body;
    const Rigidbody& rb = *record.rigidbody;
    if (rb._isKinematic) {
        if (record.hasMovePosition || record.hasMoveRotation) {
            glm::vec3 position;
            glm::quat rotation;
            ObjectPose(record, position, rotation);
            if (record.hasMovePosition) position = record.movePosition;
            if (record.hasMoveRotation) rotation = glm::normalize(record.moveRotation);
            // Only the world transform: Bullet derives the velocity that carries loads from it.
            body.setWorldTransform(BodyPoseFor(record, position, rotation));
        }
    } else {
        if (!record.hasMoveRotation && record.drivenLastStep && !record.angularSetSinceStep)
            body.setAngularVelocity(btVector3(0, 0, 0));
        if (record.hasPending) {
            body.applyCentralForce(ToBt(record.pendingForce));
            body.applyTorque(ToBt(record.pendingTorque) +
                             InertiaWorldTimes(body, ToBt(record.pendingAngularAcceleration)));
            body.setLinearVelocity(
                body.getLinearVelocity() +
                (ToBt(record.pendingImpulse) * body.getInvMass() + ToBt(record.pendingVelocityChange)) *
                    body.getLinearFactor());
            body.setAngularVelocity(body.getAngularVelocity() +
                                    (body.getInvInertiaTensorWorld() * ToBt(record.pendingAngularImpulse) +
                                     ToBt(record.pendingAngularVelocityChange)) *
                                        body.getAngularFactor());
            body.activate(true);
        }
        if (record.hasMovePosition) {
            btTransform pose = body.getWorldTransform();
            const glm::quat rotation = ToGlm(pose.getRotation());
            pose.setOrigin(ToBt(record.movePosition + rotation * record.centerOfMass));
            body.setCenterOfMassTransform(pose);
            body.activate(true);
        }
        if (record.hasMoveRotation) {
            Drive(record, record.moveRotation, dt);
            body.activate(true);
        }
        const bool gyroscopic =
            !HasAny(rb._constraints, RigidbodyConstraints::FreezeRotation) && !record.drivenThisStep;
        const int flags = body.getFlags();
        body.setFlags(gyroscopic ? (flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)
                                 : (flags & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY));
        record.contactVelocity = body.getLinearVelocity();
    }
    record.pendingForce = record.pendingTorque = record.pendingAngularAcceleration = glm::vec3(0.0f);
    record.pendingImpulse = record.pendingVelocityChange = glm::vec3(0.0f);
    record.pendingAngularImpulse = record.pendingAngularVelocityChange = glm::vec3(0.0f);
    record.hasPending = record.hasMovePosition = record.hasMoveRotation = false;
}

void Scene::Drive(BodyRecord& record, const glm::quat& target, float dt) {
    btRigidBody& body = *record.body;
    const glm::quat current = ToGlm(body.getOrientation());
    glm::quat delta = glm::normalize(target) * glm::inverse(current);
    if (delta.w < 0.0f) delta = -delta;
    glm::vec3 axis(delta.x, delta.y, delta.z);
    const float s = glm::length(axis);
    float angle = 2.0f * std::atan2(s, delta.w);
    glm::vec3 omega(0.0f);
    if (s > 1e-9f) {
        axis /= s;
        if (angle > MAX_DRIVE_ANGLE) {
            // More than a step can turn: jump over the excess, drive the rest.
            btTransform pose = body.getWorldTransform();
            pose.setRotation(ToBt(glm::normalize(glm::angleAxis(angle - MAX_DRIVE_ANGLE, axis) * current)));
            body.setCenterOfMassTransform(pose);
            angle = MAX_DRIVE_ANGLE;
        }
        omega = axis * (angle / dt);
    }
    // Bullet damps before it integrates; pre-compensate so the turn lands on the target.
    const btScalar kept = btPow(btScalar(1) - body.getAngularDamping(), dt);
    if (kept > 0) omega /= kept;
    body.setAngularVelocity(ToBt(omega) * body.getAngularFactor());
    record.drivenThisStep = true;
}

void Scene::PoseFollowers() {
    for (auto& b : _bodies) {
        if (!b->inWorld || b->triggers.empty()) continue;
        const bool awake = b->body->isActive();
        const btTransform& pose = b->body->getWorldTransform();
        for (ColliderRecord* t : b->triggers) {
            if (!t->object) continue;
            t->object->forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
            if (!awake) continue;
            const btTransform world = pose * t->followerLocal;
            t->object->setWorldTransform(world);
            t->object->setInterpolationWorldTransform(world);
        }
    }
}

void Scene::SortWriteOrder() {
    _writeOrder.clear();
    for (auto& b : _bodies) _writeOrder.push_back(b.get());
    std::stable_sort(_writeOrder.begin(), _writeOrder.end(),
                     [](const BodyRecord* x, const BodyRecord* y) { return x->depth < y->depth; });
    btAlignedObjectArray<btRigidBody*>& continuous = _world->ContinuousBodies();
    continuous.clear();
    for (auto& b : _bodies)
        if (b->inWorld && b->continuous) continuous.push_back(b->body.get());
    _statics.clear();
    for (auto& c : _colliders)
        if (!c->body && c->inWorld) _statics.push_back({c->transform, c->transformVersion, c.get()});
    _orderDirty = false;
    const uint32_t used = _usedLayers;
    _usedLayers = 0;
    for (auto& c : _colliders)
        if (c->collider) _usedLayers |= Layers::Bit(c->transform->gameObject().layer());
    for (auto& b : _bodies)
        if (b->rigidbody) _usedLayers |= Layers::Bit(b->transform->gameObject().layer());
    // Rows that come into use start from the matrix as it is now.
    for (uint32_t fresh = _usedLayers & ~used; fresh; fresh &= fresh - 1) {
        const int i = __builtin_ctz(fresh);
        _matrix[size_t(i)] = Layers::CollisionMask(i);
    }
}

void Scene::WriteBack() {
    if (_orderDirty) SortWriteOrder();
    for (BodyRecord* b : _writeOrder) {
        if (!b->inWorld) continue;
        const btTransform& pose = b->body->getWorldTransform();
        // A parent written just before moved this transform: the body's pose still wins.
        const bool moved = b->transform->Version() != b->transformVersion;
        if (!moved && (!b->body->isActive() || (pose.getOrigin() == b->lastWritten.getOrigin() &&
                                                pose.getBasis() == b->lastWritten.getBasis())))
            continue;
        glm::vec3 position;
        glm::quat rotation;
        ObjectPose(*b, position, rotation);
        b->transform->SetPosition(position);
        b->transform->SetRotation(rotation);
        b->lastWritten = pose;
        b->transformVersion = b->transform->Version();
    }
}

void Scene::Step(float dt) {
    assert(!_stepping && "PhysicsWorld::Step is not re-entrant");
    assert(dt > 0.0f);
    if (_stepping || !(dt > 0.0f)) return;
    _stepping = true;
    if (dt != _dt) {
        _dt = dt;
        for (auto& b : _bodies)
            if (b->body && b->rigidbody) ApplyDamping(*b);
    }
    SyncTransforms();
    RefreshFilters(false);
    _active.clear();
    for (auto& b : _bodies) {
        if (!b->inWorld) continue;
        const bool idle = !b->hasPending && !b->hasMovePosition && !b->hasMoveRotation &&
                          !b->drivenLastStep && !b->angularSetSinceStep;
        if (idle && !b->body->isActive()) {
            b->contactVelocity.setZero();
            continue;
        }
        ApplyCommands(*b, dt);
        _active.push_back(b.get());
    }
    PoseFollowers();

    _world->stepSimulation(dt, 0, dt);

    // Bodies left out of _active had none of these flags set.
    for (BodyRecord* b : _active) {
        b->drivenLastStep = b->drivenThisStep;
        b->drivenThisStep = false;
        b->angularSetSinceStep = false;
        if (b->body->isKinematicObject()) b->contactVelocity = b->body->getLinearVelocity();
    }
    WriteBack();
    _tracker.Collect(*_dispatcher, _settings.contactOffset);
    _events.clear();
    _eventPoints.clear();
    _tracker.Diff(_events, _eventPoints);
    Dispatch();
    _stepping = false;
}

void Scene::Rebuild() {
    for (auto& b : _bodies) {
        if (!b->body) continue;
        b->savedLinearVelocity = b->body->getLinearVelocity();
        b->savedAngularVelocity = b->body->getAngularVelocity();
    }
    DestroyWorld();
    for (auto& c : _colliders) {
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
    _dirty = _topologyDirty = true;
    Flush();
}

// ---------------------------------------------------------------------------------------------
// Contact and trigger hooks

void Scene::Dispatch() {
    if (_events.empty()) return;
    // Hooks may rebuild the records: hold the colliders by reference from here on.
    _pending.clear();
    for (const ContactEvent& e : _events)
        _pending.push_back({e.kind, e.trigger, Ref<Collider>(e.a->collider), Ref<Collider>(e.b->collider),
                            e.pointBegin, e.pointCount});
    _pendingPoints.swap(_eventPoints);
    for (const PendingEvent& e : _pending) {
        Deliver(e, true);
        Deliver(e, false);
    }
}

void Scene::Deliver(const PendingEvent& event, bool toA) {
    Collider* self = (toA ? event.a : event.b).Get();
    Collider* other = (toA ? event.b : event.a).Get();
    if (!Live(self) || !Live(other) || !self->_record || !other->_record) return;
    GameObject& selfObject = self->gameObject();
    const BodyRecord* selfBody = self->_record->body;
    const BodyRecord* otherBody = other->_record->body;
    GameObject* bodyObject = selfBody && selfBody->rigidbody ? &selfBody->rigidbody->gameObject() : nullptr;
    if (bodyObject == &selfObject) bodyObject = nullptr;

    auto deliver = [&](auto&& call) {
        ForEachReceiver(selfObject, call);
        if (bodyObject) ForEachReceiver(*bodyObject, call);
    };

    if (event.trigger) {
        switch (event.kind) {
            case ContactEventKind::Enter:
                deliver(
                    [&](Component& c) { Guarded(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(*other); }); });
                break;
            case ContactEventKind::Stay:
                deliver([&](Component& c) { Guarded(c, "OnTriggerStay", [&] { c.OnTriggerStay(*other); }); });
                break;
            case ContactEventKind::Exit:
                deliver([&](Component& c) { Guarded(c, "OnTriggerExit", [&] { c.OnTriggerExit(*other); }); });
                break;
        }
        return;
    }

    Collision& collision = _collision;
    collision.collider = other;
    collision.gameObject = &other->gameObject();
    collision.rigidbody = otherBody ? otherBody->rigidbody : nullptr;
    collision.thisCollider = self;
    collision.contacts.assign(_pendingPoints.begin() + event.pointBegin,
                              _pendingPoints.begin() + event.pointBegin + event.pointCount);
    if (!toA)
        for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
    const btVector3 selfVelocity =
        selfBody && selfBody->body ? selfBody->contactVelocity : btVector3(0, 0, 0);
    const btVector3 otherVelocity =
        otherBody && otherBody->body ? otherBody->contactVelocity : btVector3(0, 0, 0);
    collision.relativeVelocity = ToGlm(otherVelocity - selfVelocity);
    switch (event.kind) {
        case ContactEventKind::Enter:
            deliver([&](Component& c) {
                Guarded(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(collision); });
            });
            break;
        case ContactEventKind::Stay:
            deliver(
                [&](Component& c) { Guarded(c, "OnCollisionStay", [&] { c.OnCollisionStay(collision); }); });
            break;
        case ContactEventKind::Exit:
            deliver(
                [&](Component& c) { Guarded(c, "OnCollisionExit", [&] { c.OnCollisionExit(collision); }); });
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

bool Scene::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t mask,
                    QueryTriggers triggers, RaycastHit& hit) {
    const float length = glm::length(direction);
    const float distance = std::min(maxDistance, MAX_RAY_LENGTH);
    if (!(length > 0.0f) || !(distance > 0.0f)) return false;
    SyncTransforms();
    const glm::vec3 dir = direction / length;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * distance);
    ClosestRay ray(from, to, mask, triggers);
    ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // closer to the surface
    _world->rayTest(from, to, ray);
    if (!ray.hasHit()) return false;
    ColliderRecord* record = ResolveCollider(TagOf(ray.m_collisionObject), ray.child);
    if (!record || !record->collider) return false;
    hit.collider = record->collider;
    hit.rigidbody = record->body ? record->body->rigidbody : nullptr;
    hit.point = ToGlm(ray.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(ray.m_hitNormalWorld));
    hit.distance = distance * ray.m_closestHitFraction;
    return true;
}

std::vector<RaycastHit> Scene::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                          float maxDistance, uint32_t mask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    const float length = glm::length(direction);
    const float distance = std::min(maxDistance, MAX_RAY_LENGTH);
    if (!(length > 0.0f) || !(distance > 0.0f)) return hits;
    SyncTransforms();
    const glm::vec3 dir = direction / length;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * distance);
    AllRays rays(from, to, mask, triggers);
    rays.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    _world->rayTest(from, to, rays);
    for (int i = 0; i < rays.m_collisionObjects.size(); ++i) {
        ColliderRecord* record = ResolveCollider(TagOf(rays.m_collisionObjects[i]), rays.children[size_t(i)]);
        if (!record || !record->collider) continue;
        RaycastHit hit;
        hit.collider = record->collider;
        hit.rigidbody = record->body ? record->body->rigidbody : nullptr;
        hit.point = ToGlm(rays.m_hitPointWorld[i]);
        hit.normal = glm::normalize(ToGlm(rays.m_hitNormalWorld[i]));
        hit.distance = distance * rays.m_hitFractions[i];
        hits.push_back(hit);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> Scene::Overlap(btCollisionShape& shape, const btTransform& pose, uint32_t mask,
                                      QueryTriggers triggers) {
    SyncTransforms();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCallback overlap(&probe, mask, triggers);
    _world->contactTest(&probe, overlap);
    std::sort(overlap.found.begin(), overlap.found.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->sequence < b->sequence; });
    overlap.found.erase(std::unique(overlap.found.begin(), overlap.found.end()), overlap.found.end());
    std::vector<Collider*> colliders;
    colliders.reserve(overlap.found.size());
    for (ColliderRecord* r : overlap.found) colliders.push_back(r->collider);
    return colliders;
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
