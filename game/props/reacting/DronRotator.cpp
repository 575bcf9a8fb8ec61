/*
 * Turns each listed part once a frame, skipping empty references; at 10 degrees a full turn takes
 * 36 frames.
 */
#include "game/props/reacting/DronRotator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void DronRotator::LateUpdate() {
    for (auto& part : m_transforms)
        if (part) part->transform().Rotate({0.0f, m_rotateSpeed, 0.0f});
}

}  // namespace game
