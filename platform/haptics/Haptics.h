#pragma once
// Haptic pulses. On the desktop a pulse is a short rumble of every open game controller that
// can rumble; with none there is nothing to feel and the call returns at once.

#include <vector>

namespace platform {

enum class HapticPulse { LightImpact, MediumImpact, HeavyImpact, Success, Failure, Selection };

class Haptics {
public:
    virtual ~Haptics() = default;
    /// Fires one pulse and returns at once.
    virtual void Fire(HapticPulse pulse) = 0;

    /// The service in use (controller rumble unless replaced, e.g. by a test double).
    static Haptics& Current();
    static void SetCurrent(Haptics* haptics);
};

/// Rumbles the game controllers the window has open.
class ControllerRumble : public Haptics {
public:
    void Fire(HapticPulse pulse) override;
};

/// Records pulses instead of firing them (tests).
class RecordingHaptics : public Haptics {
public:
    std::vector<HapticPulse> fired;
    void Fire(HapticPulse pulse) override { fired.push_back(pulse); }
};

}  // namespace platform
