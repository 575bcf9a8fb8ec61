#pragma once
// The game's one registration table: every component type the game's templates use, and the
// engine modules the game runs with.

#include <cstdint>
#include <memory>

namespace engine {
class World;
}
namespace engine::ui {
class UiModule;
}

namespace game {

/// Registers every engine and game component type with the component registry (idempotent).
void RegisterGameComponents();

/// Opens the analytics services in the data folder and starts the remote-configuration fetch
/// before the first scene (a start-up hook of the world).
void StartServices(engine::World& world);

/// The engine modules of one world (services, tweens, audio, the UI, and physics as it comes;
/// the host adds rendering).
/// Removes them from the world again when destroyed.
struct ModuleOptions {
    /// Headless runs mix no sound (voices only keep time) and draw nothing.
    bool headless = true;
    uint32_t seed = 1;
};

class GameModules {
public:
    GameModules(engine::World& world, const ModuleOptions& options);
    ~GameModules();
    GameModules(const GameModules&) = delete;
    GameModules& operator=(const GameModules&) = delete;

    /// The world's UI: the host feeds it the pointer each frame and draws it with the renderer.
    engine::ui::UiModule& Ui();

private:
    struct Impl;
    engine::World& _world;
    std::unique_ptr<Impl> _impl;
};

}  // namespace game
