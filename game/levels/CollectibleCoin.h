#pragma once
// A coin in a room: a trigger volume that pays COIN_REWARD_AMOUNT once when the bottle's collider
// (tag "Player") flies through it, with a sound and a burst of particles.

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class CollectibleEnabler;

class CollectibleCoin : public engine::Component {
public:
    engine::Ref<CollectibleEnabler> enabler;
    /// The pick-up effect's template; may be empty.
    engine::TemplateRef psPrefab;
    /// The effect, created under the coin's parent on the first frame.
    engine::Ref<engine::ParticleSystem> ps;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
