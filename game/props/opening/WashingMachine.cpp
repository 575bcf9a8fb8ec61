/*
 * The first player touch shows the insert and starts the sound; isPlayed is never cleared here, so
 * the sound does not restart when the machine comes back into view.
 */
#include "game/props/opening/WashingMachine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "game/props/moving/PropSound.h"

namespace game {

void WashingMachine::OnCollisionEnter(const engine::Collision& collision) {
    if (isPlayed || !collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    if (engine::GameObject* w = washingInsert.Get()) w->SetActive(true);
    // The packed id marks the sound's owner, and OnBecameInvisible stops it by the same key.
    PropSound::PlayAt("washing", transform().Position(), Id().Packed());
    isPlayed = true;
}

void WashingMachine::OnDestroy() {
    PropSound::StopByName("washing");
}

void WashingMachine::OnBecameInvisible() {
    PropSound::StopOwned(Id().Packed());
}

}  // namespace game
