/*
 * Contact callbacks switch the light object: enabling turns it off, an entry that passes the gate
 * turns it on with a sound, and an exit turns it off.
 */
#include "game/props/opening/BathroomSink.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/props/SelfJumpGate.h"
#include "game/services/SFX.h"

namespace game {

void BathroomSink::Light(bool on) {
    if (engine::GameObject* l = lightSprite.Get()) l->SetActive(on);
}

void BathroomSink::OnEnable() {
    Light(false);
}

void BathroomSink::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    if (!SelfJumpGate::Lets(_played)) return;
    Light(true);
    SFX::LightOn();
}

void BathroomSink::OnCollisionExit(const engine::Collision& collision) {
    // The gate is not asked here, so even a touch it refused ends with the light off.
    if (collision.gameObject && collision.gameObject->CompareTag("Player")) Light(false);
}

}  // namespace game
