/*
 * Keeps a body's settings in the component and its simulated state in a bullet::BodyRecord,
 * reached through _record. Setters store the value first and then have the scene apply it if a
 * Bullet body exists, so settings made while the body is not simulated are kept. Forces and moves
 * are only noted in the record for the next step, while velocity writes and teleports go through
 * at once. A record can exist without a body, which is why many methods test both pointers.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/drivers/BulletMath.h"
#include "engine/physics/drivers/Scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

using bullet::ToBt;
using bullet::ToGlm;

namespace {
// At the 0.02 s step, 39 rad/s is a turn of 0.78 rad, just under a quarter of pi (0.785).
constexpr float MAX_ANGULAR_SPEED_CAP = 39.0f;
}

// The number is drawn at construction, not in OnEnable, so disabling and enabling the component
// does not change its place in the creation order.
Rigidbody::Rigidbody() : _sequence(bullet::Scene::NextSequence()) {}

Rigidbody::~Rigidbody() {
    // Goes through the record's own scene rather than PhysicsWorld::Instance(), so the body leaves
    // the scene that holds it.
    if (_record) _record->scene->Unregister(*this);
}

void Rigidbody::OnEnable() {
    // With no world yet this does nothing; the PhysicsWorld constructor picks up active bodies
    // when it runs.
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->_scene->Register(*this);
}

void Rigidbody::OnDisable() {
    if (_record) _record->scene->Unregister(*this);
}

bullet::BodyRecord* Rigidbody::Record() const {
    return _record;
}

// ---- Settings ----

void Rigidbody::SetMass(float mass) {
    assert(mass > 0.0f && std::isfinite(mass) && "Rigidbody mass must be positive");
    // Repeats the test for builds where assert is compiled out; the old mass then stays. Writing
    // it as !(mass > 0) also catches NaN, for which mass <= 0 would be false.
    if (!(mass > 0.0f) || !std::isfinite(mass)) return;
    _mass = mass;
    if (_record && _record->body) _record->scene->ApplyMass(*_record);
}

void Rigidbody::SetDrag(float drag) {
    // Negative drag becomes 0. So does NaN, since std::max returns its first argument when the
    // comparison is false.
    _drag = std::max(0.0f, drag);
    if (_record && _record->body) _record->scene->ApplyDamping(*_record);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    _angularDrag = std::max(0.0f, angularDrag);
    if (_record && _record->body) _record->scene->ApplyDamping(*_record);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    if (_record && _record->body) _record->scene->ApplyGravity(*_record);
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Applying the switch zeroes the velocities and wakes the body, so a call that changes nothing
    // must stop here.
    if (kinematic == _isKinematic) return;
    _isKinematic = kinematic;
    if (_record && _record->body) _record->scene->ApplyKinematic(*_record);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    // Drops bits outside the six axis flags, so the stored value holds known flags only.
    _constraints = constraints & RigidbodyConstraints::FreezeAll;
    if (_record && _record->body) _record->scene->ApplyConstraints(*_record, true);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    _collisionDetection = mode;
    if (_record && _record->body) _record->scene->ApplyContinuous(*_record);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    // -5 is stored as 5, and -50 as 39. The limit lives in the record, not in the Bullet body, so
    // a record alone is enough to update it.
    _maxAngularVelocity = std::min(std::abs(radiansPerSecond), MAX_ANGULAR_SPEED_CAP);
    if (_record) _record->maxAngularSpeed = _maxAngularVelocity;
}

// ---- State ----

glm::vec3 Rigidbody::position() const {
    if (!_record || !_record->body) return transform().Position();
    glm::vec3 p;
    glm::quat q;
    // Bullet keeps the body's origin at the centre of mass, so the object's position has to be
    // worked out by the scene. The orientation needs no such step, as rotation() shows.
    _record->scene->ObjectPose(*_record, p, q);
    return p;
}

glm::quat Rigidbody::rotation() const {
    if (!_record || !_record->body) return transform().Rotation();
    return ToGlm(_record->body->getOrientation());
}

void Rigidbody::SetPosition(const glm::vec3& position) {
    // Unlike a velocity write, a pose write is not dropped when the body is not simulated: it goes
    // to the transform.
    if (!_record) {
        transform().SetPosition(position);
        return;
    }
    // Teleport takes a whole pose, so the current rotation is passed along to keep it; SetRotation
    // does the same with the position.
    _record->scene->Teleport(*_record, position, rotation());
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
    if (!_record) {
        transform().SetRotation(rotation);
        return;
    }
    _record->scene->Teleport(*_record, position(), glm::normalize(rotation));
}

glm::vec3 Rigidbody::velocity() const {
    return _record && _record->body ? ToGlm(_record->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!_record || _isKinematic) return;
    btRigidBody* body = _record->scene->EnsureBody(*_record);
    if (!body) return;
    // The factor is 0 on a frozen axis: with y frozen, (3, 2, 0) is stored as (3, 0, 0).
    body->setLinearVelocity(ToBt(velocity) * body->getLinearFactor());
    // Setting a velocity does not wake a Bullet body, and a sleeping one is not moved, so it is
    // activated explicitly.
    body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return _record && _record->body ? ToGlm(_record->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (!_record || _isKinematic) return;
    btRigidBody* body = _record->scene->EnsureBody(*_record);
    if (!body) return;
    body->setAngularVelocity(ToBt(angularVelocity) * body->getAngularFactor());
    body->activate(true);
    // Marks the spin as deliberate, so that the step ending a run of MoveRotation calls does not
    // zero it.
    _record->angularSetSinceStep = true;
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (_record && _record->body) return ToGlm(_record->body->getCenterOfMassPosition());
    return transform().Position();
}

// ---- Forces ----

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // The kinematic test is made at the call, so a force given to a kinematic body is dropped, not
    // saved for a later switch to dynamic.
    if (!_record || _isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            _record->pendingForce += force;
            break;
        case ForceMode::Acceleration:
            // Turned into a force so that it can share one sum with Force: 3 units/s^2 on a mass
            // of 2 adds 6.
            _record->pendingForce += force * _mass;
            break;
        case ForceMode::Impulse:
            _record->pendingImpulse += force;
            break;
        case ForceMode::VelocityChange:
            _record->pendingVelocityChange += force;
            break;
    }
    _record->hasPending = true;
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!_record || _isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            _record->pendingTorque += torque;
            break;
        case ForceMode::Acceleration:
            // Kept in a sum of its own: the torque for an angular acceleration depends on the
            // inertia about the axis, so multiplying by _mass, as AddForce does, would not convert
            // it.
            _record->pendingAngularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            _record->pendingAngularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            _record->pendingAngularVelocityChange += torque;
            break;
    }
    _record->hasPending = true;
}

// ---- Moves ----

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (!_record) return;
    // Assigned, not added as forces are, so the last call before a step wins. Kinematic bodies are
    // let through, since this is how they are moved.
    _record->movePosition = position;
    _record->hasMovePosition = true;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    if (!_record) return;
    _record->moveRotation = glm::normalize(rotation);
    _record->hasMoveRotation = true;
}

// ---- Sleep ----

void Rigidbody::Sleep() {
    if (!_record || _isKinematic) return;
    btRigidBody* body = _record->scene->EnsureBody(*_record);
    if (!body) return;
    // The velocities are cleared before the state is set, so the body does not resume its old
    // motion when it wakes.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (!_record) return;
    if (btRigidBody* body = _record->scene->EnsureBody(*_record)) body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return _record && _record->body && _record->body->getActivationState() == ISLAND_SLEEPING;
}

// ---- Inertia ----

glm::vec3 Rigidbody::inertiaTensor() const {
    if (!_record || !_record->body) return glm::vec3(0.0f);
    // unitInertia is per unit of mass: 0.4 on an axis with mass 5 gives 2. An override is returned
    // as it was set, with no scaling by mass.
    return ToGlm(_record->inertiaOverridden ? _record->inertiaOverride : _record->unitInertia * _mass);
}

void Rigidbody::SetInertiaTensor(const glm::vec3& diagonal) {
    if (!_record) return;
    _record->inertiaOverridden = true;
    // Negative components become 0, which stops rotation about that axis. The override is stored
    // even when there is no body yet.
    _record->inertiaOverride = ToBt(glm::max(diagonal, glm::vec3(0.0f)));
    if (_record->body) _record->scene->ApplyMass(*_record);
}

void Rigidbody::ResetInertiaTensor() {
    if (!_record) return;
    _record->inertiaOverridden = false;
    if (_record->body) _record->scene->ApplyMass(*_record);
}

void Rigidbody::SetInertiaTensorRotation(const glm::quat& rotation) {
    // q and -q are the same rotation, so w = -1 counts as the identity too. The tolerance lets
    // turns of up to about half a degree pass without a warning; 1 degree gives w = 0.99996 and is
    // logged. Nothing is stored either way.
    if (std::abs(std::abs(glm::normalize(rotation).w) - 1.0f) > 1e-5f)
        Log::Warning("'{}': only the identity inertia tensor rotation is supported; using the identity",
                     gameObject().name);
}

}  // namespace engine
