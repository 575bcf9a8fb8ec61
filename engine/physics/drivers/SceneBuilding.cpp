// Registration of colliders and bodies, building their Bullet objects from the components, and
// applying a body's settings.

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/drivers/BulletMath.h"
#include "engine/physics/drivers/Scene.h"
#include "engine/physics/drivers/ShapeBuilder.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine::bullet {
namespace {

// Turns registered components into Bullet objects in two phases. Registration creates or retires
// records and sets dirty flags; Flush later drops dead bodies, gives each changed collider its
// owner and shape, and then builds the bodies whose make-up changed. A solid collider becomes part
// of its owner's shape, a trigger becomes a separate object that follows the owner, and a collider
// without an owner becomes a static object. Bullet keeps raw pointers to shapes and objects, so
// throughout, things leave the world before what they point at is freed. The Apply methods each
// push one group of settings to an existing Bullet body.
constexpr float SWEPT_RADIUS_SHARE = 0.85f;
constexpr float CCD_THRESHOLD_SHARE = 0.5f;
constexpr float MIN_CCD_THRESHOLD = 0.01f;
// Stands in for a radius when a body has no solids. Under continuous detection it gives a motion
// threshold of 0.025 and a swept radius of 0.0425.
constexpr float EMPTY_BODY_INNER_RADIUS = 0.05f;

// Counts the ancestors: a root gives 0, its grandchild 2. A parent therefore has a smaller depth
// than its children.
int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

template <typename R>
void InsertBySequence(std::vector<R*>& list, R* record) {
    // Keeps the list ascending by sequence, whatever order components are enabled in: inserting 5
    // into 3, 9 gives 3, 5, 9. BuildBody relies on this order when it takes the first solid's
    // material.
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
    // Written as a negated test so that NaN gives no damping too, along with zero and negative
    // drag.
    if (!(drag > 0.0f)) return 0;
    // Bullet multiplies velocity by (1 - damping)^dt, so the exponent -1/dt cancels out over one
    // step. With drag 1 and dt 0.02, damping is 1 - 1.02^-50, about 0.63, and a step scales
    // velocity by 1/1.02. The result fits only the dt it was computed for.
    return std::clamp(btScalar(1) - btPow(btScalar(1) + drag * dt, btScalar(-1) / dt), btScalar(0),
                      btScalar(1));
}

// A quaternion and its negative are the same rotation, hence the absolute value of w. It expects a
// unit quaternion; the tolerance lets through turns of up to roughly 0.16 degrees.
bool IsIdentity(const glm::quat& q) {
    return std::abs(std::abs(q.w) - 1.0f) < 1e-6f;
}

btVector3 AxisFactors(bool freezeX, bool freezeY, bool freezeZ) {
    return btVector3(freezeX ? 0 : 1, freezeY ? 0 : 1, freezeZ ? 0 : 1);
}

}  // namespace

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
    // The record lives on the heap, so this pointer and the tag's stay valid when _colliders grows
    // or shifts.
    collider._record = record.get();
    InsertBySequence(_colliders, std::move(record));
    _dirty = true;
}

void Scene::Unregister(Collider& collider) {
    ColliderRecord* record = collider._record;
    if (!record) return;
    // The component is cut loose at once, but the record and its Bullet object stay until the next
    // Flush. Enabling the collider again before then creates a fresh record beside the dead one.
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
    // The sign is dropped and the limit capped: -50 becomes 39, while 7 stays 7.
    record->maxAngularSpeed = std::min(std::abs(rigidbody._maxAngularVelocity), 39.0f);
    rigidbody._record = record.get();
    InsertBySequence(_bodies, std::move(record));
    // A new body can take over colliders on its object and below it, so owners must be looked up
    // again even for colliders that are not dirty.
    _dirty = _topologyDirty = true;
}

void Scene::Unregister(Rigidbody& rigidbody) {
    BodyRecord* record = rigidbody._record;
    if (!record) return;
    rigidbody._record = nullptr;
    record->rigidbody = nullptr;
    record->dead = true;
    // Uses the record's transform, so it must still exist when the body is unregistered.
    _history.Forget(*record->transform);
    _dirty = _topologyDirty = true;
}

void Scene::MarkDirty(ColliderRecord& record) {
    record.dirty = true;
    _dirty = true;
}

void Scene::MarkTopologyChanged() {
    _dirty = _topologyDirty = true;
}

// Flags all records on the object, which may carry several colliders. It leaves _dirty alone, so a
// layer change by itself does not make Flush rebuild anything.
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
    // The search starts at the collider's own object and the nearest registered body wins. A body
    // without a record is passed over, so its colliders go to the next one up, or become static if
    // there is none.
    for (const Transform* t = record.transform; t; t = t->Parent())
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
            rb && rb->_record && !rb->_record->dead)
            return rb->_record;
    return nullptr;
}

void Scene::Flush() {
    if (!_dirty) return;
    // Cleared before the work, so that a mark set during it, as DetachCollider does, survives and
    // causes another pass at the next Flush.
    _dirty = false;

    // Dead bodies go first, so that no collider is left pointing at a record that is about to be
    // erased. Their colliders are marked dirty and find a new owner in the loop below.
    for (auto& b : _bodies) {
        if (!b->dead) continue;
        for (ColliderRecord* c : b->solids) c->dirty = true;
        for (ColliderRecord* c : b->triggers) {
            // Runs while the owner link is still set; with a null body, RemoveOwnObject would
            // treat the trigger as a static collider and wake its surroundings.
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
        // Without a topology change a clean collider keeps its known owner, which saves the walk
        // up the hierarchy.
        BodyRecord* owner = (_topologyDirty || c->dirty) ? FindOwner(*c) : c->body;
        if (owner == c->body && !c->dirty) continue;
        // Must come before BuildColliderShape, which replaces the shape that the old body or
        // object may still be using.
        DetachCollider(*c);
        BuildColliderShape(*c);
        c->body = c->tag.body = owner;
        c->dirty = false;
        if (owner) {
            // The trigger flag was refreshed by BuildColliderShape just above, so a collider that
            // changed kind lands in the right list.
            InsertBySequence(c->trigger ? owner->triggers : owner->solids, c.get());
            owner->reshape = true;
        } else {
            AddStaticObject(*c);
        }
    }
    std::erase_if(_colliders, [](const std::unique_ptr<ColliderRecord>& c) { return c->dead; });

    // Bodies wait until all colliders are sorted out, so one that gained or lost several is built
    // once, from its final lists.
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
        // The body stays out of the world until BuildBody gives it a new shape and adds it back,
        // which Flush does later in the same pass.
        body->reshape = true;
        _dirty = true;
        record.body = record.tag.body = nullptr;
    }
    RemoveOwnObject(record);
    record.childIndex = -1;
}

void Scene::BuildColliderShape(ColliderRecord& record) {
    Collider& collider = *record.collider;
    // The scale is baked into the shape, so a scale change needs a new shape; builtScale below
    // records which one this was made for.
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
    // The centre is scaled first and then rotated. A centre of (1, 0, 0) with scale 2 and a 90
    // degree turn about Y lies at (0, 0, -2) from the object's position.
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
    // Out-of-range settings are limited here and the component keeps its own values: friction -1
    // becomes 0, bounciness 1.5 becomes 1.
    object->setFriction(std::max(0.0f, record.collider->_friction));
    object->setRestitution(std::clamp(record.collider->_bounciness, 0.0f, 1.0f));
    object->setUserPointer(&record.tag);
    const int layer = record.transform->gameObject().layer();
    _world->addCollisionObject(object.get(), int(Layers::Bit(layer)), int(Layers::CollisionMask(layer)));
    // A plain collision object starts awake; a static one must sleep or it is tested every step.
    object->forceActivationState(ISLAND_SLEEPING);
    record.object = std::move(object);
    record.inWorld = true;
    // Remembers which version of the transform this pose came from, so that a later move can be
    // told apart.
    record.transformVersion = record.transform->Version();
    btVector3 lo, hi;
    record.object->getCollisionShape()->getAabb(pose, lo, hi);
    WakeAround(lo, hi);
}

void Scene::RemoveOwnObject(ColliderRecord& record) {
    // Solids owned by a body have no object of their own, so callers may pass any collider record.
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
    // Followers leave together with the body but keep their objects, so AddBodyToWorld can put the
    // same ones back.
    for (ColliderRecord* t : record.triggers)
        if (t->object && t->inWorld) {
            _world->removeCollisionObject(t->object.get());
            t->inWorld = false;
        }
    btVector3 lo, hi;
    // The box is read while the body still has its shape and place; its neighbours are woken once
    // it has gone.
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
    // Bullet's addRigidBody can give the body the world's gravity, so the body's own setting is
    // applied after it.
    ApplyGravity(record);
    if (record.rigidbody && record.rigidbody->_isKinematic) {
        // A kinematic body must not fall asleep, since it is moved from outside and not by forces.
        record.body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        record.body->forceActivationState(ACTIVE_TAG);
        // Without this, rest time gathered before the removal would count towards falling asleep
        // again.
        record.body->setDeactivationTime(0);
    }
    // Comes after the activation state is set, because AddFollower copies whether the body is
    // awake. A trigger without an object gets a new one; one that was only taken out is added
    // again.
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
    // The body goes before ownShape because it points at that shape.
    record.body.reset();
    record.ownShape.reset();
}

void Scene::BuildBody(BodyRecord& record) {
    assert(record.rigidbody);
    Rigidbody& rb = *record.rigidbody;
    // The saved velocities matter when there is no Bullet body, as after Rebuild. Otherwise the
    // live ones replace them, so a change of shape does not stop a moving body.
    btVector3 linear = record.savedLinearVelocity;
    btVector3 angular = record.savedAngularVelocity;
    const bool existed = record.body != nullptr;
    if (existed) {
        linear = record.body->getLinearVelocity();
        angular = record.body->getAngularVelocity();
        RemoveBodyFromWorld(record);
        // Followers are dropped entirely, because their shape and their offset from the centre of
        // mass may both change. AddBodyToWorld creates them again.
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
        // World-space offsets are turned into the object's axes but not divided by its scale, so
        // the distances stay in world units.
        c.relativePosition = toObject * (ct.Position() + center - objectPosition);
        // Normalized because rounding in the product would upset IsIdentity, which judges by w
        // alone.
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
    // Volumes 1 at x = 0 and 3 at x = 4 put the centre at x = 12 / 4 = 3. With no solids it is the
    // object's origin; if the total volume is zero, the first solid's centre is used, which avoids
    // dividing by zero.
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
        // A lone solid's centre is also the centre of mass, so its shape needs no offset. The
        // collider record keeps owning the shape, and ownShape stays empty.
        shape = record.solids[0]->shape.get();
        record.solids[0]->childIndex = 0;
    } else {
        auto compound = std::make_unique<btCompoundShape>(false, int(record.solids.size()));
        for (size_t i = 0; i < record.solids.size(); ++i) {
            ColliderRecord& c = *record.solids[i];
            // Bullet treats a body's origin as its centre of mass, so the children are placed
            // relative to that and not to the object's origin. The compound does not own the child
            // shapes.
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
            // When no solid has volume they share the mass equally, so the shares still add up to
            // 1.
            const float share = volume > 0.0f ? c->volume / volume : 1.0f / float(record.solids.size());
            const glm::mat3 r = glm::mat3_cast(c->relativeRotation);
            const glm::mat3 own(glm::vec3(c->unitInertia.x(), 0, 0), glm::vec3(0, c->unitInertia.y(), 0),
                                glm::vec3(0, 0, c->unitInertia.z()));
            const glm::vec3 d = c->relativePosition - record.centerOfMass;
            // The first part turns the solid's own inertia into the object's axes; the second is
            // the parallel axis term. For the volumes 1 and 3 above, the offsets are -3 and 1
            // along x, which adds 0.25 * 9 + 0.75 * 1 = 3 about y and z and nothing about x.
            total += share * (r * own * glm::transpose(r) +
                              (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d)));
            // The smallest solid decides, so that continuous detection is fine enough for the
            // thinnest part.
            record.innerRadius = std::min(record.innerRadius, c->innerRadius);
        }
        record.unitInertia = btVector3(total[0][0], total[1][1], total[2][2]);
    }

    const btTransform pose = BodyPoseFor(record, objectPosition, objectRotation);
    if (!existed) {
        // No motion state is passed, so poses are set on the body explicitly, as below.
        btRigidBody::btRigidBodyConstructionInfo info(rb._mass, nullptr, shape,
                                                      record.unitInertia * rb._mass);
        info.m_linearSleepingThreshold = _settings.sleepLinearSpeed;
        info.m_angularSleepingThreshold = _settings.sleepAngularSpeed;
        record.body = std::make_unique<btRigidBody>(info);
        record.body->setUserPointer(&record.tag);
    } else {
        // The same btRigidBody is kept and only its shape is swapped, so pointers to it remain
        // valid.
        record.body->setCollisionShape(shape);
    }
    btRigidBody& body = *record.body;
    body.setWorldTransform(pose);
    // Set together with the world transform so that no older pose is left behind in the body.
    body.setInterpolationWorldTransform(pose);
    record.lastWritten = pose;
    record.transformVersion = t.Version();
    record.depth = Depth(t);
    _history.Reset(t, objectPosition, objectRotation);

    // Needs the inertia and the pose set above, since the world-space inertia depends on the
    // orientation. ApplyContinuous likewise needs innerRadius.
    ApplyMass(record);
    ApplyDamping(record);
    ApplyConstraints(record, false);
    ApplyContinuous(record);
    ApplyMaterial(record);
    if (!rb._isKinematic) {
        // The factors come from ApplyConstraints, so it has to run first; carried-over motion
        // along or about a frozen axis becomes zero.
        body.setLinearVelocity(linear * body.getLinearFactor());
        body.setAngularVelocity(angular * body.getAngularFactor());
    } else {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    // Must be ready before AddBodyToWorld, where AddFollower reads it to place the trigger.
    for (ColliderRecord* c : record.triggers)
        c->followerLocal = MakeTransform(c->relativePosition - record.centerOfMass, c->relativeRotation);
    AddBodyToWorld(record);
    record.reshape = false;
}

void Scene::AddFollower(BodyRecord& body, ColliderRecord& trigger) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(trigger.shape.get());
    // Kinematic without contact response: the object moves with the body and reports overlaps but
    // pushes nothing.
    object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // followerLocal is measured from the centre of mass, which is where the body's world transform
    // sits.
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
    // Flush erases dead records, so going on with one would leave the reference dangling.
    if (record.dead) return nullptr;
    // Flush handles all pending changes, not just this body's, so other bodies may be built or
    // removed as well.
    if (!record.body) Flush();
    return record.body.get();
}

void Scene::ApplyMass(BodyRecord& record) {
    btRigidBody& body = *record.body;
    const Rigidbody& rb = *record.rigidbody;
    // Both type flags are cleared first, so switching works in either direction while unrelated
    // flags are kept.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (rb._isKinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        // Computed inertia grows with mass: 0.4 per unit at mass 5 gives 2. An override is used as
        // it stands, without scaling.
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
    // Leaving and re-entering the world drops the pairs cached under the old type and lets
    // AddBodyToWorld choose the activation state that suits the new one. A body that was out stays
    // out.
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
    // The flag keeps Bullet from writing the world's gravity over the body's own; the value set
    // below is what takes effect.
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
    // BuildBody passes false because it sets the velocities itself afterwards, already multiplied
    // by the factors.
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
        // An inner radius of 0.5 gives a threshold of 0.25 and a swept radius of 0.425. At 0.01
        // the share would be 0.005, so the minimum of 0.01 applies.
        body.setCcdMotionThreshold(std::max(MIN_CCD_THRESHOLD, CCD_THRESHOLD_SHARE * record.innerRadius));
        body.setCcdSweptSphereRadius(SWEPT_RADIUS_SHARE * record.innerRadius);
    } else {
        // A zero threshold switches Bullet's continuous detection off for this body.
        body.setCcdMotionThreshold(0);
        body.setCcdSweptSphereRadius(0);
    }
}

void Scene::ApplyMaterial(BodyRecord& record) {
    // A Bullet body has a single friction and restitution, so the solid with the lowest sequence
    // speaks for all of them here. A body without solids gets 0.6 and 0.
    const Collider* first = record.solids.empty() ? nullptr : record.solids[0]->collider;
    record.body->setFriction(first ? std::max(0.0f, first->_friction) : 0.6f);
    record.body->setRestitution(first ? std::clamp(first->_bounciness, 0.0f, 1.0f) : 0.0f);
}

void Scene::SetGravity(const glm::vec3& gravity) {
    // Stored first because ApplyGravity reads it below. CreateWorld uses it too, so a changed
    // gravity survives Rebuild.
    _gravity = gravity;
    _world->setGravity(ToBt(gravity));
    // Bullet only updates awake bodies; sleeping ones would wake with the old gravity.
    for (auto& b : _bodies)
        if (b->body && b->rigidbody) ApplyGravity(*b);
}

}  // namespace engine::bullet
