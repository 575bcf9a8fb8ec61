/*
 * Translates each pulse kind into a fixed two-motor rumble and picks the object that serves
 * callers.
 */
#include "platform/haptics/Haptics.h"

#include "engine/window/Input.h"

namespace platform {

namespace {
// Not owned: whoever sets it must keep the object alive until it is replaced. Null means the
// built-in controller rumble.
Haptics* g_current = nullptr;

struct Rumble {
    float low, high;  // motor strengths, 0..1
    int ms;
};

Rumble RumbleFor(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::LightImpact:
            return {0.12f, 0.25f, 40};
        case HapticPulse::MediumImpact:
            return {0.3f, 0.45f, 60};
        case HapticPulse::HeavyImpact:
            return {0.7f, 0.75f, 90};
        case HapticPulse::Success:
            return {0.2f, 0.5f, 120};
        case HapticPulse::Failure:
            // Failure leans on the low motor and Success on the high one, which keeps the two
            // apart.
            return {0.75f, 0.25f, 180};
        case HapticPulse::Selection:
            return {0.0f, 0.2f, 20};
    }
    // Reached only by a value outside the enum.
    return {0.0f, 0.0f, 0};
}
}  // namespace

Haptics& Haptics::Current() {
    static ControllerRumble rumble;
    return g_current ? *g_current : rumble;
}

void Haptics::SetCurrent(Haptics* haptics) {
    g_current = haptics;
}

void ControllerRumble::Fire(HapticPulse pulse) {
    const Rumble r = RumbleFor(pulse);
    engine::Input::Rumble(r.low, r.high, r.ms);  // nothing to feel without a controller
}

}  // namespace platform
