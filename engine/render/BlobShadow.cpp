/*
 * Works out where a blob shadow lies and how strong it is from the body's height above the
 * surface, and registers the component for drawing while it is enabled. One surface query is
 * shared by all shadows.
 */
#include "engine/render/BlobShadow.h"

#include "engine/core/GameObject.h"
#include "engine/render/detail/RenderRegistry.h"

#include <algorithm>

namespace engine {

namespace {
BlobShadow::SurfaceQuery& Query() {
    static BlobShadow::SurfaceQuery q;
    return q;
}
}  // namespace

void BlobShadow::SetSurfaceQuery(SurfaceQuery query) {
    Query() = std::move(query);
}

BlobShadow::Placement BlobShadow::ComputePlacement() const {
    return PlacementFrom(transform().Position());
}

BlobShadow::Placement BlobShadow::PlacementFrom(const glm::vec3& objectPosition) const {
    const glm::vec3 from = objectPosition + offset;
    std::optional<float> surface = floorHeight;
    // The query's answer replaces floorHeight even when it is empty, which means no shadow.
    if (Query()) surface = Query()(from);
    Placement p;
    if (!surface) return p;
    const float height = from.y - *surface;
    const float fade = std::max(fadeHeight, 1e-3f);
    // The small negative margin keeps the shadow for a body sunk slightly into the surface.
    if (height < -0.05f || height > fade) return p;
    const float t = std::clamp(height / fade, 0.0f, 1.0f);
    p.center = {from.x, *surface, from.z};
    // At height 1.5 with the default settings t is 0.5, so the radius is 0.3 * 1.3 = 0.39 and the
    // opacity 0.5 * 0.25 = 0.125.
    p.radius = radius * (1.0f + 0.6f * t);
    p.opacity = std::clamp(opacity, 0.0f, 1.0f) * (1.0f - t) * (1.0f - t);
    return p;
}

void BlobShadow::OnEnable() {
    detail::RenderRegistry::Add(detail::RenderRegistry::Get().shadows, this);
}
void BlobShadow::OnDisable() {
    detail::RenderRegistry::Remove(detail::RenderRegistry::Get().shadows, this);
}
BlobShadow::~BlobShadow() {
    detail::RenderRegistry::Remove(detail::RenderRegistry::Get().shadows, this);
}

}  // namespace engine
