/*
 * Enabling picks the material, reseeds the jump stream and starts the Flicker coroutine, which
 * sets an offset, waits and repeats until disabling stops it.
 */
#include "game/props/moving/UV.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/levels/LevelRandom.h"

#include <cmath>

namespace game {

void UV::OnEnable() {
    engine::MeshRenderer* r = renderModel.Get();
    if (!r) r = gameObject().GetComponent<engine::MeshRenderer>();
    mat = r ? r->material() : nullptr;
    _jumps.Reseed(LevelRandom::Stream().NextUInt());
    cr = StartRoutine(Flicker());
}

void UV::OnDisable() {
    cr.Stop();
    cr = {};
}

engine::Routine UV::Flicker() {
    while (true) {
        const float dt = engine::Time::deltaTime();
        // fmod keeps the sign of its first argument, so a negative scroll wraps between -0.9 and
        // 0.
        smX = std::fmod(smX + smoothScroll.x * dt, 0.9f);
        smY = std::fmod(smY + smoothScroll.y * dt, 0.8f);
        // One r serves both axes; with the default uvRand of (0, 1) only V jumps.
        const float r = _jumps.Range(0.1f, 0.9f);
        if (mat) mat->SetMainTextureOffset({uvRand.x * r + smX, uvRand.y * r + smY});
        co_await engine::WaitSeconds(frameDelay);
    }
}

}  // namespace game
