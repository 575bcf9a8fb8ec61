#pragma once
// The clock of the frame. Read anywhere on the main thread; written only by the World.
//
// deltaTime: scaled seconds of this frame, capped at maximumDeltaTime. fixedDeltaTime: the
// physics step (0.02 s); inside FixedUpdate deltaTime reads as fixedDeltaTime. timeScale 0
// freezes game time, fixed steps, timed routine waits and scaled tweens. In headless mode the
// clock is virtual: every frame advances exactly 1/60 s of real time.

#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    /// Seconds of game time since start (scaled).
    static double time();
    /// Seconds of game time since the last scene load began.
    static double timeSinceLevelLoad();
    /// Seconds of real time since start (virtual in headless mode).
    static double realtimeSinceStartup();
    static uint64_t frameCount();
    static float timeScale();
    /// Negative values are clamped to 0.
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    /// Frames per second the window host aims for; -1 means as fast as vsync allows.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool inFixedTimeStep();

    /// The fixed step in whole microseconds (the accumulator counts these).
    static constexpr int64_t FIXED_STEP_MICROS = 20000;
    static constexpr double VIRTUAL_FRAME_SECONDS = 1.0 / 60.0;

    // ---- written by the World ----
    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float frameDeltaTime = 0.0f;  // deltaTime outside the fixed step
        double time = 0.0;
        double levelLoadTime = 0.0;
        double realtime = 0.0;
        uint64_t frameCount = 0;
        float timeScale = 1.0f;
        float maximumDeltaTime = 1.0f / 3.0f;
        int targetFrameRate = -1;
        bool inFixedStep = false;
    };
    static State& Mutable();
    static void Reset();
};

}  // namespace engine
