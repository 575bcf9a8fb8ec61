/*
 * Keeps a cylinder's radius, length and axis within range and describes them as a shape.
 */
#include "engine/physics/CylinderCollider.h"

#include <cmath>

namespace engine {

void CylinderCollider::SetRadius(float radius) {
    _radius = std::abs(radius);
    MarkShapeChanged();
}

void CylinderCollider::SetHeight(float height) {
    _height = std::abs(height);
    MarkShapeChanged();
}

void CylinderCollider::SetDirection(int axis) {
    // Anything outside 0 to 2 falls back to 1, the y axis: 3 and -1 both give 1.
    _direction = (axis >= 0 && axis <= 2) ? axis : 1;
    MarkShapeChanged();
}

ColliderShape CylinderCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShapeKind::Cylinder;
    shape.radius = std::abs(_radius);
    shape.height = std::abs(_height);
    shape.axis = (_direction >= 0 && _direction <= 2) ? _direction : 1;
    return shape;
}

}  // namespace engine
