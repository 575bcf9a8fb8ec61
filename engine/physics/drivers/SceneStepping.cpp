// Keeping Bullet in step with the transforms, and the fixed step itself: commands, simulation,
// writing poses back, then the contact and trigger hooks.

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/drivers/BulletMath.h"
#include "engine/physics/drivers/Scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine::bullet {
namespace {

/// Bullet integrates at most an eighth of a turn per step faithfully; stay below it.
constexpr float MAX_DRIVE_ANGLE = 0.6981317f;  // 40 degrees per step
// Widens the search box on each side, so that bodies resting against it with a small gap are
// reached too.
constexpr float WAKE_MARGIN = 0.05f;

/// World inertia tensor times a vector, from the body's diagonal local inertia.
btVector3 InertiaWorldTimes(const btRigidBody& body, const btVector3& v) {
    // An inverse inertia of zero marks an axis that cannot turn, so it gives zero instead of a
    // division by zero; 0.5 gives 2. The vector is turned into body space, scaled per axis and
    // turned back.
    const btVector3& inv = body.getInvInertiaDiagLocal();
    const btVector3 local(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                          inv.z() > 0 ? 1 / inv.z() : 0);
    const btMatrix3x3& r = body.getWorldTransform().getBasis();
    return r * (local * (r.transpose() * v));
}

// Wakes the dynamic bodies among the proxies that a box test reports. Static and kinematic ones
// are passed over, and returning true keeps the search going.
class WakeCallback : public btBroadphaseAabbCallback {
public:
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (btRigidBody* body = btRigidBody::upcast(object); body && !body->isStaticOrKinematicObject())
            body->activate(true);
        return true;
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Poses, teleports and filters

btTransform Scene::BodyPoseFor(const BodyRecord& record, const glm::vec3& position,
                               const glm::quat& rotation) const {
    // Bullet places a body by its centre of mass, the engine by the object's origin. An unrotated
    // object at (1, 0, 0) with its centre at (0, 2, 0) gives a body at (1, 2, 0). ObjectPose is
    // the inverse, and the two must change together.
    return MakeTransform(position + rotation * record.centerOfMass, rotation);
}

void Scene::ObjectPose(const BodyRecord& record, glm::vec3& position, glm::quat& rotation) const {
    const btTransform& pose = record.body->getWorldTransform();
    // The rotation comes first because the offset of the centre of mass has to be turned by it.
    rotation = ToGlm(pose.getRotation());
    position = ToGlm(pose.getOrigin()) - rotation * record.centerOfMass;
}

// Moves the body, its transform and the pose history together. Nothing at all changes when
// EnsureBody gives no body.
void Scene::Teleport(BodyRecord& record, const glm::vec3& position, const glm::quat& rotation) {
    btRigidBody* body = EnsureBody(record);
    if (!body) return;
    const btTransform pose = BodyPoseFor(record, position, rotation);
    // Bullet derives a kinematic body's velocity from the difference between its interpolation
    // pose and its world pose. Setting both keeps the jump from being read as a very fast move.
    // For a dynamic body setCenterOfMassTransform sets both and refreshes the world inertia as
    // well.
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
    // Read after both writes, so the next sync does not take them for a move from outside.
    record.transformVersion = record.transform->Version();
    _history.Reset(*record.transform, position, rotation);
}

// The other direction from Teleport: the transform has already moved and the body follows. The
// record must have a body that is in the world, and the caller stores the new transform version.
void Scene::TeleportFromTransform(BodyRecord& record) {
    btRigidBody& body = *record.body;
    const glm::vec3 position = record.transform->Position();
    const glm::quat rotation = record.transform->Rotation();
    _history.Reset(*record.transform, position, rotation);
    const btTransform pose = BodyPoseFor(record, position, rotation);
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
    // The old box has to be taken before the pose changes, since bodies resting at the old place
    // lose their support and must wake too.
    object.getCollisionShape()->getAabb(object.getWorldTransform(), oldLo, oldHi);
    const btTransform pose = ColliderPose(record);
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    _world->updateSingleAabb(&object);
    object.getCollisionShape()->getAabb(pose, newLo, newHi);
    // One box covers both places: x from 0 to 1 moved to 5 to 6 wakes everything dynamic from 0 to
    // 6, including what lies between.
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
    // Bullet destroys the proxy and makes a new one from the group and mask stored in the old, so
    // both are written first and proxy must not be used after this call. The new proxy finds its
    // pairs afresh under the new filter.
    _world->refreshBroadphaseProxy(&object);
    if (btRigidBody* body = btRigidBody::upcast(&object); body && !body->isStaticOrKinematicObject()) {
        body->activate(true);
    } else if (object.isStaticObject()) {
        // A static object cannot wake, but sleeping bodies around it may have lost a support or
        // gained an obstacle.
        btVector3 lo, hi;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
        WakeAround(lo, hi);
    }
}

// Refilters records whose layer changed, or all of them when asked to or when a matrix row in use
// differs from the stored copy.
void Scene::RefreshFilters(bool all) {
    // Only the rows of layers in use can change what touches; the matrix is symmetric.
    for (uint32_t used = _usedLayers; used; used &= used - 1) {
        // The lowest set bit gives the layer and the loop step clears it: with bits 2 and 4 set,
        // the rows visited are 2 and then 4.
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
    // Must come before the lookups below, because it rebuilds the index tables they search and
    // asks for a full check.
    if (_orderDirty) SortWriteOrder();
    _changes.TakeInto(_changed);
    const std::vector<Transform*>& changed = _changed;
    if (changed.empty() && !_checkAll && _recheck.empty()) return;
    // The records to check, in the order a check of every record visits them.
    std::vector<uint32_t>& statics = _checkStatics;
    std::vector<uint32_t>& bodies = _checkBodies;
    statics.clear();
    bodies.clear();
    if (_checkAll) {
        for (uint32_t i = 0; i < _statics.size(); ++i) statics.push_back(i);
        for (uint32_t i = 0; i < _bodies.size(); ++i) bodies.push_back(i);
    } else {
        // One transform can carry several records, so each match is taken. The tables are sorted
        // by address, and the comparison ignores the second value, which makes the 0 a mere
        // filler: entries (A, 0), (A, 3), (B, 1) searched for A give 0 and 3.
        auto collect = [](const std::vector<std::pair<const Transform*, uint32_t>>& at, const Transform* t,
                          std::vector<uint32_t>& out) {
            auto [from, to] =
                std::equal_range(at.begin(), at.end(), std::pair<const Transform*, uint32_t>(t, 0),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
            for (auto it = from; it != to; ++it) out.push_back(it->second);
        };
        for (const Transform* t : changed) {
            collect(_staticAt, t, statics);
            collect(_bodyAt, t, bodies);
        }
        // Bodies that moved while out of the world are looked at again on each sync, even if their
        // transform reports no new change.
        bodies.insert(bodies.end(), _recheck.begin(), _recheck.end());
        std::sort(statics.begin(), statics.end());
        statics.erase(std::unique(statics.begin(), statics.end()), statics.end());
        // Returns to record order and drops repeats, such as a body that is in both the changed
        // list and _recheck: 5, 2, 5 becomes 2, 5.
        std::sort(bodies.begin(), bodies.end());
        bodies.erase(std::unique(bodies.begin(), bodies.end()), bodies.end());
    }
    // Both are reset before the loops, because the body loop fills _recheck again for the next
    // sync.
    _checkAll = false;
    _recheck.clear();
    bool rebuild = false;
    for (uint32_t i : statics) {
        StaticPoll& poll = _statics[i];
        const uint64_t version = poll.transform->Version();
        if (version == poll.version) continue;
        poll.version = version;
        ColliderRecord& c = *poll.record;
        c.transformVersion = version;
        // Scale is built into the shape, so a new scale needs a rebuild where a move needs only a
        // new pose.
        if (c.transform->LossyScale() != c.builtScale) {
            c.dirty = rebuild = true;
            continue;
        }
        TeleportStatic(c);
    }
    for (uint32_t i : bodies) {
        BodyRecord* b = _bodies[i].get();
        const uint64_t version = b->transform->Version();
        // The stored version is left alone here, so the difference is still there when the body
        // returns.
        if (!b->inWorld) {
            if (version != b->transformVersion) _recheck.push_back(i);  // placed when it is back
            continue;
        }
        if (version == b->transformVersion) continue;
        b->transformVersion = version;
        bool rescaled = false;
        // Goes through all solids and triggers without stopping at the first, as each rescaled
        // collider needs its own dirty mark.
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
    // Flush rebuilds the marked records. The order and index tables are then made again because
    // they hold pointers, versions and poses from before the rebuild.
    if (rebuild) {
        _dirty = true;
        Flush();
        SortWriteOrder();
    }
}

// Turns the commands gathered since the last step into forces, velocities and poses, then clears
// them so that each acts once. Needs both a body and a rigidbody. Step calls it before the
// simulation.
void Scene::ApplyCommands(BodyRecord& record, float dt) {
    btRigidBody& body = *record.body;
    const Rigidbody& rb = *record.rigidbody;
    if (rb._isKinematic) {
        if (record.hasMovePosition || record.hasMoveRotation) {
            glm::vec3 position;
            glm::quat rotation;
            // Starting from the current pose lets a move without a rotation, or a rotation without
            // a move, keep the other half.
            ObjectPose(record, position, rotation);
            if (record.hasMovePosition) position = record.movePosition;
            if (record.hasMoveRotation) rotation = glm::normalize(record.moveRotation);
            // Only the world transform: Bullet derives the velocity that carries loads from it.
            body.setWorldTransform(BodyPoseFor(record, position, rotation));
        }
    } else {
        // The velocity set by Drive was meant for a single step. Without this the body would keep
        // spinning after the commands stop; a velocity set by the user since then is left in
        // place.
        if (!record.hasMoveRotation && record.drivenLastStep && !record.angularSetSinceStep)
            body.setAngularVelocity(btVector3(0, 0, 0));
        if (record.hasPending) {
            body.applyCentralForce(ToBt(record.pendingForce));
            // Bullet divides torque by inertia, so an angular acceleration is multiplied by it
            // first to come out as asked, whatever the mass.
            body.applyTorque(ToBt(record.pendingTorque) +
                             InertiaWorldTimes(body, ToBt(record.pendingAngularAcceleration)));
            // Forces wait for Bullet to integrate them, while impulses change the velocity at
            // once: an impulse of 6 on a mass of 2 adds 3. The linear factor removes the share
            // along locked axes.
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
        // Sets the place directly and leaves the velocity as it is. The rotation is kept, and is
        // needed to offset the centre of mass.
        if (record.hasMovePosition) {
            btTransform pose = body.getWorldTransform();
            const glm::quat rotation = ToGlm(pose.getRotation());
            pose.setOrigin(ToBt(record.movePosition + rotation * record.centerOfMass));
            body.setCenterOfMassTransform(pose);
            body.activate(true);
        }
        // Comes after the impulses and the move: Drive replaces the angular velocity they gave and
        // builds on the position just set.
        if (record.hasMoveRotation) {
            Drive(record, record.moveRotation, dt);
            body.activate(true);
        }
        // Gyroscopic forces would bend the angular velocity that Drive worked out, so they are off
        // for that step. The test has to follow Drive, which sets drivenThisStep.
        const bool gyroscopic =
            !HasAny(rb._constraints, RigidbodyConstraints::FreezeRotation) && !record.drivenThisStep;
        const int flags = body.getFlags();
        body.setFlags(gyroscopic ? (flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)
                                 : (flags & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY));
        // Taken before the solver runs, so collision hooks get the speed from before the impact
        // and not what is left after it.
        record.contactVelocity = body.getLinearVelocity();
    }
    record.pendingForce = record.pendingTorque = record.pendingAngularAcceleration = glm::vec3(0.0f);
    record.pendingImpulse = record.pendingVelocityChange = glm::vec3(0.0f);
    record.pendingAngularImpulse = record.pendingAngularVelocityChange = glm::vec3(0.0f);
    record.hasPending = record.hasMovePosition = record.hasMoveRotation = false;
}

// Sets the angular velocity that turns the body from its current rotation to the target in one
// step of dt.
void Scene::Drive(BodyRecord& record, const glm::quat& target, float dt) {
    btRigidBody& body = *record.body;
    const glm::quat current = ToGlm(body.getOrientation());
    glm::quat delta = glm::normalize(target) * glm::inverse(current);
    // q and -q are the same rotation. A positive w selects the shorter way, so a turn of 270
    // degrees becomes 90 the other way.
    if (delta.w < 0.0f) delta = -delta;
    glm::vec3 axis(delta.x, delta.y, delta.z);
    const float s = glm::length(axis);
    // The vector part has the length sin(angle / 2) and w is cos(angle / 2), hence the doubling.
    // With w not negative the angle lies between 0 and half a turn.
    float angle = 2.0f * std::atan2(s, delta.w);
    glm::vec3 omega(0.0f);
    // Close to zero the axis has no direction to divide out, and omega stays zero, which stops the
    // body at its target.
    if (s > 1e-9f) {
        axis /= s;
        if (angle > MAX_DRIVE_ANGLE) {
            // More than a step can turn: jump over the excess, drive the rest.
            btTransform pose = body.getWorldTransform();
            // For a turn of 100 degrees the body jumps 60 and the velocity covers the last 40.
            pose.setRotation(ToBt(glm::normalize(glm::angleAxis(angle - MAX_DRIVE_ANGLE, axis) * current)));
            body.setCenterOfMassTransform(pose);
            angle = MAX_DRIVE_ANGLE;
        }
        omega = axis * (angle / dt);
    }
    // Bullet damps before it integrates; pre-compensate so the turn lands on the target.
    const btScalar kept = btPow(btScalar(1) - body.getAngularDamping(), dt);
    // With a damping of 0.75 and a dt of 0.5, half the velocity is kept, so omega is doubled. A
    // damping of 1 keeps nothing and would divide by zero.
    if (kept > 0) omega /= kept;
    body.setAngularVelocity(ToBt(omega) * body.getAngularFactor());
    record.drivenThisStep = true;
}

// Trigger shapes of a body are collision objects of their own, which Bullet does not move along.
// They are placed after the commands, so they take the poses the step starts from.
void Scene::PoseFollowers() {
    if (_orderDirty) SortWriteOrder();
    for (BodyRecord* b : _withTriggers) {
        if (!b->inWorld || b->triggers.empty()) continue;
        const bool awake = b->body->isActive();
        const btTransform& pose = b->body->getWorldTransform();
        for (ColliderRecord* t : b->triggers) {
            if (!t->object) continue;
            // A trigger takes over its body's sleep state, so it does not stay active beside a
            // sleeping body. That body has not moved, so the trigger's pose needs no update.
            t->object->forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
            if (!awake) continue;
            const btTransform world = pose * t->followerLocal;
            t->object->setWorldTransform(world);
            t->object->setInterpolationWorldTransform(world);
        }
    }
}

// Rebuilds each list derived from the records: write order, bodies with triggers, continuous
// bodies, poll entries, lookup tables and layers in use. It must run whenever records come, go or
// enter the world.
void Scene::SortWriteOrder() {
    _writeOrder.clear();
    for (auto& b : _bodies) _writeOrder.push_back(b.get());
    // Lower depths are written first, so a parent's write cannot carry off a child that already
    // has its final pose. Equal depths keep record order.
    std::stable_sort(_writeOrder.begin(), _writeOrder.end(),
                     [](const BodyRecord* x, const BodyRecord* y) { return x->depth < y->depth; });
    _withTriggers.clear();
    for (auto& b : _bodies)
        if (!b->triggers.empty()) _withTriggers.push_back(b.get());
    btAlignedObjectArray<btRigidBody*>& continuous = _world->ContinuousBodies();
    continuous.clear();
    for (auto& b : _bodies)
        if (b->inWorld && b->continuous) continuous.push_back(b->body.get());
    _statics.clear();
    // The version is the one the record last saw, so a move made since then still shows up as a
    // difference.
    for (auto& c : _colliders)
        if (!c->body && c->inWorld) _statics.push_back({c->transform, c->transformVersion, c.get()});
    auto byTransform = [](const auto& a, const auto& b) { return a.first < b.first; };
    _staticAt.clear();
    for (uint32_t i = 0; i < _statics.size(); ++i) {
        // Only watched transforms are reported through _changes, so each one in the tables is
        // registered here.
        _changes.Watch(*_statics[i].transform);
        _staticAt.emplace_back(_statics[i].transform, i);
    }
    std::stable_sort(_staticAt.begin(), _staticAt.end(), byTransform);
    _bodyAt.clear();
    for (uint32_t i = 0; i < _bodies.size(); ++i) {
        _changes.Watch(*_bodies[i]->transform);
        _bodyAt.emplace_back(_bodies[i]->transform, i);
    }
    std::stable_sort(_bodyAt.begin(), _bodyAt.end(), byTransform);
    // Old indexes in _recheck may now name other bodies. A full check takes their place.
    _checkAll = true;
    _recheck.clear();
    _orderDirty = false;
    // The old set shows which layers are new: layers 0 and 1 before and 1 and 2 now leave only 2
    // as fresh. Row 1 is not touched, so RefreshFilters can still see that it changed.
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

// Copies simulated poses to the transforms, parents before children.
void Scene::WriteBack() {
    if (_orderDirty) SortWriteOrder();
    for (BodyRecord* b : _writeOrder) {
        if (!b->inWorld) continue;
        const btTransform& pose = b->body->getWorldTransform();
        // A parent written just before moved this transform: the body's pose still wins.
        const bool moved = b->transform->Version() != b->transformVersion;
        // A body that is awake but has not moved at all is skipped as well, so its transform
        // version does not rise for nothing.
        if (!moved && (!b->body->isActive() || (pose.getOrigin() == b->lastWritten.getOrigin() &&
                                                pose.getBasis() == b->lastWritten.getBasis())))
            continue;
        glm::vec3 position;
        glm::quat rotation;
        ObjectPose(*b, position, rotation);
        b->transform->SetPosition(position);
        b->transform->SetRotation(rotation);
        b->lastWritten = pose;
        // Marks the two writes above as physics' own; otherwise the next sync would teleport the
        // body to the pose it already has.
        b->transformVersion = b->transform->Version();
        _history.Record(*b->transform, position, rotation);
    }
}

void Scene::Step(float dt) {
    assert(!_stepping && "PhysicsWorld::Step is not re-entrant");
    assert(dt > 0.0f);
    // Repeats the asserts for builds where they are compiled out, and the negated test also
    // refuses NaN.
    if (_stepping || !(dt > 0.0f)) return;
    // Stays set until the hooks have run, so a hook that calls Step is refused.
    _stepping = true;
    _history.BeginStep();
    if (dt != _dt) {
        _dt = dt;
        for (auto& b : _bodies)
            if (b->body && b->rigidbody) ApplyDamping(*b);
    }
    // Transform moves go in before the commands, which then act on bodies in their new places. The
    // sync also brings the set of used layers up to date for the filter check.
    SyncTransforms();
    RefreshFilters(false);
    _active.clear();
    for (auto& b : _bodies) {
        if (!b->inWorld) continue;
        // A sleeping body driven in the last step is not idle: ApplyCommands still has to end its
        // spin, and its flags still have to be cleared.
        const bool idle = !b->hasPending && !b->hasMovePosition && !b->hasMoveRotation &&
                          !b->drivenLastStep && !b->angularSetSinceStep;
        if (idle && !b->body->isActive()) {
            // Without this a hook could be given the velocity from before the body fell asleep.
            b->contactVelocity.setZero();
            continue;
        }
        ApplyCommands(*b, dt);
        _active.push_back(b.get());
    }
    PoseFollowers();

    // With zero substeps Bullet advances once by exactly dt and keeps no remainder of time between
    // calls.
    _world->stepSimulation(dt, 0, dt);

    // Bodies left out of _active had none of these flags set.
    for (BodyRecord* b : _active) {
        b->drivenLastStep = b->drivenThisStep;
        b->drivenThisStep = false;
        b->angularSetSinceStep = false;
        // Bullet works out a kinematic body's velocity during the step from how far its pose was
        // moved, so it can only be read now.
        if (b->body->isKinematicObject()) b->contactVelocity = b->body->getLinearVelocity();
    }
    // Comes before the dispatch, so hooks see transforms that match the contacts they are told
    // about.
    WriteBack();
    _tracker.Collect(*_dispatcher, _settings.contactOffset);
    _events.clear();
    _eventPoints.clear();
    _tracker.Diff(_events, _eventPoints);
    Dispatch();
    _stepping = false;
}

}  // namespace engine::bullet
