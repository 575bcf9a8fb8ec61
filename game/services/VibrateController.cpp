/*
 * Turns a vibration request into a log line and a haptic pulse, after checking the saved switch.
 */
#include "game/services/VibrateController.h"

#include "engine/core/Log.h"
#include "game/data/GameData.h"
#include "platform/haptics/Haptics.h"

namespace game {

void VibrateController::Vibrate(VibratePower power) {
    if (!NSGameData::GameData::Instance().VibroEnabled()) return;
    struct Entry {
        const char* line;
        platform::HapticPulse pulse;
    };
    // Rows are indexed by the enumerator's value, so they must keep its order: _Success is 3 and
    // picks the fourth row.
    static constexpr Entry table[] = {
        {"VibratePower._Light", platform::HapticPulse::LightImpact},
        {"VibratePower._Medium", platform::HapticPulse::MediumImpact},
        {"VibratePower._Heavy", platform::HapticPulse::HeavyImpact},
        {"VibratePower._Success", platform::HapticPulse::Success},
        {"VibratePower._Failure", platform::HapticPulse::Failure},
        {"VibratePower._Selection", platform::HapticPulse::Selection},
    };
    // A cast can put any integer into the enum; with six rows, -1 and 6 both return before the
    // table is read.
    const int index = static_cast<int>(power);
    if (index < 0 || index >= int(std::size(table))) return;
    engine::Log::Info("{}", table[index].line);
    platform::Haptics::Current().Fire(table[index].pulse);
}

}  // namespace game
