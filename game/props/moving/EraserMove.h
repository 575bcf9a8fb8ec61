#pragma once
// The vacuum cleaner: it rolls from where it stands to maxX over firstPathTime, then swings
// between minX and maxX for ever, each leg secondPathTime long, and hums whenever the bottle hits
// it. Its hand is wider in the middle levels: from progress level 40 its X scale is 1.5, from 60
// back to 1.0; below 40 it keeps the template's scale.

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/props/InteractPrimitive.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class EraserMove : public InteractPrimitive {
public:
    /// Optional: the cleaner's hand, rescaled by the progress level.
    engine::Ref<engine::GameObject> cleanerHand;
    engine::Ref<engine::Rigidbody> body;
    float minX = -0.5f;  ///< world units from the parent's position
    float maxX = 0.5f;
    float firstPathTime = 2.0f;   ///< seconds of the first leg
    float secondPathTime = 4.0f;  ///< seconds of every later leg
    float localX = 0.0f;
    engine::Tween mover;
    Mode mode = Mode::HorizontalMove;

    /// The hand's X scale at a progress level, or a negative value to keep the template's.
    static float HandScaleAt(int progressLevel);

    void Init() override;
    void Move();

    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Place();
    void RescaleHand();
};

}  // namespace game
