/*
 * Replays a particle effect on a timer that starts from zero each time the component is enabled.
 */
#include "game/ui/results/BtnCurrencyReward.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void BtnCurrencyReward::PlayDiamonds() {
    if (engine::ParticleSystem* sparks = gemsSparks.Get()) {
        sparks->Stop();
        sparks->Play();
    }
}

void BtnCurrencyReward::OnEnable() {
    _sinceLast = 0.0f;
}

void BtnCurrencyReward::Update() {
    if (playEvery <= 0.0f) return;
    _sinceLast += engine::Time::deltaTime();
    if (_sinceLast < playEvery) return;
    // Overshoot is dropped, so one long frame gives a single burst.
    _sinceLast = 0.0f;
    PlayDiamonds();
}

}  // namespace game
