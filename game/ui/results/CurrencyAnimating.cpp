#include "game/ui/results/CurrencyAnimating.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/MotionPreference.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/Layout.h"

#include <algorithm>
#include <span>

namespace game {

namespace {

// The centre of a rectangle in window pixels.
glm::vec2 CentrePx(const engine::ui::RectTransform& rect) {
    return rect.ScreenRect().Center();
}

}  // namespace

void CurrencyAnimating::Awake() {
    auto* own = gameObject().GetComponent<engine::ui::RectTransform>();
    if (thisTransform && thisTransform.Get() != own) {
        // Moving another rectangle (a template's "." names its root) would carry the whole
        // screen along with the coins.
        engine::Log::Warning(
            "CurrencyAnimating on '{}': thisTransform names '{}', not the effect's own rectangle; "
            "the effect moves its own",
            gameObject().name, thisTransform->gameObject().name);
        thisTransform = own;
    }
    if (!thisTransform) thisTransform = own;
    flyingGemsTweeners.clear();
    if (engine::GameObject* label = flyingGemsLabel.Get())
        for (engine::TweenAnimation* t : label->GetComponentsInChildren<engine::TweenAnimation>(true))
            flyingGemsTweeners.emplace_back(t);
}

void CurrencyAnimating::On() {
    engine::ui::RectTransform* self = thisTransform.Get();
    if (self && targetFrom) {
        // The offset from our pivot to the start, in our own units, scaled into the parent's.
        const glm::vec2 offset = self->ScreenToLocal(CentrePx(*targetFrom.Get()));
        const glm::vec3 scale = self->transform().LocalScale();
        self->anchoredPosition += offset * glm::vec2(scale);
    }
    if (engine::GameObject* label = flyingGemsLabel.Get()) label->SetActive(true);
    for (const engine::Ref<engine::TweenAnimation>& tween : flyingGemsTweeners)
        if (engine::TweenAnimation* t = tween.Get()) t->Restart();

    engine::ParticleSystem* coins = coinsParticles.Get();
    if (!coins) return;
    coins->Play();
    coins->Emit(engine::ui::MotionPreference::Scaled(PARTICLE_COUNT));
    _coinRoutine.Stop();
    _coinRoutine = StartRoutine(FlyCoins());
}

void CurrencyAnimating::Off() {
    if (engine::GameObject* label = flyingGemsLabel.Get()) label->SetActive(false);
}

engine::Routine CurrencyAnimating::FlyCoins() {
    while (coinsParticles && coinsParticles->isPlaying()) {
        MoveCoinsTowardsTarget(engine::Time::deltaTime());
        co_await engine::NextFrame();
    }
}

void CurrencyAnimating::MoveCoinsTowardsTarget(float dt) {
    engine::ParticleSystem* coins = coinsParticles.Get();
    if (!coins || !targetTo) return;
    // The target in the particles' own space (see the header).
    const glm::vec2 targetPx = CentrePx(*targetTo.Get());
    const glm::vec2 target2 = engine::ui::detail::ResolveFrame(coins->gameObject()).FromPixels(targetPx);
    const glm::vec3 target(target2, 0.0f);
    const float step = std::min(1.0f, std::max(0.0f, dt * particleSpeed));

    const int count = coins->GetParticles(std::span(particles));
    for (int i = 0; i < count; ++i) {
        engine::Particle& p = particles[size_t(i)];
        if (glm::distance(p.position, target) > ARRIVAL_DISTANCE) p.position += (target - p.position) * step;
    }
    // Coins beyond the buffer fly on unsteered; they are kept as they are.
    std::vector<engine::Particle> all(coins->Particles().begin(), coins->Particles().end());
    std::copy_n(particles.begin(), count, all.begin());
    coins->SetParticles(all);
}

}  // namespace game
