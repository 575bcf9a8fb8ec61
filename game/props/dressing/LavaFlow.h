#pragma once
// The moving glow of a lava floor: its surface texture drifts slowly and its glow breathes, in
// game time (a paused game freezes the lava too).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace engine {
class MeshRenderer;
}

namespace game {

class LavaFlow : public engine::Component {
public:
    /// The lava surface; its own material copy is animated.
    engine::Ref<engine::MeshRenderer> surface;
    /// Texture drift, texture units per second.
    glm::vec2 flow{0.02f, 0.05f};
    /// The glow ("_EmissionColor") swings between glowLow and glowHigh every `period` seconds.
    glm::vec4 glowLow{0.18f, 0.03f, 0.0f, 1.0f};
    glm::vec4 glowHigh{0.42f, 0.12f, 0.0f, 1.0f};
    float period = 2.4f;

    void Update() override;

private:
    float _time = 0.0f;
};

}  // namespace game
