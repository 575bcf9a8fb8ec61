/*
 * One hit starts two Door coroutines side by side. Each swings its door, waits, then starts Close
 * with the negated offset, which turns the door back by the same angle. The right argument selects
 * both the handle to update and whether the sound plays.
 */
#include "game/props/opening/GarageCabinet.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/props/SelfJumpGate.h"
#include "game/props/Swing.h"
#include "game/services/SFX.h"

namespace game {

void GarageCabinet::OnCollisionEnter(const engine::Collision& collision) {
    if (rightBusy || !collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    if (!SelfJumpGate::Lets(_played)) return;
    leftBusy = StartRoutine(Door(dorLeft, {0, 90, 0}, false));
    rightBusy = StartRoutine(Door(dorRight, {0, -90, 0}, true));
}

engine::Routine GarageCabinet::Door(engine::Ref<engine::GameObject> door, glm::vec3 offset, bool right) {
    if (right) SFX::Shelf_2();
    // A missing door skips its swing but not the wait, so the cabinet stays busy for 1.5 s even
    // without a right door.
    if (engine::GameObject* d = door.Get()) co_await Swing(d->transform(), offset, SWING_SECONDS);
    co_await engine::WaitSeconds(OPEN_SECONDS);
    (right ? rightBusy : leftBusy) = StartRoutine(Close(door, -offset, right));
}

engine::Routine GarageCabinet::Close(engine::Ref<engine::GameObject> door, glm::vec3 offset, bool right) {
    if (right) SFX::Shelf_2();
    if (engine::GameObject* d = door.Get()) co_await Swing(d->transform(), offset, SWING_SECONDS);
    (right ? rightBusy : leftBusy) = {};
}

}  // namespace game
