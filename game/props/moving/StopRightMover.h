#pragma once
// A plank that tilts once: the bottle's first hit turns its body from level to angleTurn degrees
// about world Z over timeAnim seconds; it stays tilted, deaf to further hits, until it is switched
// off (which levels it again). A tilt under way is not stopped by switching off.

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/props/InteractPrimitive.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {
class Rigidbody;
}

namespace game {

class StopRightMover : public InteractPrimitive {
public:
    engine::Ref<engine::Rigidbody> body;
    float angleTurn = -30.0f;  ///< degrees about world Z
    float timeAnim = 3.0f;     ///< seconds
    float angle = 0.0f;        ///< the tweened angle, degrees
    engine::Tween tweenRot;    ///< the tilt under way
    bool triggered = false;    ///< tilted (or tilting) since the last switch-off

    void Init() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Turn(const glm::quat& rotation);
};

}  // namespace game
