#pragma once
// Keeps the horizontal view of the reference portrait screen on taller screens by widening the
// vertical field of view, up to maxFov; wider screens keep minFov. Computed once, on the first
// frame. A camera whose subject must keep its size on screen (the standard camera and the bottle)
// caps the widening: on a taller screen it then shows as much around the subject as before and
// less to the sides.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace game {

class CamFov : public engine::Component {
public:
    engine::Ref<engine::Camera> thisCamera;
    /// Vertical field of view on the reference screen, degrees.
    float defaultFov = 60.0f;
    /// Smallest vertical field of view allowed, degrees.
    float minFov = 60.0f;
    /// Widest vertical field of view allowed, degrees (at least minFov; wins over minFov).
    float maxFov = 179.0f;
    /// The reference screen, pixels.
    int defaultWidth = 1080;
    int defaultHeight = 1920;
    /// Horizontal field of view of the reference screen, radians (computed).
    float hFovRads = 0.0f;

    /// The vertical field of view, degrees, for a screen of the given size.
    float FovFor(float screenWidth, float screenHeight);

    void Start() override;
};

}  // namespace game
