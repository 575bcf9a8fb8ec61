#pragma once
// The squash of a bouncy prop: its scale punched by -scaleDown and sprung back over 0.5 s, with
// no vibrato and full elasticity. A squash still running is cut short and the rest scale (taken
// at the first squash) put back first, so quick hits never shrink the prop for good.

#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace game {

class SquashPunch {
public:
    static constexpr float DURATION = 0.5f;  // seconds

    void Play(engine::Transform& part, const glm::vec3& scaleDown);

private:
    engine::Tween _tween;
    glm::vec3 _restScale{1.0f};
    bool _restTaken = false;
};

}  // namespace game
