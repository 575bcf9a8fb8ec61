#pragma once
// Flying coins: a burst of coins that leaves one place of the screen (targetFrom) and homes in on
// the coin counter (targetTo), with a label ("+100") that pops up where they start. The result
// screens and the shop play it when coins are given.
//
// On(): moves the effect's rectangle onto targetFrom, shows flyingGemsLabel and restarts its
// tweens from their beginning, starts coinsParticles and emits PARTICLE_COUNT coins at once (a
// fifth of them with reduced motion, engine::ui::MotionPreference). Then,
// every frame while coinsParticles plays, each coin farther than ARRIVAL_DISTANCE from targetTo
// moves towards it by min(1, max(0, frame time x particleSpeed)) of the distance left. The coins
// die when their lifetime (the particle effect's setting) runs out, and the homing ends with them.
// Off(): hides the label only; coins in flight go on.
//
// Space: coinsParticles simulates in its own space (ParticleSpace::Local) and is drawn flat by a
// UIParticles on its object, so particle positions are reference units of that object's
// rectangle (relative to its pivot, y up); ARRIVAL_DISTANCE is in those units. A coinsParticles
// object without a RectTransform covers its parent's rectangle.
//
// The homing works on one buffer of PARTICLE_COUNT particle records shared by every effect: the
// coins beyond the first PARTICLE_COUNT of a burst are not steered. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
class TweenAnimation;
}  // namespace engine
namespace engine::ui {
class RectTransform;
}

namespace game {

class CurrencyAnimating : public engine::Component {
public:
    static constexpr int PARTICLE_COUNT = 50;
    static constexpr float ARRIVAL_DISTANCE = 0.1f;

    // ---- Template fields ----
    /// The effect's own rectangle, moved onto targetFrom by On(): the RectTransform of the
    /// effect's object (the default). Naming another object's is a template error: logged, and
    /// the effect's own is used.
    engine::Ref<engine::ui::RectTransform> thisTransform;
    /// The coins (kept disabled in the template and drawn by a UIParticles on its object).
    engine::Ref<engine::ParticleSystem> coinsParticles;
    /// Fraction of the remaining distance per second; must be set in the template (> 0).
    float particleSpeed = 0.0f;
    /// The label that pops up with the coins; its TweenAnimations (and its children's) are
    /// flyingGemsTweeners.
    engine::Ref<engine::GameObject> flyingGemsLabel;
    /// Where the coins start (any rectangle on screen); callers may change it before On().
    engine::Ref<engine::ui::RectTransform> targetFrom;
    /// Where the coins fly to: the coin counter.
    engine::Ref<engine::ui::RectTransform> targetTo;

    /// The tweens found below flyingGemsLabel when the effect was created (empty before).
    std::vector<engine::Ref<engine::TweenAnimation>> flyingGemsTweeners;

    /// Starts the effect (see above). Without targetFrom the effect starts where it stands.
    void On();
    /// Hides flyingGemsLabel.
    void Off();
    /// Whether coins are homing in now.
    bool IsFlying() const { return _coinRoutine.IsRunning(); }

    void Awake() override;

private:
    engine::Routine FlyCoins();
    void MoveCoinsTowardsTarget(float dt);

    static inline std::array<engine::Particle, PARTICLE_COUNT> particles{};
    engine::RoutineHandle _coinRoutine;
};

}  // namespace game
