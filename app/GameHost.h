#pragma once
// Builds the runtime from the launch options and runs it: the window host or the headless host.

#include "app/CommandLine.h"

#include <cstdint>
#include <functional>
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
    std::string autoplaySummary;  // --autoplay only: the bot's JSON summary line
};

/// Seams in the frame loop of both hosts, for tests and tools that drive a run from outside.
struct HostHooks {
    /// Each frame (frame counts from 0), after the frame's input is in and before the UI is given
    /// it and the world runs the frame: inject input here (Input::InjectTap, ...).
    std::function<void(engine::World& world, int64_t frame)> beforeFrame;
    /// The window host steps the virtual clock (every frame exactly 1/60 s, as headless runs do)
    /// instead of the real one, so a run scripted in frames shows the same picture at any pace.
    bool virtualClock = false;
};

/// Runs the game as the options say. Headless: N frames of 1/60 s on the virtual clock.
RunResult RunGame(const LaunchOptions& options, const HostHooks& hooks = {});

/// A digest of the world's objects, for telling runs apart.
uint64_t HashWorld(const engine::World& world);

}  // namespace app
