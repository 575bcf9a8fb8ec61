#pragma once
// A landing spot for loose things: anything but the bottle that falls into its trigger plays the
// particles (a puff of dust where a dropped toy lands).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class TriggerLand : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particle;

    /// Trigger callback: a collider not tagged "Player" plays the particles.
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
