/*
 * Chains registration calls that wrap static Time and Log accessors in captureless lambdas, so a
 * read yields the live value, not a copy taken at registration.
 */
#include "engine/ui/EngineDebugOptions.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/DebugOptions.h"

#include <string>

namespace engine::ui {

namespace {
constexpr const char* CATEGORY = "Engine";
constexpr float MAX_TIME_SCALE = 2.0f;
// SetNumber clamps and rounds to this range: 500 becomes 240, and 0 passes unchanged.
constexpr int MAX_TARGET_FRAME_RATE = 240;
}  // namespace

// Call once per options object: entry names are unique, so a repeat call is refused entry by entry
// with log lines.
void AddEngineDebugOptions(DebugOptions& options) {
    options
        .AddFloat(
            "Engine.TimeScale", CATEGORY, "Time Scale", 0.0f, MAX_TIME_SCALE,
            [] { return Time::timeScale(); }, [](float x) { Time::SetTimeScale(x); })
        .AddBool(
            "Engine.LogEnabled", CATEGORY, "Log Enabled", [] { return Log::IsEnabled(); },
            [](bool on) { Log::SetEnabled(on); })
        .AddInt(
            "Engine.TargetFrameRate", CATEGORY, "Target FPS (-1: vsync)", -1, MAX_TARGET_FRAME_RATE,
            [] { return Time::targetFrameRate(); }, [](int fps) { Time::SetTargetFrameRate(fps); })
        .AddValue("Engine.FrameCount", CATEGORY, "Frame Count",
                  [] { return std::to_string(Time::frameCount()); });
}

}  // namespace engine::ui
