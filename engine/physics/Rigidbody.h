#pragma once
// A simulated body: the object (and its colliders, on it and below it) moves under forces,
// gravity and contacts, or follows MovePosition/MoveRotation when kinematic.
//
// Units: world units, seconds, radians, mass units (a body of mass 1 weighs 9.81 newtons).
// Every method is for the main thread, in any phase (frame, fixed step, contact callback).
// Reads give the body's state as of the last step (or the last write); Add* and Move* act at the
// start of the next step. Without an active PhysicsWorld, or while the component is disabled or
// its object inactive, the body is not simulated: reads give zeros (the pose reads the
// transform) and writes are dropped.
//
// The centre of mass is the centre of the colliders (volume-weighted); the inertia tensor is
// diagonal in the object's frame.

#include "engine/core/Component.h"
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

class ComponentRegistry;
class PhysicsWorld;
namespace bullet {
class Scene;
struct BodyRecord;
}  // namespace bullet

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // ---- Settings ----
    /// Mass units, > 0 (other values are refused with an assertion). Default 1.
    float mass() const { return _mass; }
    void SetMass(float mass);
    /// Linear drag per second, >= 0: each step the velocity is divided by (1 + drag * dt).
    /// Default 0.
    float drag() const { return _drag; }
    void SetDrag(float drag);
    /// Angular drag per second, >= 0, as for drag. Default 0.05.
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);
    /// Whether the world's gravity acts on the body. Default true.
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    /// A kinematic body is moved only by MovePosition/MoveRotation (or its transform); it pushes
    /// and carries dynamic bodies but forces, gravity and contacts do not move it. Switching
    /// either way at run time zeroes the velocities and wakes the body.
    bool isKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic);
    /// World axes frozen for position and rotation. Freezing an axis zeroes the velocity along
    /// it; velocity writes, forces and contacts then leave it alone.
    RigidbodyConstraints constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    /// Continuous detection keeps a fast body from passing through thin static or kinematic
    /// colliders (meant for the few fast bodies, such as the player's).
    CollisionDetectionMode collisionDetectionMode() const { return _collisionDetection; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    /// Largest angular speed the simulation gives the body, radians per second; default 7. A
    /// negative value is read as its magnitude; values are capped at 39 (the most a 0.02 s step
    /// can turn reliably). MoveRotation is not limited by it.
    float maxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    // ---- State ----
    /// The object's world pose as the body has it (not the centre of mass).
    glm::vec3 position() const;
    glm::quat rotation() const;
    /// Teleports the body and its object at once; velocities are kept. Prefer MovePosition to
    /// move a kinematic body so that it carries what stands on it.
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    /// Velocity of the centre of mass, units/s. Setting it replaces the old one (frozen axes stay
    /// 0) and wakes the body; on a kinematic body (whose velocity comes from its moves) it is
    /// ignored.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    /// World angular velocity, radians/s. Setting it replaces the old one and wakes the body;
    /// ignored on a kinematic body.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);
    /// World position of the centre of mass.
    glm::vec3 worldCenterOfMass() const;

    // ---- Forces (act at the start of the next step; wake the body; ignored when kinematic) ----
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// World torque; Force: N*units over one step, Acceleration: rad/s^2 over one step,
    /// Impulse: angular impulse, VelocityChange: rad/s at once.
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // ---- Moves for the next step ----
    /// Kinematic body: moves there during the next step, so what it touches is pushed and
    /// carried. Dynamic body: its position is set there at the start of the next step, keeping
    /// its velocity and its contacts. The last call before a step wins.
    void MovePosition(const glm::vec3& position);
    /// Kinematic body: turns there during the next step. Dynamic body: is driven there over the
    /// next step by its angular velocity, so contacts see the turn; at the first step with no
    /// MoveRotation after driven ones its angular velocity is zeroed (unless it was set since).
    /// A dynamic body turns about its centre of mass.
    void MoveRotation(const glm::quat& rotation);

    // ---- Sleep ----
    /// Puts a dynamic body to sleep (velocities zeroed) until something touches, pushes or wakes
    /// it. Kinematic bodies never sleep.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // ---- Inertia ----
    /// Diagonal of the inertia tensor in the object's frame (mass units x units^2).
    glm::vec3 inertiaTensor() const;
    /// Overrides the inertia the colliders give (each component > 0, or 0 to stop rotation about
    /// that axis) until ResetInertiaTensor or a change of the colliders.
    void SetInertiaTensor(const glm::vec3& diagonal);
    /// Back to the inertia tensor the colliders and the mass give.
    void ResetInertiaTensor();
    /// The tensor's principal axes are the object's axes: only the identity is kept; other
    /// rotations are logged and read as the identity.
    glm::quat inertiaTensorRotation() const { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }
    void SetInertiaTensorRotation(const glm::quat& rotation);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class bullet::Scene;
    friend void RegisterPhysicsComponents(ComponentRegistry& registry);

    bullet::BodyRecord* Record() const;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    CollisionDetectionMode _collisionDetection = CollisionDetectionMode::Discrete;
    float _maxAngularVelocity = 7.0f;
    uint64_t _sequence;
    bullet::BodyRecord* _record = nullptr;
};

}  // namespace engine
