#pragma once
// Ready-made looks for the game's effects; each sets the fields of an effect (call before Play).

namespace engine {

class ParticleSystem;

enum class ParticlePreset { Confetti, CoinSparkle, WaterSpray, Smoke, Dust };

class ParticlePresets {
public:
    static void Apply(ParticleSystem& ps, ParticlePreset preset);
};

}  // namespace engine
