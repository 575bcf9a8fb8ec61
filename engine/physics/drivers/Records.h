#pragma once
// What the physics scene keeps for each registered collider and body. Private to the module.

#include "engine/core/Transform.h"

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::bullet {

class Scene;
struct BodyRecord;
struct ColliderRecord;

/// What the user pointer of every Bullet collision object of the scene points at.
struct ObjectTag {
    /// The body the object belongs to: the body itself, or the owner of a trigger; nullptr for a
    /// static collider.
    BodyRecord* body = nullptr;
    /// The collider of a static or trigger object; nullptr for a body's own object, whose
    /// colliders are found by the contact's child index.
    ColliderRecord* collider = nullptr;
};

struct ColliderRecord {
    Collider* collider = nullptr;  // nullptr once the component is gone
    uint64_t sequence = 0;
    Transform* transform = nullptr;
    Scene* scene = nullptr;

    /// The body it moves with; nullptr when static.
    BodyRecord* body = nullptr;
    /// The shape at the object's scale, in the collider's frame (centre not included).
    std::unique_ptr<btCollisionShape> shape;
    glm::vec3 builtScale{1.0f};
    bool trigger = false;  // as built
    float volume = 0.0f;
    /// Half of the thinnest extent: what a swept sphere may safely use.
    float innerRadius = 0.0f;
    /// The shape's inertia for a mass of 1, about its own centre, in its own frame.
    btVector3 unitInertia{0, 0, 0};
    /// Pose of the shape relative to the body's object (body attached), unscaled world units.
    glm::vec3 relativePosition{0.0f};
    glm::quat relativeRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Index in the body's compound shape (or 0 when the body uses this shape alone).
    int childIndex = -1;

    /// Own Bullet object: a static solid, a static trigger, or a trigger following its body.
    std::unique_ptr<btCollisionObject> object;
    /// Follower: pose in the body's (centre of mass) frame.
    btTransform followerLocal = btTransform::getIdentity();
    uint64_t transformVersion = 0;  // static: the transform as last synced
    ObjectTag tag;
    bool inWorld = false;

    bool dirty = true;  // rebuild the shape and placement at the next flush
    bool dead = false;  // unregistered: removed at the next flush
    bool layerDirty = false;
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;  // nullptr once the component is gone
    uint64_t sequence = 0;
    Transform* transform = nullptr;
    Scene* scene = nullptr;

    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> ownShape;  // compound or empty shape; a lone solid's shape is its own
    std::vector<ColliderRecord*> solids;         // creation order; compound child i is solids[i]
    std::vector<ColliderRecord*> triggers;
    bool compound = false;
    /// Centre of mass in the object's frame (rotated with it), world units.
    glm::vec3 centerOfMass{0.0f};
    /// Inertia the colliders give for a mass of 1 (diagonal, object frame).
    btVector3 unitInertia{0, 0, 0};
    bool inertiaOverridden = false;
    btVector3 inertiaOverride{0, 0, 0};
    float innerRadius = 0.0f;
    int depth = 0;                  // hierarchy depth of the object: poses are written parents first
    uint64_t transformVersion = 0;  // the transform as last written or synced
    btTransform lastWritten = btTransform::getIdentity();
    ObjectTag tag;
    bool inWorld = false;
    bool reshape = true;  // rebuild the shape and mass properties at the next flush
    bool dead = false;
    bool layerDirty = false;
    /// Velocities a new Bullet body starts with (carried over by Scene::Rebuild).
    btVector3 savedLinearVelocity{0, 0, 0};
    btVector3 savedAngularVelocity{0, 0, 0};

    // ---- Runtime ----
    float maxAngularSpeed = 7.0f;
    bool continuous = false;
    glm::vec3 pendingForce{0.0f};
    glm::vec3 pendingTorque{0.0f};
    glm::vec3 pendingAngularAcceleration{0.0f};
    glm::vec3 pendingImpulse{0.0f};
    glm::vec3 pendingVelocityChange{0.0f};
    glm::vec3 pendingAngularImpulse{0.0f};
    glm::vec3 pendingAngularVelocityChange{0.0f};
    bool hasPending = false;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    glm::vec3 movePosition{0.0f};
    glm::quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool drivenThisStep = false;
    bool drivenLastStep = false;
    bool angularSetSinceStep = false;
    /// Velocity the contacts of this step report (before the solver for a dynamic body).
    btVector3 contactVelocity{0, 0, 0};
};

/// The tag of a Bullet object, or nullptr for objects that are not the scene's (queries).
inline ObjectTag* TagOf(const btCollisionObject* object) {
    return object ? static_cast<ObjectTag*>(object->getUserPointer()) : nullptr;
}

/// The collider of an object's contact or hit; childIndex picks a compound body's child.
inline ColliderRecord* ResolveCollider(const ObjectTag* tag, int childIndex) {
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    const BodyRecord* body = tag->body;
    if (!body || body->solids.empty()) return nullptr;
    if (!body->compound) return body->solids[0];
    if (childIndex < 0 || childIndex >= int(body->solids.size())) return nullptr;
    return body->solids[size_t(childIndex)];
}

}  // namespace engine::bullet
