/*
 * The player's entry starts Frying, which throws the toasts and changes their layer a frame later;
 * OnDisable undoes both states but leaves fired set, so switching on again does not rearm it.
 */
#include "game/props/opening/Toaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/services/SFX.h"

namespace game {

void Toaster::Awake() {
    // This sets the rule for the two layers as a whole, not just for this toaster's toasts.
    engine::Layers::SetCollides(engine::Layers::IGNORE_COLLISION, engine::Layers::DEFAULT, false);
}

void Toaster::OnTriggerEnter(engine::Collider& other) {
    if (fired || !other.gameObject().CompareTag("Player")) return;
    StartRoutine(Frying());
    SFX::Toaster();
    fired = true;
}

engine::Routine Toaster::Frying() {
    for (auto* toast : {firstToast.Get(), secondToast.Get()}) {
        if (!toast) continue;
        // A kinematic body ignores forces, so it is released before the impulse.
        toast->SetKinematic(false);
        toast->AddForce(TOAST_IMPULSE, engine::ForceMode::Impulse);
        toast->AddTorque(TOAST_SPIN, engine::ForceMode::Impulse);
    }
    co_await engine::NextFrame();
    // Both references are read again, since a toast may have gone during the wait.
    for (auto* toast : {firstToast.Get(), secondToast.Get()})
        if (toast) toast->gameObject().SetLayer(engine::Layers::DEFAULT);
}

void Toaster::OnDisable() {
    for (auto* toast : {firstToast.Get(), secondToast.Get()}) {
        if (!toast) continue;
        toast->SetKinematic(true);
        toast->gameObject().SetLayer(engine::Layers::IGNORE_COLLISION);
    }
}

}  // namespace game
