#pragma once
// A ribbon left behind a moving object (the bottle's trail). Each frame, in LateUpdate, the
// object's position is added when it has moved at least minVertexDistance since the last point,
// and points older than `time` seconds are dropped. The ribbon always reaches the object's
// current position. It simulates without a window too.
//
// emitting false stops adding points (the ribbon shrinks away); disabling the component hides it
// and stops it ageing, keeping its points: Clear() before enabling again after a jump.

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace engine {

class TrailRenderer : public Renderer {
public:
    TrailRenderer() : Renderer(RendererKind::Trail) {}

    /// Seconds a point lives (> 0).
    float time = 0.4f;
    /// World units across the ribbon at the object and at the tail.
    float startWidth = 0.15f;
    float endWidth = 0.0f;
    glm::vec4 startColor{1.0f, 1.0f, 1.0f, 0.8f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    /// World units the object must move before a new point is added.
    float minVertexDistance = 0.05f;
    bool emitting = true;
    BlendMode blend = BlendMode::Transparent;
    bool useUnscaledTime = false;

    struct Point {
        glm::vec3 position{0.0f};
        float age = 0.0f;  // seconds
    };
    /// Oldest first; the ribbon then runs on to the object's position.
    std::span<const Point> Points() const { return _points; }
    int positionCount() const { return int(_points.size()); }
    void Clear() { _points.clear(); }

    /// Ages the points by dt seconds and adds the object's position when due (LateUpdate does this).
    void Advance(float dt);

    Bounds WorldBounds() const override;
    void LateUpdate() override;

private:
    std::vector<Point> _points;
};

}  // namespace engine
