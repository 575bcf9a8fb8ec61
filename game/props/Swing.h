#pragma once
// Turning a part by an Euler offset over a duration, one step per frame: doors, a table leg.
// The swing starts from the part's world rotation and aims at its world Euler angles plus the
// offset; each frame adds frame time / duration to t and sets the spherical interpolation at t
// while t < 1, so it ends at the last frame's value, short of the full offset by at most one
// frame's step (the rooms are tuned to that).

#include "engine/core/Routine.h"

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace game {

/// Awaitable from a prop's routine: `co_await Swing(door, {0, -90, 0}, 0.8f);`. The part must
/// outlive the routine (it is a child of the routine's owner).
engine::Routine Swing(engine::Transform& part, glm::vec3 offsetDegrees, float duration);

}  // namespace game
