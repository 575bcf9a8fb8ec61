#pragma once
// A sparkle effect on a reward button: PlayDiamonds() plays gemsSparks. Game code never calls
// it; the template makes it sparkle, every playEvery seconds of game time while the button is
// shown (the first time playEvery after it appears). Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class BtnCurrencyReward : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> gemsSparks;
    /// Seconds between two sparkles; 0 or less: only when PlayDiamonds() is called.
    float playEvery = 0.0f;

    void PlayDiamonds();

    void OnEnable() override;
    void Update() override;

private:
    float _sinceLast = 0.0f;
};

}  // namespace game
