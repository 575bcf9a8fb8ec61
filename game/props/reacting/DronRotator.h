#pragma once
// A toy drone's rotors: each turns about its own up axis by a fixed angle every frame, so they
// spin faster on a faster screen, as a toy's motor whirs on regardless of the clock.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace game {

class DronRotator : public engine::Component {
public:
    /// The parts that turn; may be empty.
    std::vector<engine::Ref<engine::GameObject>> m_transforms;
    /// Degrees per frame (not per second).
    float m_rotateSpeed = 10.0f;

    /// After every frame's updates: each part turns by m_rotateSpeed about its local up axis.
    void LateUpdate() override;
};

}  // namespace game
