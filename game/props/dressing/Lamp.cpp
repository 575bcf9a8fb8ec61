/*
 * Lights an object when the player hits it and darkens it again through a timed routine; OnEnable
 * and OnDisable both call TurnOff, so it also starts dark.
 */
#include "game/props/dressing/Lamp.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/props/SelfJumpGate.h"
#include "game/services/SFX.h"

namespace game {

void Lamp::OnEnable() {
    TurnOff();
}

void Lamp::OnDisable() {
    TurnOff();
}

void Lamp::TurnOff() {
    if (engine::GameObject* light = lightSprite.Get()) light->SetActive(false);
    enable = false;
}

void Lamp::OnCollisionEnter(const engine::Collision& collision) {
    // A knock while lit is dropped, so it neither replays the sound nor extends the 1.5 s.
    if (!collision.gameObject || collision.gameObject->tag != "Player" || enable) return;
    if (!SelfJumpGate::Lets(_played)) return;
    engine::GameObject* light = lightSprite.Get();
    if (!light) return;
    SFX::LightOn();
    light->SetActive(true);
    enable = true;
    _lit = StartRoutine(LightFor(LIT_SECONDS));
}

engine::Routine Lamp::LightFor(float seconds) {
    co_await engine::WaitSeconds(seconds);
    TurnOff();
}

}  // namespace game
