#pragma once
// The game's one registration table: every component type the game's templates use, and the
// engine modules the game runs with.

#include <memory>

namespace engine {
class World;
}

namespace game {

/// Registers every engine and game component type with the component registry (idempotent).
void RegisterGameComponents();

/// The engine modules of one world (tweens, and physics, audio and rendering as they come).
/// Removes them from the world again when destroyed.
class GameModules {
public:
    explicit GameModules(engine::World& world);
    ~GameModules();
    GameModules(const GameModules&) = delete;
    GameModules& operator=(const GameModules&) = delete;

private:
    struct Impl;
    engine::World& _world;
    std::unique_ptr<Impl> _impl;
};

}  // namespace game
