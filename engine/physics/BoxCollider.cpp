/*
 * Stores a box's full size and describes it by halves: size (2, -4, 6) gives half extents (1, 2,
 * 3).
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = glm::abs(size);
    MarkShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShapeKind::Box;
    shape.halfExtents = glm::abs(_size) * 0.5f;
    return shape;
}

}  // namespace engine
