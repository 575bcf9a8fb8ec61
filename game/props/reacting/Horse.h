#pragma once
// A rocking horse: the bottle's hit tips it forward (to -30 degrees about z in 0.25 s), and it
// rocks back to rest over 10 s with an elastic settle. Hits while it tips or settles do nothing.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

class Horse : public engine::Component {
public:
    static constexpr float TIP_DEGREES = -30.0f;
    static constexpr float TIP_SECONDS = 0.25f;
    static constexpr float SETTLE_SECONDS = 10.0f;

    /// The running tip or settle; empty while the horse stands still.
    engine::Tween tween;

    /// Contact callback: a collider tagged "Player" tips a still horse.
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
