#pragma once
// Builds the runtime from the launch options and runs it: the window host or the headless host.

#include "app/CommandLine.h"

#include <cstdint>
#include <string>

namespace engine {
class World;
}

namespace app {

struct RunResult {
    int exitCode = 0;
    int64_t framesRun = 0;
    uint64_t stateHash = 0;  // a digest of every object's name, activity and pose at the end
    std::string message;
};

/// Runs the game as the options say. Headless: N frames of 1/60 s on the virtual clock.
RunResult RunGame(const LaunchOptions& options);

/// A digest of the world's objects, for telling runs apart.
uint64_t HashWorld(const engine::World& world);

}  // namespace app
