#pragma once
// The sparkle of a premium bottle model: its particle effect plays while the player's bottle is
// in flight (PlayerBottleManager::StillPlaying) and stops when it is not. Without a player's
// bottle it counts as not flying. Checked every frame.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class PremiumPlayer : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particles;

    void Update() override;
};

}  // namespace game
