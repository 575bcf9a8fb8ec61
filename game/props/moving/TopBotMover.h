#pragma once
// A slider along world Y: the same as ForwardBackMove up and down, with a smaller default spread.

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/props/InteractPrimitive.h"

namespace engine {
class Rigidbody;
}

namespace game {

class TopBotMover : public InteractPrimitive {
public:
    engine::Ref<engine::Rigidbody> body;
    float minY = -0.5f;  ///< world units from the parent's position
    float maxY = 0.5f;
    float timeAnim = 3.0f;         ///< seconds per leg
    float timeAnimRndBias = 0.5f;  ///< seconds either way
    float localY = 0.0f;
    engine::Tween mover;

    void Init() override;
    void Move();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Place();
};

}  // namespace game
