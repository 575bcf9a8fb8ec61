/*
 * Rotates a part over several frames as a coroutine that yields at the end of each frame.
 */
#include "game/props/Swing.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

engine::Routine Swing(engine::Transform& part, glm::vec3 offsetDegrees, float duration) {
    const glm::quat from = part.Rotation();
    // slerp takes the shorter way round, so an offset beyond 180 degrees about one axis would turn
    // the part the opposite way.
    const glm::quat to = engine::Transform::EulerToQuat(part.EulerAngles() + offsetDegrees);
    float t = 0.0f;
    part.SetRotation(glm::slerp(from, to, t));
    co_await engine::EndOfFrame();
    while (true) {
        // With a duration of 1 and frames of 0.3 s, the part is set at 0.3, 0.6 and 0.9, and the
        // loop ends at 1.2. A duration of zero or less ends it at once, with the part still at its
        // starting rotation.
        t += duration > 0.0f ? engine::Time::deltaTime() / duration : 1.0f;
        if (t >= 1.0f) break;
        part.SetRotation(glm::slerp(from, to, t));
        co_await engine::EndOfFrame();
    }
}

}  // namespace game
