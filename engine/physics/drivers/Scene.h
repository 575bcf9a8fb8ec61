#pragma once
// The Bullet side of PhysicsWorld: owns the Bullet world and a record for every registered
// collider and body, keeps them in step with the components and transforms, runs the step, and
// turns manifolds into the components' contact and trigger hooks.
//
// One class, several files by concern: Scene.cpp (the world's lifetime), SceneBuilding.cpp
// (registration, Bullet objects, body settings), SceneStepping.cpp (sync, step, write-back),
// SceneEvents.cpp (contact and trigger hooks), SceneQueries.cpp (raycasts, overlaps).

#include "engine/core/Object.h"
#include "engine/core/SteppedPoses.h"
#include "engine/core/TransformChangeList.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/drivers/ContactTracker.h"
#include "engine/physics/drivers/DynamicsWorld.h"
#include "engine/physics/drivers/Records.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace engine::bullet {

class Scene {
public:
    /// The next number of the creation order shared by colliders and bodies.
    static uint64_t NextSequence();

    explicit Scene(const PhysicsSettings& settings);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // ---- Registration (the components' enable and disable hooks) ----
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& rigidbody);
    void Unregister(Rigidbody& rigidbody);
    /// A collider's shape, centre, trigger flag or material changed.
    void MarkDirty(ColliderRecord& record);
    void MarkTopologyChanged();
    void MarkLayerChanged(GameObject& object);

    // ---- Keeping Bullet in step ----
    /// Builds, rebuilds and removes Bullet objects for what changed.
    void Flush();
    /// Flush, then teleports what code moved since the last step.
    void SyncTransforms();
    void Step(float dt);
    void Rebuild();

    // ---- Body operations (Rigidbody's methods) ----
    /// The body's Bullet body, built now when it is still pending; nullptr when it cannot be.
    btRigidBody* EnsureBody(BodyRecord& record);
    void ApplyKinematic(BodyRecord& record);
    void ApplyMass(BodyRecord& record);
    void ApplyDamping(BodyRecord& record);
    void ApplyGravity(BodyRecord& record);
    void ApplyConstraints(BodyRecord& record, bool zeroFrozenVelocity);
    void ApplyContinuous(BodyRecord& record);
    /// Moves the body (and its object's transform) to an object pose at once.
    void Teleport(BodyRecord& record, const glm::vec3& position, const glm::quat& rotation);
    /// The object's pose from the body's.
    void ObjectPose(const BodyRecord& record, glm::vec3& position, glm::quat& rotation) const;

    glm::vec3 gravity() const { return _gravity; }
    void SetGravity(const glm::vec3& gravity);

    // ---- Queries ----
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t mask,
                 QueryTriggers triggers, RaycastHit& hit);
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       uint32_t mask, QueryTriggers triggers);
    std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& pose, uint32_t mask,
                                   QueryTriggers triggers);

    int BodyCount() const;
    int StaticColliderCount() const;
    int TouchingPairCount() const { return int(_tracker.TouchingCount()); }

private:
    struct PendingEvent {
        ContactEventKind kind;
        bool trigger;
        Ref<Collider> a;
        Ref<Collider> b;
        uint32_t pointBegin, pointCount;
    };

    void CreateWorld();
    void DestroyWorld();
    BodyRecord* FindOwner(const ColliderRecord& record) const;
    void DetachCollider(ColliderRecord& record);
    void BuildColliderShape(ColliderRecord& record);
    void AddStaticObject(ColliderRecord& record);
    void RemoveOwnObject(ColliderRecord& record);
    void BuildBody(BodyRecord& record);
    void RemoveBody(BodyRecord& record);
    void AddFollower(BodyRecord& body, ColliderRecord& trigger);
    void ApplyMaterial(BodyRecord& record);
    void ApplyCommands(BodyRecord& record, float dt);
    void Drive(BodyRecord& record, const glm::quat& target, float dt);
    void PoseFollowers();
    void WriteBack();
    void TeleportStatic(ColliderRecord& record);
    void TeleportFromTransform(BodyRecord& record);
    void WakeAround(const btVector3& lo, const btVector3& hi);
    void RefreshFilters(bool all);
    void SortWriteOrder();
    void Dispatch();
    void Deliver(const PendingEvent& event, bool toA);
    btTransform BodyPoseFor(const BodyRecord& record, const glm::vec3& position,
                            const glm::quat& rotation) const;
    btTransform ColliderPose(const ColliderRecord& record) const;
    void AddBodyToWorld(BodyRecord& record);
    void RemoveBodyFromWorld(BodyRecord& record);
    void Refilter(btCollisionObject& object, int layer);

    PhysicsSettings _settings;
    glm::vec3 _gravity;
    float _dt = 0.02f;

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<DynamicsWorld> _world;
    PairFilter _filter;

    std::vector<std::unique_ptr<ColliderRecord>> _colliders;  // by sequence
    std::vector<std::unique_ptr<BodyRecord>> _bodies;         // by sequence
    std::vector<BodyRecord*> _writeOrder;                     // parents first
    std::vector<BodyRecord*> _withTriggers;                   // by sequence: the ones with followers
    /// Static colliders with the transform version last seen, polled each step for moves.
    struct StaticPoll {
        Transform* transform;
        uint64_t version;
        ColliderRecord* record;
    };
    std::vector<StaticPoll> _statics;
    // Moves made by code reach the step through the transforms that report a change, looked up
    // here (transform, index in _statics or _bodies; sorted by transform). After the records
    // change, one step checks them all.
    TransformChangeList _changes;
    std::vector<std::pair<const Transform*, uint32_t>> _staticAt, _bodyAt;
    std::vector<uint32_t> _recheck;  // moved bodies out of the simulation, checked again each step
    // SyncTransforms' working lists, kept so that a step allocates nothing.
    std::vector<Transform*> _changed;
    std::vector<uint32_t> _checkStatics, _checkBodies;
    bool _checkAll = true;
    std::vector<BodyRecord*> _active;  // bodies the current step touched
    std::array<uint32_t, 32> _matrix{};
    uint32_t _usedLayers = 0;  // layers of the objects in the simulation: their rows are watched

    // The bodies' poses at the last two steps, for drawing between them; what code places resets it.
    SteppedPoses _history;

    ContactTracker _tracker;
    std::vector<ContactEvent> _events;
    std::vector<ContactPoint> _eventPoints;
    std::vector<PendingEvent> _pending;
    std::vector<ContactPoint> _pendingPoints;
    Collision _collision;

    bool _dirty = false;
    bool _layersDirty = false;
    bool _topologyDirty = false;
    bool _orderDirty = true;
    bool _stepping = false;
};

}  // namespace engine::bullet
