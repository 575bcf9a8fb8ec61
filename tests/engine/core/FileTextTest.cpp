/*
 * Checks that FileText::Read returns the whole text of a file within the limit, and otherwise a
 * status and an error that names the file.
 */
#include "engine/core/FileText.h"

#include "tests/support/Files.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

using engine::FileText;

TEST(FileTextTest, ReadsUpToTheLimitAndNamesTheFileOtherwise) {
    const support::ScratchDir dir;
    support::WriteFile(dir / "ten.txt", "0123456789");
    struct Case {
        std::string path;
        size_t limit;
        FileText::Status status;
        const char* message;  // part of the error; empty when Ok
    };
    // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9. A directory
    // exists but has no text to read, so it is told apart from a missing file by its status,
    // though the message is the same.
    const Case cases[] = {
        {dir / "ten.txt", 10, FileText::Status::Ok, ""},
        {dir / "ten.txt", 9, FileText::Status::TooLarge, "is larger than 9 bytes; it is not read"},
        {dir / "missing.txt", 10, FileText::Status::Missing, "cannot be read"},
        {dir.Path(), 10, FileText::Status::Unreadable, "cannot be read"},
        // Never ends: the read stops past the limit instead of filling the memory.
        {"/dev/zero", FileText::MAX_BYTES, FileText::Status::TooLarge, "is larger than 8 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FileText::Result r = FileText::Read(c.path, c.limit);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(bool(r), c.status == FileText::Status::Ok);
        if (c.status == FileText::Status::Ok) {
            EXPECT_EQ(r.text, "0123456789");
            EXPECT_TRUE(r.error.empty());
        } else {
            // A failed read hands back no text, even when part of the file had been read before
            // the limit was passed.
            EXPECT_TRUE(r.text.empty());
            EXPECT_NE(r.error.find("'" + c.path + "'"), std::string::npos) << r.error;
            EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
        }
    }
}

}  // namespace
