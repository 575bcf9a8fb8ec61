#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

/// The convex hull of a set of points (a mesh's vertices, for instance).
class ConvexHullCollider : public Collider {
public:
    /// Points in the object's local units, relative to the collider's centre. With fewer than
    /// four points the shape is degenerate: that is logged and the collider acts as a box of
    /// 0.01 units around its centre.
    const std::vector<glm::vec3>& points() const { return _points; }
    void SetPoints(std::vector<glm::vec3> points);

    ColliderShape Shape() const override;

private:
    friend void RegisterPhysicsComponents(ComponentRegistry& registry);
    std::vector<glm::vec3> _points;
};

}  // namespace engine
