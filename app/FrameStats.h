#pragma once
// What --stats prints: the frame-time percentiles of the run (every frame, and the frames played,
// while a level runs), what the renderer drew per played frame, and when the main menu first took
// taps. Fed once per frame from the host's frame loop; prints to stdout.
//
// A frame's time is the real time from the start of one frame to the start of the next, less what
// presenting waited for the frame-rate cap (Time::targetFrameRate): everything the frame took,
// input, the game, drawing and presenting, as it would be without the cap.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class World;
struct RenderStats;
}  // namespace engine

namespace app {

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    /// When the program was loaded (before main), the start of "launch to the main menu".
    static Clock::time_point LaunchTime();

    /// At the start of each frame; renderStats are the renderer's counts of the frame before and
    /// paceWaitSeconds what its presenting waited for the frame-rate cap. Prints the main-menu line
    /// the first time the main menu takes taps.
    void FrameStarted(engine::World& world, const engine::RenderStats& renderStats, double paceWaitSeconds);
    /// The lines printed at exit.
    std::string Summary() const;

    struct Percentiles {
        double p50 = 0, p95 = 0, p99 = 0, max = 0;
    };
    /// The nearest-rank percentiles of samples (milliseconds); zeros when empty.
    static Percentiles Of(std::vector<double> samples);

private:
    Clock::time_point _lastStart{};
    bool _lastInPlay = false;
    bool _menuSeen = false;
    std::vector<double> _all, _play;
    double _drawCalls = 0, _triangles = 0, _fragmentsPerPixel = 0;
    int64_t _fragmentFrames = 0;
    float _renderScale = 1.0f;
};

}  // namespace app
