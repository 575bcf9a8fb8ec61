#pragma once
// Nudges a room object once, when its room copy is made: by an offset drawn between offsetFrom
// and offsetTo, axis by axis, from the level's random stream (the same level is nudged the same
// way in every run, so its proven route still holds).

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace game {

class PosRandomizer : public engine::Component {
public:
    /// The offset's bounds per axis, world units; either may be the larger.
    glm::vec3 offsetFrom{0.0f};
    glm::vec3 offsetTo{0.0f};

    void Awake() override;
};

}  // namespace game
