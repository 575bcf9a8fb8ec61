/*
 * Reports the level as won when a collider tagged Player enters, and does nothing while no
 * controller exists.
 */
#include "game/core/FinishTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/GameController.h"

namespace game {

void FinishTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (GameController* gc = GameController::Instance()) gc->FinishRoom();
}

}  // namespace game
