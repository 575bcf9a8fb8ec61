#include "game/GameSetup.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/World.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenModule.h"
#include "game/data/DataComponents.h"

namespace game {

void RegisterGameComponents() {
    engine::RegisterTweenComponents();
    RegisterDataComponents();
}

namespace {
engine::AudioConfig AudioFor(const ModuleOptions& options) {
    engine::AudioConfig config = engine::AudioConfig::Defaults();
    config.output = options.headless ? engine::AudioOutput::Null : engine::AudioOutput::Auto;
    config.seed = options.seed;
    return config;
}
}  // namespace

struct GameModules::Impl {
    explicit Impl(const ModuleOptions& options) : audio(AudioFor(options)) {}
    engine::TweenModule tweens;
    engine::AudioModule audio;
    std::vector<engine::EngineModule*> All() { return {&tweens, &audio}; }
};

GameModules::GameModules(engine::World& world, const ModuleOptions& options)
    : _world(world), _impl(std::make_unique<Impl>(options)) {
    for (engine::EngineModule* m : _impl->All()) _world.AddModule(m);
}

GameModules::~GameModules() {
    for (engine::EngineModule* m : _impl->All()) _world.RemoveModule(m);
}

}  // namespace game
