/*
 * Ties component types and their public members to the text names that templates use, so that a
 * template can create these components and fill in their fields.
 */
#include "game/core/BottleVisuals.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/BottleSandbox.h"
#include "game/core/GlassShard.h"
#include "game/core/PlayerBottleManager.h"
#include "game/core/ShadowSurfaceProbe.h"
#include "game/core/ShardBurst.h"
#include "game/core/ShatteredBottleController.h"

namespace game {

void RegisterBottleVisualComponents() {
    // The reference is needed: plain auto would ask for a copy, and the registrations would miss
    // the shared registry.
    auto& r = engine::ComponentRegistry::Get();
    // The strings stand apart from the C++ names: a member can be renamed freely, but changing its
    // string breaks templates that use the old one.
    r.Register<ShatteredBottleController>("ShatteredBottleController")
        .Field("shards", &ShatteredBottleController::shards)
        .Field("shardsStartPositions", &ShatteredBottleController::shardsStartPositions);
    r.Register<GlassShard>("GlassShard")
        .Field("outer", &GlassShard::outer)
        .Field("inner", &GlassShard::inner);
    r.Register<ShardBurst>("ShardBurst")
        .Field("outwardSpeed", &ShardBurst::outwardSpeed)
        .Field("upwardSpeed", &ShardBurst::upwardSpeed)
        .Field("spin", &ShardBurst::spin);
    r.Register<ShadowSurfaceProbe>("ShadowSurfaceProbe")
        .Field("layerMask", &ShadowSurfaceProbe::layerMask)
        .Field("maxDistance", &ShadowSurfaceProbe::maxDistance);
    // Private state such as the start position is left out because Start works it out.
    r.Register<BottleSandbox>("BottleSandbox")
        .Field("bottle", &BottleSandbox::bottle)
        .Field("cameraRig", &BottleSandbox::cameraRig)
        .Field("followOffset", &BottleSandbox::followOffset)
        .Field("respawnDelay", &BottleSandbox::respawnDelay);
}

}  // namespace game
