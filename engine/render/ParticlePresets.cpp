/*
 * Keeps a process-wide table of named functions that fill in a particle effect's settings, and
 * applies them by name.
 */
#include "engine/render/ParticlePresets.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

#include <map>

namespace engine {

namespace {

std::map<std::string, ParticlePresets::Preset, std::less<>>& Presets() {
    // Built on first use, so it is ready however early Register is called; std::less<> lets find
    // take a string_view without making a string.
    static std::map<std::string, ParticlePresets::Preset, std::less<>> presets;
    return presets;
}

}  // namespace

void ParticlePresets::Register(const std::string& name, Preset preset) {
    if (name.empty() || !preset) {
        Log::Warning("particles: a preset needs a name and settings; '{}' ignored", name);
        return;
    }
    Presets()[name] = std::move(preset);
}

bool ParticlePresets::Apply(ParticleSystem& ps, std::string_view name) {
    auto it = Presets().find(name);
    if (it == Presets().end()) {
        Log::Warning("particles: there is no preset named '{}'; the effect keeps its settings", name);
        return false;
    }
    // Runs the stored function on the caller's effect; fields it does not set keep their values.
    it->second(ps);
    return true;
}

bool ParticlePresets::IsKnown(std::string_view name) {
    return Presets().contains(name);
}

std::vector<std::string> ParticlePresets::Names() {
    std::vector<std::string> names;
    for (const auto& [name, preset] : Presets()) names.push_back(name);
    return names;
}

}  // namespace engine
