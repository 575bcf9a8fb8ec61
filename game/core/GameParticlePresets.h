#pragma once
// The game's particle looks, by name for engine::ParticlePresets: "Confetti", "CoinSparkle",
// "WaterSpray", "Smoke", "Dust".

namespace game {

/// Registers the presets. Call once at start-up (again is harmless).
void RegisterGameParticlePresets();

}  // namespace game
