/*
 * Turns the live particles of an effect into sprite quads for the UI draw list. OnEnable can start
 * the effect at a rate suited to the motion preference, Update advances it while its own component
 * is disabled, and Populate emits one turned quad for each visible particle. They share one
 * reference, which Awake fills from this object when the template left it empty.
 */
#include "game/ui/results/UIParticles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/MotionPreference.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiDrawList.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace game {

engine::ParticleSystem* UIParticles::Effect() const {
    return particles.Get();
}

void UIParticles::Awake() {
    if (!particles) particles = gameObject().GetComponent<engine::ParticleSystem>();
}

void UIParticles::OnEnable() {
    engine::ParticleSystem* ps = particles.Get();
    if (!ps || !playOnEnable) return;
    // Saved once, because the next lines overwrite rateOverTime: reading it again at each showing
    // would shrink a rate of 10 to 2, then to 0.4, under reduced motion.
    if (_fullRate < 0.0f) _fullRate = ps->rateOverTime;
    ps->rateOverTime = engine::ui::MotionPreference::Reduced()
                           ? _fullRate * engine::ui::MotionPreference::REDUCED_SHARE
                           : _fullRate;
    ps->Play();
}

void UIParticles::OnDisable() {
    if (engine::ParticleSystem* ps = particles.Get(); ps && playOnEnable) ps->Stop(true);
}

void UIParticles::Update() {
    engine::ParticleSystem* ps = particles.Get();
    // An enabled effect advances itself; simulating it here too would run it at double speed.
    if (!ps || ps->enabled()) return;
    ps->Simulate(ps->useUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
}

void UIParticles::Populate(engine::ui::UiDrawList& out, const engine::ui::detail::Frame& frame,
                           float groupAlpha) {
    const engine::ParticleSystem* ps = particles.Get();
    if (!ps || ps->particleCount() == 0) return;
    const engine::ui::Sprite& s = engine::ui::SpriteLibrary::Shared().Get(sprite);
    const glm::vec4 tint = DrawColor(groupAlpha);
    // Corners in the order AddQuad takes them: top left, top right, bottom right, bottom left.
    const glm::vec2 unit[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    const glm::vec2 uvs[4] = {s.uvMin, {s.uvMax.x, s.uvMin.y}, s.uvMax, {s.uvMin.x, s.uvMax.y}};
    for (const engine::Particle& p : ps->Particles()) {
        const glm::vec4 color = ps->ColorNow(p) * tint;
        if (color.a <= 0.0f) continue;
        const float size = ps->SizeNow(p);
        if (size <= 0.0f) continue;
        const float a = glm::radians(p.rotation);
        const float c = std::cos(a), sn = std::sin(a);
        glm::vec2 corners[4];
        // Scales, then turns counter-clockwise about the particle's centre: with size 10 and 90
        // degrees, the top left corner (-5, 5) goes to (-5, -5).
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 u = unit[i] * size;
            corners[i] =
                frame.ToPixels(glm::vec2(p.position) + glm::vec2(u.x * c - u.y * sn, u.x * sn + u.y * c));
        }
        out.AddQuad(corners, uvs, color, s.atlas);
    }
}

}  // namespace game
