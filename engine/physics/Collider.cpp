/*
 * Ties a collider to the physics scene: enabling registers it, disabling or destruction
 * unregisters it, and the setters in between mark its record dirty. While _record is null there is
 * nothing to unregister or mark, so a setter then only stores its value.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/drivers/Scene.h"

#include <algorithm>

namespace engine {

Collider::Collider() : _sequence(bullet::Scene::NextSequence()) {}

Collider::~Collider() {
    if (_record) _record->scene->Unregister(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->_scene->Register(*this);
}

void Collider::OnDisable() {
    if (_record) _record->scene->Unregister(*this);
}

void Collider::MarkShapeChanged() {
    if (_record) _record->scene->MarkDirty(*_record);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == _isTrigger) return;
    _isTrigger = trigger;
    MarkShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    if (center == _center) return;
    _center = center;
    MarkShapeChanged();
}

void Collider::SetFriction(float friction) {
    _friction = std::max(0.0f, friction);
    MarkShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
    _bounciness = std::clamp(bounciness, 0.0f, 1.0f);
    MarkShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // The walk starts at the collider's own object, so the nearest body wins; a disabled Rigidbody
    // is passed over and the search goes on to the parents.
    for (Transform* t = &transform(); t; t = t->Parent())
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->IsActiveAndEnabled())
            return rb;
    return nullptr;
}

}  // namespace engine
