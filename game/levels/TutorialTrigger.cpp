/*
 * Turns trigger contacts with the player into hint requests carrying a world position.
 */
#include "game/levels/TutorialTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

void TutorialTrigger::Update() {
    if (debug) ShowHint.Invoke(transform().Position());
}

void TutorialTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Player")) ShowHint.Invoke(other.transform().Position());
}

void TutorialTrigger::OnTriggerStay(engine::Collider& other) {
    // The flag is shared by all triggers, so the first to answer clears it and each pause brings
    // the hint back once, not on every step inside.
    if (!other.gameObject().CompareTag("Player") || !hintPaused) return;
    ShowHint.Invoke(other.transform().Position());
    hintPaused = false;
}

}  // namespace game
