#pragma once
// A candy box that puffs sugar when anything hits it: each hit plays the emitter and starts its
// own timer; the first timer to run out stops the emitter, even if a later hit played it again.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subject.h"

#include <cstdint>
#include <vector>

namespace engine {
class ParticleSystem;
}

namespace game {

class BoxCandy : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> emitter;
    /// Milliseconds of game time from a hit to the stop of the emitter.
    int32_t timeToTurnOn = 5000;

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    std::vector<engine::Subscription> _timers;  // cancelled with the box
};

}  // namespace game
