/*
 * Stores hull points and describes them as a shape.
 */
#include "engine/physics/ConvexHullCollider.h"

namespace engine {

void ConvexHullCollider::SetPoints(std::vector<glm::vec3> points) {
    _points = std::move(points);
    MarkShapeChanged();
}

ColliderShape ConvexHullCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShapeKind::ConvexHull;
    // A view into _points, not a copy: SetPoints invalidates it.
    shape.points = _points;
    return shape;
}

}  // namespace engine
