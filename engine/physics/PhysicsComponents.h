#pragma once
// Registers the physics components for templates: "Rigidbody", "BoxCollider", "SphereCollider",
// "CapsuleCollider", "CylinderCollider" and "ConvexHullCollider", with their fields.
//
//   Rigidbody: mass, drag, angularDrag, useGravity, isKinematic, constraints (a name such as
//              "FreezeRotation" or the flags' number), collisionDetection ("Discrete",
//              "Continuous"), maxAngularVelocity
//   every collider: isTrigger, center, friction, bounciness
//   BoxCollider: size; SphereCollider: radius; CapsuleCollider and CylinderCollider: radius,
//   height, direction (0 = x, 1 = y, 2 = z); ConvexHullCollider: points

namespace engine {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
