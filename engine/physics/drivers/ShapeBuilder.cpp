/*
 * Turns a collider's shape description and its object's scale into a Bullet shape with the volume,
 * unit inertia and inner radius that go with it. BuildShape works the scale into the dimensions
 * and picks a builder by kind; the builders raise sizes that are too small and pass the result
 * through Finish. A convex hull with too few points, or an unknown kind, ends as a tiny box, so
 * the caller still gets a shape.
 */
#include "engine/physics/drivers/ShapeBuilder.h"

#include "engine/core/Log.h"
#include "engine/physics/drivers/BulletMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::bullet {
namespace {

// Lower limit for sizes, so that a zero radius or scale does not give a shape without extent.
constexpr float MIN_EXTENT = 1e-4f;
constexpr float FALLBACK_HALF_EXTENT = 0.005f;
constexpr float HULL_MARGIN = 0.01f;
constexpr float PI = std::numbers::pi_v<float>;

float MaxAbs(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

BuiltShape Finish(std::unique_ptr<btCollisionShape> shape, float volume, float innerRadius) {
    BuiltShape built;
    // Inertia grows in proportion to mass, so the value for a mass of 1 can be multiplied by the
    // real one later. It is read before the shape is moved away.
    shape->calculateLocalInertia(1.0f, built.unitInertia);
    built.shape = std::move(shape);
    built.volume = volume;
    built.innerRadius = innerRadius;
    return built;
}

BuiltShape Box(const glm::vec3& halfExtents) {
    glm::vec3 h = glm::max(glm::abs(halfExtents), glm::vec3(MIN_EXTENT));
    return Finish(std::make_unique<btBoxShape>(ToBt(h)), 8.0f * h.x * h.y * h.z, std::min({h.x, h.y, h.z}));
}

BuiltShape Capsule(float radius, float height, int axis) {
    float r = std::max(radius, MIN_EXTENT);
    // Bullet wants the distance between the centres of the two caps, not the full height: height 2
    // with radius 0.5 gives 1. A height below twice the radius gives 0, which is a sphere.
    float cylinder = std::max(0.0f, height - 2.0f * r);
    std::unique_ptr<btCollisionShape> shape;
    if (axis == 0)
        shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    else if (axis == 2)
        shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    else
        shape = std::make_unique<btCapsuleShape>(r, cylinder);
    return Finish(std::move(shape), PI * r * r * cylinder + 4.0f / 3.0f * PI * r * r * r, r);
}

BuiltShape Cylinder(float radius, float height, int axis) {
    float r = std::max(radius, MIN_EXTENT);
    // Bullet takes half extents for a cylinder, so the full height is halved.
    float half = std::max(height * 0.5f, MIN_EXTENT);
    std::unique_ptr<btCollisionShape> shape;
    if (axis == 0)
        shape = std::make_unique<btCylinderShapeX>(btVector3(half, r, r));
    else if (axis == 2)
        shape = std::make_unique<btCylinderShapeZ>(btVector3(r, r, half));
    else
        shape = std::make_unique<btCylinderShape>(btVector3(r, half, r));
    return Finish(std::move(shape), PI * r * r * 2.0f * half, std::min(r, half));
}

BuiltShape Hull(std::span<const glm::vec3> points, const glm::vec3& scale, std::string_view objectName) {
    if (points.size() < 4) {
        Log::Error("convex hull collider on '{}' has {} points (needs 4 or more); using a tiny box",
                   objectName, points.size());
        return Box(glm::vec3(FALLBACK_HALF_EXTENT));
    }
    auto hull = std::make_unique<btConvexHullShape>();
    // The bounds start inside out, so the first point sets both corners.
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec3& p : points) {
        glm::vec3 s = p * scale;
        // False puts off the bounds update for each point; recalcLocalAabb then does it once after
        // the loop.
        hull->addPoint(ToBt(s), false);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    hull->recalcLocalAabb();
    hull->setMargin(HULL_MARGIN);
    // Points in one plane would otherwise give a volume and a thickness of zero.
    glm::vec3 extent = glm::max(hi - lo, glm::vec3(MIN_EXTENT));
    // The box around the points stands in for the hull's volume and thickness.
    return Finish(std::move(hull), extent.x * extent.y * extent.z,
                  0.5f * std::min({extent.x, extent.y, extent.z}));
}

}  // namespace

BuiltShape BuildShape(const ColliderShape& shape, const glm::vec3& scale, std::string_view objectName) {
    const glm::vec3 s = glm::abs(scale);
    // An axis outside 0 to 2 falls back to y.
    const int axis = (shape.axis >= 0 && shape.axis <= 2) ? shape.axis : 1;
    const float along = s[axis];
    // A round section cannot be stretched in one direction, so the larger scale wins: for axis 1
    // and scale (2, 3, 0.5), along is 3 and across is 2.
    const float across = MaxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    switch (shape.kind) {
        case ColliderShapeKind::Box:
            return Box(shape.halfExtents * s);
        case ColliderShapeKind::Sphere: {
            float r = std::max(std::abs(shape.radius) * std::max({s.x, s.y, s.z}), MIN_EXTENT);
            return Finish(std::make_unique<btSphereShape>(r), 4.0f / 3.0f * PI * r * r * r, r);
        }
        case ColliderShapeKind::Capsule:
            return Capsule(std::abs(shape.radius) * across, std::abs(shape.height) * along, axis);
        case ColliderShapeKind::Cylinder:
            return Cylinder(std::abs(shape.radius) * across, std::abs(shape.height) * along, axis);
        case ColliderShapeKind::ConvexHull:
            // The hull gets the signed scale, because a negative one has to mirror its points; the
            // other kinds are symmetric and use the absolute value.
            return Hull(shape.points, scale, objectName);
    }
    return Box(glm::vec3(FALLBACK_HALF_EXTENT));
}

}  // namespace engine::bullet
