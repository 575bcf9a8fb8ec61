#pragma once
// The only path from the game to haptics, gated by the saved vibration switch.

#include <cstdint>

namespace game {

class VibrateController {
public:
    enum class VibratePower : int32_t {
        _Light = 0,
        _Medium = 1,
        _Heavy = 2,
        _Success = 3,
        _Failure = 4,
        _Selection = 5
    };

    /// One pulse of the given kind when vibration is on (with a log line naming it); nothing
    /// when it is off or for a value outside the enumeration.
    static void Vibrate(VibratePower power);
};

}  // namespace game
