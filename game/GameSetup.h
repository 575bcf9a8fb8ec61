#pragma once
// The game's one registration table: every component type the game's templates use, and the
// engine modules the game runs with.

namespace engine {
class World;
}

namespace game {

/// Registers every game component type with the component registry (idempotent).
void RegisterGameComponents();
/// Adds the engine modules the game needs to a fresh world.
void InstallGameModules(engine::World& world);
void UninstallGameModules(engine::World& world);

}  // namespace game
