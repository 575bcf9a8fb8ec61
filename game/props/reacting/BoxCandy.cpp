/*
 * Each collision plays the emitter and adds a timer that stops it.
 */
#include "game/props/reacting/BoxCandy.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/debug/DebugManager.h"

namespace game {

void BoxCandy::OnCollisionEnter(const engine::Collision&) {
    DebugManager::Log("Candy collider....");
    if (emitter) emitter->Play();
    const engine::Ref<engine::ParticleSystem> puff = emitter;
    // Hits at 0 s and 3 s with 5000 ms give stops at 5 s and 8 s; the callback holds its own
    // reference and tests it first.
    _timers.push_back(gameObject().world().StartTimer(timeToTurnOn, [puff] {
        if (puff) puff->Stop();
    }));
}

}  // namespace game
