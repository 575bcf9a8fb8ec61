/*
 * Converts between moments and ISO 8601 text. Formatting shifts the moment by its offset and
 * prints the shifted fields; parsing walks one position through the text with Digits and Expect,
 * then subtracts the offset to get back to UTC. Parsed moments stay in whole seconds until the
 * range check, because years such as 0001 would overflow the clock's nanoseconds.
 */
#include "game/data/IsoDateTime.h"

#include <fmt/format.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>

namespace game {

namespace {

using namespace std::chrono;

// Reads exactly count digits at pos; advances pos.
std::optional<int> Digits(std::string_view text, size_t& pos, size_t count) {
    // On failure pos stays where it was.
    if (pos + count > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return value;
}

// Consumes c only when it comes next; the end of the text counts as a mismatch, so callers need no
// length check.
bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// In seconds, so that any four-digit year fits before it is clamped.
constexpr sys_seconds EARLIEST_STORED = sys_days(year(1678) / January / 1);
constexpr sys_seconds LATEST_STORED = sys_days(year(2262) / January / 1);

}  // namespace

TimePoint EarliestStoredTime() {
    return time_point_cast<system_clock::duration>(EARLIEST_STORED);
}

TimePoint LatestStoredTime() {
    return time_point_cast<system_clock::duration>(LATEST_STORED);
}

TimePoint ClampToStoredTimes(TimePoint time) {
    return std::clamp(time, EarliestStoredTime(), LatestStoredTime());
}

std::string FormatIsoDateTime(TimePoint time, minutes utcOffset) {
    const auto local = time_point_cast<nanoseconds>(time) + utcOffset;
    // Floor, not truncation, keeps moments before 1970 on their own day: one hour before the epoch
    // is day -1 at 23:00.
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss clock{local - day};
    // 123456789 ns becomes 1234567.
    const auto ticks = duration_cast<nanoseconds>(clock.subseconds()).count() / 100;
    const int offsetMinutes = static_cast<int>(utcOffset.count());
    // The sign is printed apart, so -90 minutes gives -01:30 instead of a minus in both fields.
    const int absOffset = std::abs(offsetMinutes);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}",
                       static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()), clock.hours().count(), clock.minutes().count(),
                       clock.seconds().count(), ticks, offsetMinutes < 0 ? '-' : '+', absOffset / 60,
                       absOffset % 60);
}

minutes LocalUtcOffset(TimePoint time) {
    const time_t seconds = system_clock::to_time_t(time);
    struct tm local {};
    if (!localtime_r(&seconds, &local)) return minutes(0);
    // Whole minutes only: a zone offset with odd seconds is cut towards zero.
    return duration_cast<minutes>(std::chrono::seconds(local.tm_gmtoff));
}

std::string FormatLocalIsoDateTime(TimePoint time) {
    return FormatIsoDateTime(time, LocalUtcOffset(time));
}

std::optional<TimePoint> ParseIsoDateTime(std::string_view text) {
    size_t pos = 0;
    auto y = Digits(text, pos, 4);
    if (!y || !Expect(text, pos, '-')) return std::nullopt;
    auto mo = Digits(text, pos, 2);
    if (!mo || !Expect(text, pos, '-')) return std::nullopt;
    auto d = Digits(text, pos, 2);
    if (!d || !Expect(text, pos, 'T')) return std::nullopt;
    auto h = Digits(text, pos, 2);
    if (!h || !Expect(text, pos, ':')) return std::nullopt;
    auto mi = Digits(text, pos, 2);
    if (!mi || !Expect(text, pos, ':')) return std::nullopt;
    auto s = Digits(text, pos, 2);
    if (!s) return std::nullopt;

    const year_month_day date{year(*y), month(static_cast<unsigned>(*mo)), day(static_cast<unsigned>(*d))};
    // Rejects 30 February and month 13, and also a leap second written as 60.
    if (!date.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;

    nanoseconds fraction(0);
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        size_t digits = 0;
        int64_t value = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (digits < 9) {
                value = value * 10 + (text[pos] - '0');
                ++digits;
            }
            ++pos;
        }
        if (digits == 0) return std::nullopt;
        // Scales a short fraction to nanoseconds: .5 is read as 5 with one digit, and eight
        // multiplications give 500000000.
        for (size_t i = digits; i < 9; ++i) value *= 10;
        fraction = nanoseconds(value);
    }

    const sys_seconds wallClock = sys_days(date) + hours(*h) + minutes(*mi) + seconds(*s);
    // Stays empty when the text names no zone, which is different from an offset of zero.
    std::optional<minutes> offset;
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
        offset = minutes(0);
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const int sign = text[pos] == '-' ? -1 : 1;
        ++pos;
        auto oh = Digits(text, pos, 2);
        if (!oh || !Expect(text, pos, ':')) return std::nullopt;
        auto om = Digits(text, pos, 2);
        if (!om || *oh > 23 || *om > 59) return std::nullopt;
        offset = minutes(sign * (*oh * 60 + *om));
    }
    // Trailing characters refuse the whole text.
    if (pos != text.size()) return std::nullopt;
    // The zone is asked with the wall clock taken as if it were UTC, clamped first so that the
    // conversion to nanoseconds cannot overflow.
    if (!offset)
        offset = LocalUtcOffset(
            time_point_cast<system_clock::duration>(std::clamp(wallClock, EARLIEST_STORED, LATEST_STORED)));
    // 19:40 at +01:00 is 18:40 UTC.
    const sys_seconds utc = wallClock - *offset;
    if (utc < EARLIEST_STORED) return EarliestStoredTime();
    if (utc >= LATEST_STORED) return LatestStoredTime();
    return time_point_cast<system_clock::duration>(utc + fraction);
}

}  // namespace game
