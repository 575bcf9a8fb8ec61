/*
 * Entering the trigger stores the bottle and its body, and FixedUpdate pushes that body until the
 * power turns negative. Leaving the trigger does not end the push; only the distance along x does.
 * The hum starts in Start, while the particles follow each switching on and off.
 */
#include "game/props/reacting/CoolerFan.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/debug/DebugManager.h"

#include <fmt/format.h>

namespace game {

// The hum is registered under the object's packed id, the key by which OnDisable stops it.
void CoolerFan::Start() {
    if (fanSoundEnabled && engine::AudioManager::Exists())
        engine::AudioManager::Instance()->PlayAt("ventilator", transform().Position(),
                                                 gameObject().Id().Packed());
}

void CoolerFan::OnEnable() {
    if (windBlowParticles) windBlowParticles->Play();
}

void CoolerFan::OnDisable() {
    // The scene may be going down with the audio manager already gone.
    if (engine::AudioManager::Exists())
        engine::AudioManager::Instance()->StopByOwner(gameObject().Id().Packed());
    if (windBlowParticles) windBlowParticles->Stop();
}

void CoolerFan::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& entered = other.gameObject();
    DebugManager::Log("Enter tro trigger: " + entered.name);
    if (!entered.CompareTag("Player")) return;
    DebugManager::Log("Fan catched player bottle...");
    trackingBottle = &entered;
    // The collider may sit on a child of the object that has the body, so parents are searched
    // too.
    bodyBottle = entered.GetComponentInParent<engine::Rigidbody>();
}

void CoolerFan::FixedUpdate() {
    if (!trackingBottle) return;
    // With the defaults, 0.5 to the right gives 0.75 and a push of 7.5, while 1 to the left gives
    // 1.5 and 15.
    const float power = PowerAt(trackingBottle->transform().Position().x - transform().Position().x);
    // At exactly maxDistance the power is 0 and tracking goes on; at 2.5 it is -0.25 and the
    // bottle is let go until it enters the trigger again.
    if (power < 0.0f) {
        DebugManager::Log(fmt::format("Lost tracking bottle for power {}", power));
        trackingBottle.Reset();
        return;
    }
    if (bodyBottle) bodyBottle->AddForce({power * blowPower, 0.0f, 0.0f}, engine::ForceMode::Acceleration);
}

}  // namespace game
