/*
 * Keeps a sphere's radius non-negative and reports it as a ColliderShape.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    _radius = std::abs(radius);
    MarkShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShapeKind::Sphere;
    // Repeated because a friend function can write _radius without going through SetRadius.
    shape.radius = std::abs(_radius);
    return shape;
}

}  // namespace engine
