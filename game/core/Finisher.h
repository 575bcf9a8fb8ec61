#pragma once
// A finish box: the bottle's finish trigger entering it wins the level, with a burst of confetti.
// Each level has three in a row; only the first one reached counts (GameController::FinishRoom).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class Finisher : public engine::Component {
public:
    /// The confetti effect; may be empty.
    engine::Ref<engine::ParticleSystem> confettis;
    /// Particles emitted at once on the win (a fifth of them with reduced motion,
    /// engine::ui::MotionPreference).
    int confettisAmount = 100;

    /// Fixed-step trigger callback: only a trigger collider tagged "PlayerFinish" counts.
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
