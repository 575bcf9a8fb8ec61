#pragma once
// The base of every collider component. A collider on an object with a Rigidbody, or below one,
// moves with that body (several colliders make one compound body); a collider without a body
// above it is static. A disabled collider, or one on an inactive object, touches nothing.
//
// A static collider whose transform is moved by code (or whose parent moves) is teleported to
// its new pose at the next step: it does not push or carry what rests on it the way a kinematic
// body moved with Rigidbody::MovePosition does. Objects below it follow it, bodies included.
//
// Settings may be changed at any time on the main thread; they take effect at the next step
// (or the next query). Changing the shape of a collider on a body rebuilds that body's shape.
// The shape follows its object's scale: a static collider's at the next step, a body's colliders
// whenever code moves or rescales the body's object (a collider on a child object keeps its
// placement and scale relative to the body until then, or until it is enabled again).
//
// Layers: the solid colliders of a body touch by the layer of the body's object; a static
// collider and a trigger by the layer of their own object.

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class ComponentRegistry;
class PhysicsWorld;
class Rigidbody;
namespace bullet {
class Scene;
struct ColliderRecord;
}  // namespace bullet

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    /// A trigger reports OnTriggerEnter/Stay/Exit instead of touching. Triggers meet solids and
    /// other triggers when at least one side belongs to a body (kinematic or dynamic).
    bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);

    /// Offset of the shape from the object's origin, in the object's local units.
    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& center);

    /// Friction coefficient, >= 0 (negative values are read as 0); default 0.6. A pair uses the
    /// average of its two sides. A body with several solid colliders uses its first one's.
    float friction() const { return _friction; }
    void SetFriction(float friction);
    /// Restitution in [0, 1] (clamped); default 0. A pair uses the average of its two sides.
    float bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);

    /// The body this collider moves with: the nearest active Rigidbody on this object or above
    /// it; nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;

    /// The geometry, in the object's local units before its scale.
    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Subclasses call this after their size changed.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;
    friend class bullet::Scene;
    friend void RegisterPhysicsComponents(ComponentRegistry& registry);

    bool _isTrigger = false;
    glm::vec3 _center{0.0f};
    float _friction = 0.6f;
    float _bounciness = 0.0f;
    uint64_t _sequence;  // creation order: the canonical order of the physics world
    bullet::ColliderRecord* _record = nullptr;
};

}  // namespace engine
