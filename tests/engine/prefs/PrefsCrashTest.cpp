// A child process sets values and flushes as fast as it can; the test kills it at random moments
// and checks after every kill that the store opens with one complete, consistent state that is
// never older than the last one seen. The child saves either on its own thread (Prefs::Flush) or
// the way the game does, through the flusher's writer thread while it goes on changing values.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsFlusher.h"
#include "tests/support/ScratchDir.h"

namespace {

using engine::Prefs;
using engine::PrefsFlusher;

// Large enough that a flush spans several writes; derived from n so a mix of states shows.
std::string Payload(int n) {
    return std::string(48 * 1024, static_cast<char>('a' + n % 26)) + std::to_string(n);
}

void WriteState(Prefs& prefs, int n) {
    prefs.SetInt("counter", n);
    prefs.SetString("payload", Payload(n));
    prefs.SetFloat("half", static_cast<float>(n) * 0.5f);
}

// Reports on the pipe once the store is open ('r') and after every flush ('f').
[[noreturn]] void FlushForever(const std::string& dir, int report, PrefsFlusher::Mode mode) {
    auto prefs = Prefs::Open(dir);
    (void)!write(report, "r", 1);
    if (mode == PrefsFlusher::Mode::OnThisThread) {
        for (int n = prefs->GetInt("counter");;) {
            WriteState(*prefs, ++n);
            prefs->Flush();
            (void)!write(report, "f", 1);
        }
    }
    PrefsFlusher flusher(*prefs, mode);
    int reported = 0;
    for (int n = prefs->GetInt("counter");;) {
        WriteState(*prefs, ++n);
        flusher.FlushIfDue(0.0);
        for (; reported < flusher.Saves(); ++reported) (void)!write(report, "f", 1);
    }
}

void ReadBytes(int fd, int count) {
    char byte;
    for (int i = 0; i < count && read(fd, &byte, 1) == 1; ++i) {
    }
}

class PrefsCrashTest : public testing::TestWithParam<PrefsFlusher::Mode> {};

TEST_P(PrefsCrashTest, KillDuringFlushLeavesOldOrNewContent) {
    engine::Log::SetConsoleOutput(false);
    support::ScratchDir dir;
    {
        auto prefs = Prefs::Open(dir.Path());
        WriteState(*prefs, 0);
        ASSERT_TRUE(prefs->Flush());
    }

    std::mt19937 rng(20240611);
    // The kill lands after 0 to 2 whole flushes plus a random part of the next ones, so the
    // moments spread over every step of a flush however fast the machine is.
    std::uniform_int_distribution<int> wholeFlushes(0, 2);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    int last = 0;
    constexpr int ROUNDS = 60;
    for (int round = 0; round < ROUNDS; ++round) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            FlushForever(dir.Path(), report[1], GetParam());
        }
        close(report[1]);
        ReadBytes(report[0], 1 + wholeFlushes(rng));
        usleep(static_cast<useconds_t>(delayMicros(rng)));
        kill(child, SIGKILL);
        close(report[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        auto prefs = Prefs::Open(dir.Path());
        ASSERT_EQ(prefs->LoadedFrom(), Prefs::Source::Main) << "round " << round;
        int n = prefs->GetInt("counter", -1);
        ASSERT_GE(n, last) << "round " << round;
        ASSERT_EQ(prefs->GetString("payload"), Payload(n)) << "round " << round;
        ASSERT_EQ(prefs->GetFloat("half", -1.0f), static_cast<float>(n) * 0.5f) << "round " << round;
        last = n;
    }
    EXPECT_GT(last, 0) << "the child never completed a flush; the test proved nothing";
    engine::Log::SetConsoleOutput(true);
}

INSTANTIATE_TEST_SUITE_P(BothWriters, PrefsCrashTest,
                         testing::Values(PrefsFlusher::Mode::OnThisThread,
                                         PrefsFlusher::Mode::OnWriterThread),
                         [](const testing::TestParamInfo<PrefsFlusher::Mode>& info) {
                             return info.param == PrefsFlusher::Mode::OnThisThread ? "OnThisThread"
                                                                                   : "OnWriterThread";
                         });

}  // namespace
