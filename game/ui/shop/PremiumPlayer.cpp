/*
 * Compares the flight state with the effect's own state, so Play and Stop are called when the two
 * differ and not on every frame.
 */
#include "game/ui/shop/PremiumPlayer.h"

#include "engine/render/ParticleSystem.h"
#include "game/core/PlayerBottleManager.h"

namespace game {

void PremiumPlayer::Update() {
    engine::ParticleSystem* effect = particles.Get();
    if (!effect) return;
    const PlayerBottleManager* bottle = PlayerBottleManager::Instance();
    const bool flying = bottle && bottle->StillPlaying();
    if (flying && !effect->isPlaying())
        effect->Play();
    else if (!flying && effect->isPlaying())
        effect->Stop();
}

}  // namespace game
