/*
 * Checks that a settings store keeps its values on disk and survives damage to its files. The
 * usual path is to set values, flush, and open a second store on the same folder, so that what is
 * read back comes from the file and not from memory. A flush leaves the previous content in a
 * backup, which the next open falls back to when the main file cannot be used. The tests of damage
 * write broken files between flush and open, while the failing flush runs in a forked child whose
 * exit code carries the result.
 */
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "tests/support/Files.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/ScratchDir.h"

namespace {

using engine::Prefs;

using support::ReadFile;
using support::WriteFile;

// The recorder is silenced because several tests provoke errors on purpose; what was logged can
// still be searched.
class PrefsTest : public ::testing::Test {
protected:
    // Reads the folder afresh. An earlier store may still be alive, and its unflushed changes do
    // not show in the new one.
    std::unique_ptr<Prefs> Reopen() { return Prefs::Open(dir.Path()); }

    support::ScratchDir dir;
    support::LogRecorder log{support::LogRecorder::Console::Silenced};
};

TEST_F(PrefsTest, EachTypeSurvivesFlushAndReopen) {
    const std::string strings[] = {"", "plain", "quote \" backslash \\ newline \n tab \t", "ünïcødé ☃"};
    const int ints[] = {0, -1, 42, INT_MAX, INT_MIN};
    // The extremes check that the text form loses no bits: the largest finite float, the smallest
    // denormal, and a negative zero.
    const float floats[] = {0.0f,
                            -0.0f,
                            0.1f,
                            -1234.5f,
                            1e-30f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min()};
    {
        auto prefs = Reopen();
        EXPECT_EQ(prefs->LoadedFrom(), Prefs::Source::Empty);
        for (size_t i = 0; i < std::size(strings); ++i) prefs->SetString("s" + std::to_string(i), strings[i]);
        for (size_t i = 0; i < std::size(ints); ++i) prefs->SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(floats); ++i) prefs->SetFloat("f" + std::to_string(i), floats[i]);
        ASSERT_TRUE(prefs->Flush());
    }
    auto prefs = Reopen();
    EXPECT_EQ(prefs->LoadedFrom(), Prefs::Source::Main);
    EXPECT_FALSE(prefs->IsDirty());
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(prefs->GetString("s" + std::to_string(i)), strings[i]);
    // The fallback 7 is not among the values written, here or for the floats, so a lost key cannot
    // pass as a stored one.
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(prefs->GetInt("i" + std::to_string(i), 7), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) {
        float f = prefs->GetFloat("f" + std::to_string(i), 7.0f);
        EXPECT_EQ(f, floats[i]) << i;
        // -0.0f == 0.0f is true, so the comparison above would not notice a lost sign.
        EXPECT_EQ(std::signbit(f), std::signbit(floats[i])) << i;
    }
}

// A key holds one value of one type. Setting it with another type drops the old value, and a
// getter of the wrong type returns its default instead of converting.
TEST_F(PrefsTest, SettingReplacesTheTypeAndOtherGettersSeeTheDefault) {
    auto prefs = Reopen();
    prefs->SetInt("k", 5);
    prefs->SetString("k", "five");
    EXPECT_EQ(prefs->GetInt("k", -1), -1);
    EXPECT_EQ(prefs->GetString("k", "none"), "five");
    prefs->SetFloat("k", 2.5f);
    EXPECT_EQ(prefs->GetString("k", "none"), "none");
    ASSERT_TRUE(prefs->Flush());

    // The key was an int, then a string, then a float; the file must hold just the last, with no
    // leftovers under the other types.
    auto reopened = Reopen();
    EXPECT_EQ(reopened->GetFloat("k"), 2.5f);
    EXPECT_EQ(reopened->GetInt("k", -1), -1);
    EXPECT_EQ(reopened->GetString("k", "none"), "none");
    EXPECT_EQ(reopened->GetString("missing", "dflt"), "dflt");
}

TEST_F(PrefsTest, HasKeyDeleteAndDirtyFlag) {
    auto prefs = Reopen();
    EXPECT_FALSE(prefs->IsDirty());
    prefs->SetInt("a", 1);
    prefs->SetString("b", "x");
    EXPECT_TRUE(prefs->HasKey("a"));
    EXPECT_TRUE(prefs->IsDirty());
    ASSERT_TRUE(prefs->FlushIfDirty());
    EXPECT_FALSE(prefs->IsDirty());

    prefs->SetInt("a", 1);  // same value: nothing to write
    prefs->DeleteKey("missing");
    // JSON has no way to write NaN, so the store ignores it: no key appears and the dirty flag
    // stays clear.
    prefs->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(prefs->IsDirty());
    EXPECT_FALSE(prefs->HasKey("nan"));

    prefs->DeleteKey("a");
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_TRUE(prefs->HasKey("b"));
    EXPECT_TRUE(prefs->IsDirty());
    ASSERT_TRUE(prefs->Flush());
    EXPECT_FALSE(Reopen()->HasKey("a"));

    // "b" is still present here, both in memory and on disk, so its absence afterwards is the work
    // of DeleteAll.
    prefs->DeleteAll();
    EXPECT_FALSE(prefs->HasKey("b"));
    ASSERT_TRUE(prefs->Flush());
    EXPECT_FALSE(Reopen()->HasKey("b"));
}

TEST_F(PrefsTest, UnreadableMainFileFallsBackToBackupAndIsKeptAside) {
    struct Case {
        const char* name;
        std::optional<std::string> content;  // none: the file is deleted
    };
    // The contents fail at different stages: some do not parse, some have the wrong shape, and
    // some hold a value that is no int, such as 99999999999, above INT_MAX (2147483647). One bad
    // value rejects the whole file. The last case exceeds the limit by the length of its JSON, as
    // the padding alone is MAX_BYTES long.
    const Case cases[] = {
        {"deleted", std::nullopt},
        {"empty", ""},
        {"truncated", "{\"version\": 1, \"ints\": {\"coins\": 2"},
        {"not json", "coins=2"},
        {"array", "[1, 2]"},
        {"section not an object", "{\"ints\": [1]}"},
        {"int holding a string", "{\"ints\": {\"coins\": \"2\"}}"},
        {"int out of range", "{\"ints\": {\"coins\": 99999999999}}"},
        {"fractional int", "{\"ints\": {\"coins\": 2.5}}"},
        // Good JSON, but more than any settings file the game writes: not read at all.
        {"larger than the limit",
         "{\"ints\": {\"coins\": 2}}" + std::string(engine::FileText::MAX_BYTES, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case keeps the files set aside by earlier cases out of the count below.
        support::ScratchDir folder;
        {
            auto prefs = Prefs::Open(folder.Path());
            prefs->SetInt("coins", 1);
            ASSERT_TRUE(prefs->Flush());
            prefs->SetInt("coins", 2);
            ASSERT_TRUE(prefs->Flush());  // main holds 2, the backup 1
        }
        const std::string main = folder / Prefs::FILE_NAME;
        if (c.content) {
            WriteFile(main, *c.content);
        } else {
            std::remove(main.c_str());
        }

        auto prefs = Prefs::Open(folder.Path());
        EXPECT_EQ(prefs->LoadedFrom(), Prefs::Source::Backup);
        // The intact main file held 2, so reading 1 shows that the value came from the backup.
        EXPECT_EQ(prefs->GetInt("coins"), 1);
        // A store loaded from the backup opens dirty, so that the FlushIfDirty below writes a good
        // main file again.
        EXPECT_TRUE(prefs->IsDirty());

        auto aside = folder.Entries(std::string(Prefs::FILE_NAME) + ".corrupt-");
        if (c.content) {
            ASSERT_EQ(aside.size(), 1u);
            // Compared inside EXPECT_TRUE, so a failure does not print the contents, which exceed
            // MAX_BYTES in the last case.
            EXPECT_TRUE(ReadFile(folder / aside[0]) == *c.content) << "kept aside as it was";
            EXPECT_TRUE(log.Contains(aside[0]));
        } else {
            EXPECT_TRUE(aside.empty());
        }

        ASSERT_TRUE(prefs->FlushIfDirty());
        auto again = Prefs::Open(folder.Path());
        EXPECT_EQ(again->LoadedFrom(), Prefs::Source::Main);
        EXPECT_EQ(again->GetInt("coins"), 1);
    }
}

TEST_F(PrefsTest, BothFilesUnreadableGiveAnEmptyStore) {
    WriteFile(dir / Prefs::FILE_NAME, "{\"strings\": {\"a\": ");
    WriteFile(dir / (std::string(Prefs::FILE_NAME) + ".bak"), "\x01\x02garbage");
    auto prefs = Reopen();
    EXPECT_EQ(prefs->LoadedFrom(), Prefs::Source::Empty);
    EXPECT_FALSE(prefs->HasKey("a"));
    // The two prefixes do not overlap: a name with ".bak" after FILE_NAME does not match the
    // first, so each count covers one file.
    EXPECT_EQ(dir.Entries(std::string(Prefs::FILE_NAME) + ".corrupt-").size(), 1u);
    EXPECT_EQ(dir.Entries(std::string(Prefs::FILE_NAME) + ".bak.corrupt-").size(), 1u);

    prefs->SetString("a", "fresh");
    ASSERT_TRUE(prefs->Flush());
    EXPECT_EQ(Reopen()->GetString("a"), "fresh");
}

TEST_F(PrefsTest, StaleTemporaryFilesAreSweptAtOpen) {
    {
        auto prefs = Reopen();
        prefs->SetInt("level", 3);
        ASSERT_TRUE(prefs->Flush());
    }
    const std::string prefix = std::string(Prefs::FILE_NAME) + ".tmp-";
    WriteFile(dir / (prefix + "a1B2c3"), "{\"ints\": {\"lev");
    // A temporary file for the backup shares the prefix and is swept too. The next file contains
    // ".tmp-" but does not start with FILE_NAME, so it must stay.
    WriteFile(dir / (prefix + "bak-4242"), "{}");
    WriteFile(dir / "notes.tmp-keep", "mine");

    auto prefs = Reopen();
    EXPECT_TRUE(dir.Entries(prefix).empty());
    EXPECT_EQ(ReadFile(dir / "notes.tmp-keep"), "mine");
    EXPECT_EQ(prefs->GetInt("level"), 3);
}

// Runs breakage and a failing flush in a child process (so limits and users do not leak into the
// test runner); the child's exit code counts the failed expectations.
TEST_F(PrefsTest, FailedFlushLeavesTheGoodFileAndStaysDirty) {
    enum class Breakage { UnwritableFolder, FullDisk };
    for (Breakage breakage : {Breakage::UnwritableFolder, Breakage::FullDisk}) {
        SCOPED_TRACE(breakage == Breakage::FullDisk ? "full disk" : "unwritable folder");
        support::ScratchDir folder;
        auto prefs = Prefs::Open(folder.Path());
        prefs->SetString("save", "old");
        ASSERT_TRUE(prefs->Flush());
        prefs->SetString("save", "good");
        ASSERT_TRUE(prefs->Flush());
        const std::string main = folder / Prefs::FILE_NAME;
        const std::string backup = main + ".bak";
        // After two flushes main holds "good" and the backup "old"; both are remembered to compare
        // with later.
        const std::string good = ReadFile(main), goodBackup = ReadFile(backup);
        // 256 KiB is far beyond the 4096-byte limit set below, so the write cannot fit. The change
        // is made before the fork, so the child's copy of the store is already dirty.
        prefs->SetString("save", std::string(256 * 1024, 'n'));

        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failures = 0;
            auto expect = [&](bool ok, const char* what) {
                if (!ok) {
                    std::fprintf(stderr, "child: expected %s\n", what);
                    ++failures;
                }
            };
            if (breakage == Breakage::UnwritableFolder) {
                // The mode is changed before the switch of user, as it takes the owner or root to
                // do so. The group goes first because after setuid the process may no longer
                // change it. Exit code 100 fails the parent's check for 0.
                chmod(folder.Path().c_str(), 0555);
                // Root ignores folder permissions; run the flush as an ordinary user.
                if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
            } else {
                // By default this signal kills the process when a write passes the size limit.
                // Ignored, it lets the write fail with an error that Flush can report.
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit limit{};
                getrlimit(RLIMIT_FSIZE, &limit);
                // Just the soft limit is lowered; the hard one stays, so the child may raise it
                // again for the retry.
                limit.rlim_cur = 4096;
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            Prefs::FlushResult result = prefs->Flush();
            expect(!result.ok, "the flush to fail");
            expect(result.error.find(folder.Path()) != std::string::npos, "the error to name the folder");
            expect(prefs->IsDirty(), "the store to stay dirty");
            expect(folder.Entries(std::string(Prefs::FILE_NAME) + ".tmp-").empty(), "no temporary file left");
            if (breakage == Breakage::FullDisk) {
                expect(ReadFile(main) == good, "the good file untouched");
                rlimit limit{};
                getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = RLIM_INFINITY;
                setrlimit(RLIMIT_FSIZE, &limit);
                expect(prefs->FlushIfDirty().ok && !prefs->IsDirty(), "the retry to succeed");
            }
            // _exit skips the destructors and exit handlers inherited from the parent, and keeps
            // the child from running on into the remaining tests.
            _exit(failures);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // False if a signal ended the child, in which case there is no exit code to read.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // Not checked for the full disk, where the child's successful retry has already replaced
        // the main file.
        if (breakage == Breakage::UnwritableFolder) {
            EXPECT_EQ(ReadFile(main), good);
            EXPECT_EQ(ReadFile(backup), goodBackup);
        }
    }
}

TEST_F(PrefsTest, GlobalIsClearedWhenItsStoreGoes) {
    auto prefs = Reopen();
    // The global is a plain pointer and the unique_ptr remains the owner, so destroying the store
    // has to clear it or Global would dangle.
    Prefs::SetGlobal(prefs.get());
    EXPECT_EQ(Prefs::Global(), prefs.get());
    prefs.reset();
    EXPECT_EQ(Prefs::Global(), nullptr);
}

}  // namespace
