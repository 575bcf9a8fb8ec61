#pragma once
// The engine's own entries of the debug panel, in the category "Engine":
//   Engine.TimeScale        Time::timeScale, 0..2 (0 freezes game time)
//   Engine.LogEnabled       whether info lines are written (Log::SetEnabled; warnings and
//                           errors always are)
//   Engine.TargetFrameRate  Time::targetFrameRate, -1 (as fast as vsync allows) .. 240
//   Engine.FrameCount       Time::frameCount, read-only
// They read and write the engine's state directly, so they stay valid for the whole program.

namespace engine::ui {

class DebugOptions;

void AddEngineDebugOptions(DebugOptions& options);

}  // namespace engine::ui
