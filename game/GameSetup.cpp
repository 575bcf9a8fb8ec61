#include "game/GameSetup.h"

#include "engine/core/World.h"

namespace game {

void RegisterGameComponents() {}

void InstallGameModules(engine::World&) {}

void UninstallGameModules(engine::World&) {}

}  // namespace game
