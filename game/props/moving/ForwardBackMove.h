#pragma once
// A slider along world X: its body swings endlessly between minX and maxX (offsets from the
// parent's current world position, so a moving parent carries it), every leg lasting timeAnim
// plus a spread drawn from the level's random stream at each (re)start.

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/props/InteractPrimitive.h"

namespace engine {
class Rigidbody;
}

namespace game {

class ForwardBackMove : public InteractPrimitive {
public:
    /// The body moved (kinematic); the own one, taken at Init. Without one the transform moves.
    engine::Ref<engine::Rigidbody> body;
    float minX = -0.5f;  ///< world units from the parent's position
    float maxX = 0.5f;
    float timeAnim = 3.0f;         ///< seconds per leg
    float timeAnimRndBias = 1.0f;  ///< seconds, the leg time's spread either way
    float localX = 0.0f;           ///< the tweened offset
    engine::Tween mover;
    Mode mode = Mode::HorizontalMove;

    void Init() override;
    /// Restarts the swing from minX with a freshly drawn leg time.
    void Move();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Place();
};

}  // namespace game
