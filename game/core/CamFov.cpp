/*
 * Derives the vertical field of view that keeps the reference screen's horizontal one, then sets
 * it on the camera at start.
 */
#include "game/core/CamFov.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

float CamFov::FovFor(float screenWidth, float screenHeight) {
    constexpr float PI = std::numbers::pi_v<float>;
    // With the defaults, tan 30° * 1080 / 1920 is about 0.325, giving about 0.63 radians (36°).
    hFovRads = 2.0f * std::atan(std::tan(defaultFov * PI / 180.0f / 2.0f) * float(defaultWidth) /
                                float(defaultHeight));
    if (screenWidth <= 0.0f || screenHeight <= 0.0f) return std::min(std::max(minFov, defaultFov), maxFov);
    // A 1080 by 2400 screen gives about 71.6°.
    const float v = 2.0f * std::atan(std::tan(hFovRads / 2.0f) / (screenWidth / screenHeight)) * 180.0f / PI;
    return std::min(std::max(minFov, v), maxFov);
}

void CamFov::Start() {
    const float fov = FovFor(float(engine::Screen::Width()), float(engine::Screen::Height()));
    if (engine::Camera* camera = thisCamera.Get()) camera->fieldOfView = fov;
}

}  // namespace game
