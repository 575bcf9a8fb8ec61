#include "game/core/ShadowSurfaceProbe.h"

#include "engine/core/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BlobShadow.h"

#include <optional>

namespace game {

namespace {
// Which probe installed the query, so an older probe's OnDisable does not remove a newer one's.
const ShadowSurfaceProbe* g_installed = nullptr;
}  // namespace

ShadowSurfaceProbe::ShadowSurfaceProbe()
    : layerMask(~(engine::Layers::Bit(engine::Layers::IGNORE_RAYCAST) |
                  engine::Layers::Bit(engine::Layers::UI) |
                  engine::Layers::Bit(engine::Layers::IGNORE_COLLISION))) {}

void ShadowSurfaceProbe::OnEnable() {
    g_installed = this;
    const uint32_t mask = layerMask;
    const float reach = maxDistance > 0.0f ? maxDistance : 20.0f;
    engine::BlobShadow::SetSurfaceQuery([mask, reach](const glm::vec3& from) -> std::optional<float> {
        engine::PhysicsWorld* physics = engine::PhysicsWorld::Instance();
        if (!physics) return std::nullopt;
        // Shadows lie on the scenery (static or kinematic), never on a falling body: not on the
        // shards, and not on the bottle's own box, which the ray may start inside.
        for (const engine::RaycastHit& hit : physics->RaycastAll(from, {0.0f, -1.0f, 0.0f}, reach, mask))
            if (!hit.rigidbody || hit.rigidbody->isKinematic()) return hit.point.y;
        return std::nullopt;
    });
}

void ShadowSurfaceProbe::OnDisable() {
    if (g_installed != this) return;
    g_installed = nullptr;
    engine::BlobShadow::SetSurfaceQuery({});
}

}  // namespace game
