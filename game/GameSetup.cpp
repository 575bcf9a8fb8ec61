#include "game/GameSetup.h"

#include "engine/core/World.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenModule.h"

namespace game {

void RegisterGameComponents() { engine::RegisterTweenComponents(); }

struct GameModules::Impl {
    engine::TweenModule tweens;
};

GameModules::GameModules(engine::World& world) : _world(world), _impl(std::make_unique<Impl>()) {
    _world.AddModule(&_impl->tweens);
}

GameModules::~GameModules() { _world.RemoveModule(&_impl->tweens); }

}  // namespace game
