/*
 * Turns changes in the bottle's state into particles and sound. Awake creates four effect objects,
 * and LateUpdate compares the bottle with the previous frame to call Landed or Broke once per
 * change. Both place an effect through EmitAt, and OnDestroy removes the objects, which are not
 * the bottle's children.
 */
#include "game/core/BottleFeedback.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"

#include <glm/glm.hpp>

#include <cmath>

namespace game {

void BottleFeedback::Awake() {
    if (!bottle) bottle = gameObject().GetComponent<PlayerBottleManager>();
    _puff = MakeEffect("LandPuff", "LandPuff");
    _sparkle = MakeEffect("LandSparkle", "LandSparkle");
    _flash = MakeEffect("GlassFlash", "GlassFlash");
    _glint = MakeEffect("GlassGlint", "GlassGlint");
}

engine::ParticleSystem* BottleFeedback::MakeEffect(const char* name, const char* preset) {
    // The effects live beside the bottle, not under it: a broken bottle's object may be hidden
    // while its flash still burns.
    engine::GameObject* object = gameObject().world().CreateObject(std::string("BottleFx_") + name);
    auto* ps = object->AddComponent<engine::ParticleSystem>();
    engine::ParticlePresets::Apply(*ps, preset);
    // Set after the preset so that it holds whatever the preset chose. Particles already out then
    // stay put when EmitAt moves the emitter.
    ps->space = engine::ParticleSpace::World;
    return ps;
}

void BottleFeedback::OnDestroy() {
    for (auto* effect : {&_puff, &_sparkle, &_flash, &_glint}) {
        if (engine::ParticleSystem* ps = effect->Get()) gameObject().world().Destroy(&ps->gameObject());
        effect->Reset();
    }
}

void BottleFeedback::EmitAt(const engine::Ref<engine::ParticleSystem>& effect, const glm::vec3& at,
                            int count) {
    engine::ParticleSystem* ps = effect.Get();
    if (!ps) return;
    ps->transform().SetPosition(at);
    ps->Emit(count);
}

glm::vec3 BottleFeedback::BasePosition() const {
    // The offset follows the bottle's own axis: upright at height 2 with offset 0.5 the base is at
    // 1.5, while lying on its side it is 0.5 to the side.
    return transform().Position() - transform().TransformDirection({0.0f, baseOffset, 0.0f});
}

void BottleFeedback::LateUpdate() {
    if (!bottle) return;
    const bool dead = bottle->CurrentState() == PlayerBottleManager::State::Died;
    const bool inFlight = bottle->flight.inFlight;
    if (dead && !_wasDead) Broke();
    if (!dead && _wasInFlight && !inFlight) Landed();
    _wasDead = dead;
    // A dead bottle is stored as not flying, so one that died in the air and is revived does not
    // report a landing.
    _wasInFlight = inFlight && !dead;
}

void BottleFeedback::Landed() {
    const glm::vec3 up = transform().TransformDirection({0.0f, 1.0f, 0.0f});
    // Rounding can push up.y just past 1, where acos gives NaN and an upright landing would count
    // as plain. With the 6 degree limit, 0.995 is a tilt of about 5.7 and clean, 0.99 about 8.1
    // and plain.
    const float tilt = glm::degrees(std::acos(glm::clamp(up.y, -1.0f, 1.0f)));
    const bool clean = tilt <= cleanTiltDegrees;
    _lastLanding = clean ? Landing::Clean : Landing::Plain;
    if (clean) _cleanLandings += 1;

    const glm::vec3 base = BasePosition();
    EmitAt(_puff, base, clean ? 10 : 7);
    if (clean) EmitAt(_sparkle, base + glm::vec3(0.0f, 0.1f, 0.0f), 12);
    // The bottle's own hops before the first tap stay quiet; the player's landings get an accent.
    if (PlayerBottleManager::jumped || !engine::AudioManager::Exists()) return;
    const std::string& sound = clean ? cleanSound : landSound;
    if (!sound.empty())
        engine::AudioManager::Instance()->PlayAt(sound, base, 0, clean ? cleanVolume : landVolume);
}

void BottleFeedback::Broke() {
    // The break bursts from the bottle's centre, not its base.
    const glm::vec3 at = transform().Position();
    EmitAt(_flash, at, 1);
    EmitAt(_glint, at, 28);
}

}  // namespace game
