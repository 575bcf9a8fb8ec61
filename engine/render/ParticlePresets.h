#pragma once
// Named looks for particle effects: a preset sets the fields of an effect (call Apply before
// Play). The engine ships none; a game registers its own at start-up:
//
//     ParticlePresets::Register("Sparks", [](ParticleSystem& ps) {
//         ps.startSpeed = {2.0f, 4.0f};
//         ps.sprite = ParticleSprite::Spark;
//     });
//     ParticlePresets::Apply(*effect, "Sparks");
//
// Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ParticleSystem;

class ParticlePresets {
public:
    using Preset = std::function<void(ParticleSystem&)>;

    /// Adds a preset, or replaces the one of that name. An empty name or preset is logged and
    /// ignored.
    static void Register(const std::string& name, Preset preset);
    /// Sets the effect's fields from a preset. An unknown name is logged and leaves the effect
    /// as it is (false).
    static bool Apply(ParticleSystem& ps, std::string_view name);
    static bool IsKnown(std::string_view name);
    /// The registered names, sorted.
    static std::vector<std::string> Names();
};

}  // namespace engine
