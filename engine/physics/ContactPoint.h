#pragma once

#include <glm/glm.hpp>

namespace engine {

/// One point of a contact, as the receiving collider sees it.
struct ContactPoint {
    /// World position, midway between the two surfaces.
    glm::vec3 point{0.0f};
    /// Unit world direction from the other collider towards the receiver: a body resting on a
    /// flat floor reads (0, 1, 0).
    glm::vec3 normal{0.0f};
    /// Distance between the surfaces along the normal in world units; negative when they
    /// overlap, slightly positive for a contact that is about to close.
    float separation = 0.0f;
};

}  // namespace engine
