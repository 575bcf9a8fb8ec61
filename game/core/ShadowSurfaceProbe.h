#pragma once
// Puts the blob shadows on what is really below them: while enabled, it answers every
// BlobShadow's surface query with a physics ray cast straight down (solid colliders only, on the
// layers of `layerMask`, static or kinematic: moving bodies such as the shards and the bottle
// itself are passed through), so the bottle's shadow lies on the furniture top under it, not on
// the floor below the furniture. With nothing below (or no physics world) no shadow is drawn.
//
// One probe serves all shadows; the last one enabled answers, and disabling it removes the query.

#include "engine/core/Component.h"

#include <cstdint>

namespace game {

class ShadowSurfaceProbe : public engine::Component {
public:
    /// Layer bits the ray sees; default: every layer but IgnoreRaycast, UI and IgnoreCollision.
    uint32_t layerMask;
    /// World units the ray reaches down (> 0).
    float maxDistance = 20.0f;

    ShadowSurfaceProbe();
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
