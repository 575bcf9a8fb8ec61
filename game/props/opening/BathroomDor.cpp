/*
 * A hit starts Opening, which ends by starting Closing; both keep their handle in busy, so hits
 * are refused until the door has swung back.
 */
#include "game/props/opening/BathroomDor.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/props/Swing.h"
#include "game/services/SFX.h"

namespace game {

void BathroomDor::OnCollisionEnter(const engine::Collision& collision) {
    if (busy || !collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    busy = StartRoutine(Opening());
}

void BathroomDor::ToggleWater(bool withSound) {
    engine::GameObject* w = water.Get();
    if (!w) return;
    // Goes by the water's current state, not the door's: water already showing before the hit is
    // hidden on opening and shown again on closing.
    if (!w->activeSelf()) {
        if (withSound) SFX::Water();
        w->SetActive(true);
    } else {
        w->SetActive(false);
    }
}

engine::Routine BathroomDor::Opening() {
    SFX::Shelf_2();
    ToggleWater(true);
    if (engine::GameObject* d = dor.Get()) co_await Swing(d->transform(), {0, -90, 0}, SWING_SECONDS);
    co_await engine::WaitSeconds(OPEN_SECONDS);
    busy = StartRoutine(Closing());
}

engine::Routine BathroomDor::Closing() {
    SFX::Shelf_2();
    if (engine::GameObject* d = dor.Get()) co_await Swing(d->transform(), {0, 90, 0}, SWING_SECONDS);
    ToggleWater(false);
    busy = {};
}

}  // namespace game
