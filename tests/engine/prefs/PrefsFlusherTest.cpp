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

class PrefsFlusherTest : public testing::TestWithParam<PrefsFlusher::Mode> {};

// A store that cannot save (its folder's parent is a file: even root cannot write there) is
// retried at 1, 2, 4 ... 60 s rather than every frame, the repeats are counted in one line per
// try, and a save that works again resets the delay. With the writer thread, each frame waits for
// the writer so that the frames see the outcomes as the player's frames would, only faster.
TEST_P(PrefsFlusherTest, AFailingSaveIsRetriedWithAGrowingDelayAndASuccessResetsIt) {
    const support::ScratchDir scratch("hf-flusher");
    const std::string blocker = scratch / "blocker";
    support::WriteFile(blocker, "not a folder");
    support::LogRecorder log(support::LogRecorder::Console::Silenced);
    auto prefs = Prefs::Open(blocker + "/save");
    PrefsFlusher flusher(*prefs, GetParam());
    prefs->SetInt("coins", 7);

    constexpr double DT = engine::Time::VIRTUAL_FRAME_SECONDS;
    double now = 0.0;
    auto frame = [&] {
        flusher.FlushIfDue(now);
        flusher.WaitForWriter();
    };
    auto runFor = [&](double seconds) {
        for (const double end = now + seconds; now < end; now += DT) frame();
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
    frame();
    EXPECT_FALSE(prefs->IsDirty());
    EXPECT_EQ(Prefs::Open(blocker + "/save")->GetInt("coins"), 8);
}

INSTANTIATE_TEST_SUITE_P(BothModes, PrefsFlusherTest,
                         testing::Values(PrefsFlusher::Mode::OnThisThread,
                                         PrefsFlusher::Mode::OnWriterThread),
                         [](const testing::TestParamInfo<PrefsFlusher::Mode>& info) {
                             return info.param == PrefsFlusher::Mode::OnThisThread ? "OnThisThread"
                                                                                   : "OnWriterThread";
                         });

// A save on the writer thread holds the store as it was when the save began: a change made
// meanwhile stays unsaved until a later save, a Flush on the main thread in between waits its
// turn, and Finish puts the very last change on disk.
TEST(PrefsFlusherWriterTest, ChangesDuringASaveGoOutNextAndFinishKeepsTheLast) {
    const support::ScratchDir scratch("hf-flusher-writer");
    support::LogRecorder log(support::LogRecorder::Console::Silenced);
    auto prefs = Prefs::Open(scratch.Path());
    {
        PrefsFlusher flusher(*prefs, PrefsFlusher::Mode::OnWriterThread);
        constexpr double DT = engine::Time::VIRTUAL_FRAME_SECONDS;
        prefs->SetInt("frame", 1);
        flusher.FlushIfDue(0.0);
        prefs->SetInt("frame", 2);
        flusher.WaitForWriter();
        EXPECT_TRUE(prefs->IsDirty()) << "the change made during the save is not on disk yet";
        EXPECT_EQ(Prefs::Open(scratch.Path())->GetInt("frame"), 1);

        prefs->SetString("explicit", "saved on the main thread");
        flusher.FlushIfDue(DT);
        ASSERT_TRUE(prefs->Flush());
        prefs->SetInt("frame", 3);
        flusher.FlushIfDue(2 * DT);
        flusher.Finish(3 * DT);
        EXPECT_FALSE(prefs->IsDirty());
        EXPECT_GE(flusher.Saves(), 2);
        EXPECT_EQ(flusher.Failures(), 0);
    }
    auto reopened = Prefs::Open(scratch.Path());
    EXPECT_EQ(reopened->LoadedFrom(), Prefs::Source::Main);
    EXPECT_EQ(reopened->GetInt("frame"), 3);
    EXPECT_EQ(reopened->GetString("explicit"), "saved on the main thread");
    EXPECT_EQ(log.Count(LogLevel::Error, {"flush failed"}), 0);
}

// A snapshot taken before a newer save (a writer thread that was slow to start) is not written
// over the newer content.
TEST(PrefsFlusherWriterTest, AnOlderSnapshotNeverReplacesNewerContent) {
    const support::ScratchDir scratch("hf-prefs-order");
    auto prefs = Prefs::Open(scratch.Path());
    prefs->SetInt("coins", 1);
    const Prefs::Snapshot older = prefs->TakeSnapshot();
    prefs->SetInt("coins", 2);
    ASSERT_TRUE(prefs->Flush());
    ASSERT_TRUE(prefs->Write(older));
    EXPECT_EQ(Prefs::Open(scratch.Path())->GetInt("coins"), 2);
    prefs->Written(older);
    EXPECT_FALSE(prefs->IsDirty()) << "the newer save still counts";
}

}  // namespace
