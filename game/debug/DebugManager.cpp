/*
 * Passes trace messages on to the engine log while logEnabled is true.
 */
#include "game/debug/DebugManager.h"

#include "engine/core/Log.h"

namespace game {

void DebugManager::Log(std::string_view message) {
    if (logEnabled) engine::Log::Write(engine::LogLevel::Log, message);
}

}  // namespace game
