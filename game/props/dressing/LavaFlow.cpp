/*
 * Adds up game time in one clock and derives both the texture offset and the glow colour from it.
 */
#include "game/props/dressing/LavaFlow.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace game {

void LavaFlow::Update() {
    engine::MeshRenderer* r = surface.Get();
    if (!r) return;
    _time += engine::Time::deltaTime();
    engine::Material* m = r->material();
    m->SetMainTextureOffset(flow * _time);
    // With a period of 2.4, 0.6 s gives 1 (glowHigh) and 1.8 s gives 0 (glowLow); a period of zero
    // or less holds glowHigh.
    const float wave = period > 0 ? 0.5f + 0.5f * std::sin(_time * glm::two_pi<float>() / period) : 1.0f;
    m->SetColor(engine::Material::EMISSION_COLOR, glm::mix(glowLow, glowHigh, wave));
}

}  // namespace game
