/*
 * A player hit picks a drawer and starts Opening, which ends by starting Closing, which clears
 * busy. That handle is the lock against new hits for the whole cycle, and startPosZ carries the
 * closed position from the hit to Closing.
 */
#include "game/props/opening/OpenPropsDoors.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "game/levels/LevelRandom.h"
#include "game/props/SelfJumpGate.h"
#include "game/services/SFX.h"

namespace game {

void OpenPropsDoors::OnCollisionEnter(const engine::Collision& collision) {
    // Testing busy first keeps hits during a cycle away from the gate and its _played flag.
    if (busy || !collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    if (!SelfJumpGate::Lets(_played)) return;
    engine::Ref<engine::GameObject> drawer = LevelRandom::Range(0, 2) == 0 ? topShelf : downShelf;
    engine::GameObject* d = drawer.Get();
    // An empty reference ends the hit here, before busy is set, so the next hit can draw again.
    if (!d) return;
    startPosZ = d->transform().LocalPosition().z;
    busy = StartRoutine(Opening(drawer));
}

engine::Routine OpenPropsDoors::Opening(engine::Ref<engine::GameObject> drawer) {
    SFX::Shelf_2();
    // The drawer is fetched anew after each suspension, as it may be gone by then; the loop then
    // ends and the chest is still released later.
    while (engine::GameObject* d = drawer.Get()) {
        glm::vec3 p = d->transform().LocalPosition();
        // Tested before the step, so from 0 at speed 0.5 a drawer passes 0.5 after about one
        // second.
        if (p.z > posZ) break;
        p.z += speed * engine::Time::deltaTime();
        d->transform().SetLocalPosition(p);
        co_await engine::EndOfFrame();
    }
    co_await engine::WaitSeconds(HOLD_SECONDS);
    // The chest stays busy through the closing and the rest after it.
    busy = StartRoutine(Closing(drawer));
}

engine::Routine OpenPropsDoors::Closing(engine::Ref<engine::GameObject> drawer) {
    SFX::Shelf_2();
    while (engine::GameObject* d = drawer.Get()) {
        glm::vec3 p = d->transform().LocalPosition();
        if (p.z < startPosZ) break;
        p.z -= speed * engine::Time::deltaTime();
        d->transform().SetLocalPosition(p);
        co_await engine::EndOfFrame();
    }
    co_await engine::WaitSeconds(HOLD_SECONDS);
    busy = {};
}

}  // namespace game
