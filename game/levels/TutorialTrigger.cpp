#include "game/levels/TutorialTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/ui/UITutorial.h"

namespace game {

void TutorialTrigger::Update() {
    if (debug) UITutorial::ShowAt(transform().Position());
}

void TutorialTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Player")) UITutorial::ShowAt(other.transform().Position());
}

void TutorialTrigger::OnTriggerStay(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player") || !UITutorial::pause) return;
    UITutorial::ShowAt(other.transform().Position());
    UITutorial::pause = false;
}

}  // namespace game
