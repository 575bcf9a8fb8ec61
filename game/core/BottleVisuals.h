#pragma once
// Registers the components of the bottle's looks for templates: "ShatteredBottleController"
// (shards, shardsStartPositions), "GlassShard" (outer, inner), "ShardBurst" (outwardSpeed,
// upwardSpeed, spin), "ShadowSurfaceProbe" (layerMask, maxDistance) and "BottleSandbox" (bottle,
// cameraRig, followOffset, respawnDelay). Idempotent.

namespace game {

void RegisterBottleVisualComponents();

}  // namespace game
