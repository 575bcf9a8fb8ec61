#pragma once
// A desk fan that catches the bottle in its wind: from the moment the bottle enters the fan's
// trigger, every physics step pushes it along +x with power 1 - (bottle x - fan x) / maxDistance
// times blowPower (units/s^2, whatever the mass): blowPower at the fan, falling to 0 at
// maxDistance to its right, more than blowPower left of the fan. Past maxDistance the fan lets go.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

class CoolerFan : public engine::Component {
public:
    /// The bottle's collider object while the fan tracks it; empty otherwise.
    engine::Ref<engine::GameObject> trackingBottle;
    /// The body pushed: the nearest one at or above the tracked collider.
    engine::Ref<engine::Rigidbody> bodyBottle;
    /// World units to the right of the fan where the push reaches 0 (> 0).
    float maxDistance = 2.0f;
    /// The push at the fan's own x, units/s^2.
    float blowPower = 10.0f;
    /// The wind's particles, played while the fan is on; may be empty.
    engine::Ref<engine::ParticleSystem> windBlowParticles;
    /// Whether the fan hums ("ventilator" at its position from its first frame).
    bool fanSoundEnabled = true;

    /// The push at a bottle that far to the right of the fan (negative: the fan lets go).
    float PowerAt(float offsetX) const { return 1.0f - offsetX / maxDistance; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void FixedUpdate() override;
};

}  // namespace game
