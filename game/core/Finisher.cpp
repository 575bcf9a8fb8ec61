/*
 * Wins the level and fires confetti when the bottle's finish trigger enters the box.
 */
#include "game/core/Finisher.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/MotionPreference.h"
#include "game/core/GameController.h"
#include "game/debug/DebugManager.h"

namespace game {

void Finisher::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("PlayerFinish") || !other.isTrigger()) return;
    DebugManager::Log("Bottle was reached the finish point");
    if (GameController* gc = GameController::Instance()) gc->FinishRoom();
    // The confetti does not depend on FinishRoom's outcome, so a box entered after the win still
    // bursts.
    if (engine::ParticleSystem* ps = confettis.Get()) {
        ps->Play();
        ps->Emit(engine::ui::MotionPreference::Scaled(confettisAmount));
    }
}

}  // namespace game
