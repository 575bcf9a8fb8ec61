/*
 * Couples a trigger to the belt component and a positioned sound. The alreadyPlaying flag blocks
 * repeated entries until the treadmill leaves view, while the belt's moving flag is set on entry
 * and cleared only in Start.
 */
#include "game/props/moving/Treadmill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/props/moving/PropSound.h"
#include "game/props/moving/TreadmillMoving.h"

namespace game {

void Treadmill::Start() {
    if (!tm) tm = gameObject().GetComponent<TreadmillMoving>();
    if (TreadmillMoving* belt = tm.Get()) belt->moving = false;
    alreadyPlaying = false;
}

void Treadmill::OnTriggerEnter(engine::Collider& other) {
    if (alreadyPlaying || !other.gameObject().CompareTag("Player")) return;
    PropSound::PlayAt("Treadmill", transform().Position(), Id().Packed());
    alreadyPlaying = true;
    if (TreadmillMoving* belt = tm.Get()) belt->moving = true;
}

void Treadmill::OnDestroy() {
    PropSound::StopByName("Treadmill");
    alreadyPlaying = false;
}

void Treadmill::OnBecameInvisible() {
    // Uses the owner id given to PlayAt, so the same sound started by another prop plays on.
    PropSound::StopOwned(Id().Packed());
    alreadyPlaying = false;
}

}  // namespace game
