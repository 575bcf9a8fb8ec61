#include "engine/prefs/PrefsFlusher.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/Files.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/ScratchDir.h"

namespace {

using engine::LogLevel;
using engine::Prefs;
using engine::PrefsFlusher;

// A store that cannot save (its folder's parent is a file: even root cannot write there) is
// retried at 1, 2, 4 ... 60 s rather than every frame, the repeats are counted in one line per
// try, and a save that works again resets the delay.
TEST(PrefsFlusherTest, AFailingSaveIsRetriedWithAGrowingDelayAndASuccessResetsIt) {
    const support::ScratchDir scratch("hf-flusher");
    const std::string blocker = scratch / "blocker";
    support::WriteFile(blocker, "not a folder");
    support::LogRecorder log(support::LogRecorder::Console::Silenced);
    auto prefs = Prefs::Open(blocker + "/save");
    PrefsFlusher flusher(*prefs);
    prefs->SetInt("coins", 7);

    constexpr double DT = engine::Time::VIRTUAL_FRAME_SECONDS;
    double now = 0.0;
    auto runFor = [&](double seconds) {
        for (const double end = now + seconds; now < end; now += DT) flusher.FlushIfDue(now);
    };
    runFor(120.0);
    // Tries at 0, 1, 3, 7, 15, 31, 63 (then 60 s apart): seven, not one per frame.
    EXPECT_EQ(log.Count(LogLevel::Error, {"flush failed"}), 7);
    EXPECT_EQ(flusher.Failures(), 7);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"failed again (7 times)", "next try in 60 s"}), 1);
    EXPECT_TRUE(prefs->IsDirty());

    // The disk comes back: the next try saves, and the next change is saved at once.
    ASSERT_EQ(std::remove(blocker.c_str()), 0);
    runFor(61.0);
    EXPECT_FALSE(prefs->IsDirty());
    EXPECT_EQ(flusher.Failures(), 0);
    prefs->SetInt("coins", 8);
    flusher.FlushIfDue(now);
    EXPECT_FALSE(prefs->IsDirty());
    EXPECT_EQ(Prefs::Open(blocker + "/save")->GetInt("coins"), 8);
}

}  // namespace
