#pragma once
// Scene-wide look: ambient light and distance fog. Colours are sRGB. Main thread only.

#include <glm/glm.hpp>

namespace engine {

struct RenderSettings {
    /// Ambient light from above and from below; surfaces blend between them by their slope.
    glm::vec4 ambientSky{0.60f, 0.64f, 0.72f, 1.0f};
    glm::vec4 ambientGround{0.45f, 0.40f, 0.36f, 1.0f};
    /// 0..4.
    float ambientIntensity = 1.0f;

    bool fog = false;
    glm::vec4 fogColor{0.85f, 0.85f, 0.90f, 1.0f};
    /// World units from the camera where fog starts and where it is complete.
    float fogStart = 30.0f;
    float fogEnd = 90.0f;

    /// Colour of the bars beside the play area when the window is wider than the game.
    glm::vec4 barColor{0.08f, 0.08f, 0.10f, 1.0f};

    /// The one set in use.
    static RenderSettings& Get() {
        static RenderSettings settings;
        return settings;
    }
};

}  // namespace engine
