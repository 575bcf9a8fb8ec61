#pragma once
// Dates and times as ISO 8601 text with fractional seconds and a UTC offset, as the saved game
// state carries them: "2026-12-22T19:40:12.1234567+01:00".

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

using TimePoint = std::chrono::system_clock::time_point;

/// The moments a stored date keeps: 1678-01-01 to 2262-01-01 UTC, inside the clock's range
/// (nanoseconds since 1970 in 64 bits: about 1677-09-21 to 2262-04-11) with room for any offset.
TimePoint EarliestStoredTime();
TimePoint LatestStoredTime();
/// The moment moved to the nearest end of that range when it lies outside.
TimePoint ClampToStoredTimes(TimePoint time);

/// The moment as local wall-clock time at the given offset from UTC, with seven fraction digits
/// (truncated to 100 ns) and the offset as +hh:mm / -hh:mm. Offsets are whole minutes.
std::string FormatIsoDateTime(TimePoint time, std::chrono::minutes utcOffset);
/// The offset from UTC of this machine's local time zone at that moment.
std::chrono::minutes LocalUtcOffset(TimePoint time);
/// FormatIsoDateTime in the local time zone.
std::string FormatLocalIsoDateTime(TimePoint time);

/// Reads "yyyy-mm-ddThh:mm:ss", then optionally a fraction of any length (digits beyond the
/// ninth are ignored), then "Z", "+hh:mm" or "-hh:mm" (none: local time). std::nullopt for
/// anything else, an impossible date or time included. A moment outside the stored range is
/// clamped to its nearest end (year 0001 reads as 1678-01-01).
std::optional<TimePoint> ParseIsoDateTime(std::string_view text);

}  // namespace game
