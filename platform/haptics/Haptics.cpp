#include "platform/haptics/Haptics.h"

#include <SDL.h>

namespace platform {

namespace {
Haptics* g_current = nullptr;

struct Rumble {
    Uint16 low, high;
    Uint32 ms;
};

Rumble RumbleFor(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::LightImpact: return {0x2000, 0x4000, 40};
        case HapticPulse::MediumImpact: return {0x5000, 0x7000, 60};
        case HapticPulse::HeavyImpact: return {0xB000, 0xC000, 90};
        case HapticPulse::Success: return {0x3000, 0x8000, 120};
        case HapticPulse::Failure: return {0xC000, 0x4000, 180};
        case HapticPulse::Selection: return {0x0000, 0x3000, 20};
    }
    return {0, 0, 0};
}
}  // namespace

Haptics& Haptics::Current() {
    static ControllerRumble rumble;
    return g_current ? *g_current : rumble;
}

void Haptics::SetCurrent(Haptics* haptics) { g_current = haptics; }

void ControllerRumble::Fire(HapticPulse pulse) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    const Rumble r = RumbleFor(pulse);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Only controllers the window host has opened; this never opens one itself.
        if (SDL_GameController* c = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)))
            SDL_GameControllerRumble(c, r.low, r.high, r.ms);
    }
}

}  // namespace platform
