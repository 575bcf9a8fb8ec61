#pragma once
// The directional light (sunlight through the windows): it shines along its object's forward
// (+z). One light lights the scene: the one enabled last. Ambient light is in RenderSettings.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class Light : public Component {
public:
    /// sRGB colour of the light.
    glm::vec4 color{1.0f, 0.97f, 0.92f, 1.0f};
    /// Multiplies the colour; 0..8.
    float intensity = 1.0f;

    /// The light in use, or nullptr (then only ambient light lights the scene).
    static Light* Main();
    /// The direction the light travels, in world space (unit length).
    glm::vec3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

}  // namespace engine
