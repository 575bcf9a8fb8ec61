/*
 * Plays a particle effect on every trigger entry by a collider without the "Player" tag, with no
 * limit on repeats.
 */
#include "game/props/reacting/TriggerLand.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void TriggerLand::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Player")) return;
    if (particle) particle->Play();
}

}  // namespace game
