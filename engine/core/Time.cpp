/*
 * Static accessors over one shared State: the getters read it straight, the two clamping setters
 * guard their ranges, and the World writes the rest through Mutable() as a frame advances,
 * swapping deltaTime around its fixed steps.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

Time::State& Time::Mutable() {
    static State state;
    return state;
}

void Time::Reset() {
    Mutable() = State{};
}

float Time::deltaTime() {
    return Mutable().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Mutable().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return float(FIXED_STEP_MICROS) / 1e6f;
}
double Time::time() {
    return Mutable().time;
}
double Time::timeSinceLevelLoad() {
    return Mutable().time - Mutable().levelLoadTime;
}
double Time::realtimeSinceStartup() {
    return Mutable().realtime;
}
uint64_t Time::frameCount() {
    return Mutable().frameCount;
}
float Time::timeScale() {
    return Mutable().timeScale;
}
void Time::SetTimeScale(float scale) {
    Mutable().timeScale = std::max(0.0f, scale);
}
float Time::maximumDeltaTime() {
    return Mutable().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    // The floor of 0.001 s keeps the cap positive: passing 0 stores 0.001, so the cap alone can
    // slow game time but not stop it.
    Mutable().maximumDeltaTime = std::max(0.001f, seconds);
}
int Time::targetFrameRate() {
    return Mutable().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    Mutable().targetFrameRate = fps;
}
bool Time::inFixedTimeStep() {
    return Mutable().inFixedStep;
}

}  // namespace engine
