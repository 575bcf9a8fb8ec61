/*
 * Ages the trail's points, drops the expired ones and then appends the object's position, once a
 * frame from LateUpdate.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void TrailRenderer::Advance(float dt) {
    dt = std::max(dt, 0.0f);
    for (Point& p : _points) p.age += dt;
    const float life = std::max(time, 1e-3f);
    std::erase_if(_points, [&](const Point& p) { return p.age > life; });
    if (!emitting) return;
    const glm::vec3 here = transform().Position();
    // The distance runs from the last stored point, so slow steps add up: at 0.05, two moves of
    // 0.03 in one direction add one point.
    if (_points.empty() || glm::distance(_points.back().position, here) >= minVertexDistance)
        _points.push_back({here, 0.0f});
}

Bounds TrailRenderer::WorldBounds() const {
    Bounds b;
    for (const Point& p : _points) b.Encapsulate(p.position);
    // Tested before the object's position goes in, so a trail without points keeps empty bounds.
    if (b.IsEmpty()) return b;
    b.Encapsulate(transform().Position());
    const float w = std::max(startWidth, endWidth) * 0.5f;
    return Bounds::FromCenterExtents(b.Center(), b.Extents() + glm::vec3(w));
}

void TrailRenderer::LateUpdate() {
    Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
