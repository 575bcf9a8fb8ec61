/*
 * Checks that a moment and its ISO 8601 text convert both ways. The tests share one moment with
 * nine fraction digits, while the text carries seven, so the last 89 ns must be cut off: rounding
 * would give .1234568.
 */
#include "game/data/IsoDateTime.h"

#include <gtest/gtest.h>

using namespace std::chrono;
using game::FormatIsoDateTime;
using game::ParseIsoDateTime;
using game::TimePoint;

namespace {

// 2026-12-22 19:40:12.1234567 UTC
const TimePoint MOMENT = TimePoint(
    duration_cast<system_clock::duration>(sys_days(year(2026) / 12 / 22).time_since_epoch() + hours(19) +
                                          minutes(40) + seconds(12) + nanoseconds(123456789)));

TEST(IsoDateTimeTest, FormatsLocalWallClockWithItsOffset) {
    EXPECT_EQ(FormatIsoDateTime(MOMENT, minutes(0)), "2026-12-22T19:40:12.1234567+00:00");
    // 330 minutes added to 19:40 gives 01:10, so the date has to roll forward too.
    EXPECT_EQ(FormatIsoDateTime(MOMENT, minutes(330)), "2026-12-23T01:10:12.1234567+05:30");
    EXPECT_EQ(FormatIsoDateTime(MOMENT, minutes(-20 * 60)), "2026-12-21T23:40:12.1234567-20:00");
}

TEST(IsoDateTimeTest, ParsesEveryOffsetFormToTheSameMoment) {
    const TimePoint truncated = MOMENT - nanoseconds(89);
    // The last text has eleven fraction digits; its extra zeros must not change the moment.
    for (const char* text : {"2026-12-22T19:40:12.1234567+00:00", "2026-12-22T19:40:12.1234567Z",
                             "2026-12-23T01:10:12.1234567+05:30", "2026-12-21T23:40:12.12345670000-20:00"}) {
        auto parsed = ParseIsoDateTime(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(*parsed, truncated) << text;
    }
    EXPECT_EQ(ParseIsoDateTime("2026-12-22T19:40:12Z"), MOMENT - nanoseconds(123456789));
}

TEST(IsoDateTimeTest, RejectsMalformedOrImpossibleText) {
    // Includes 30 February, hour 24, a point without digits and an offset without its colon.
    for (const char* text :
         {"", "2026-12-22", "2026-12-22 19:40:12Z", "2026-02-30T10:00:00Z", "2026-12-22T24:00:00Z",
          "2026-12-22T19:40:12.Z", "2026-12-22T19:40:12+0100", "2026-12-22T19:40:12Z trailing", "yesterday"})
        EXPECT_FALSE(ParseIsoDateTime(text)) << text;
}

}  // namespace
