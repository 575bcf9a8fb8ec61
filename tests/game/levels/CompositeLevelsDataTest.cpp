/*
 * Checks how the catalog of composite levels is read from text, loaded, logged and saved, and how
 * the list of room pieces that its numbers index is parsed. The catalog holds one JSON object per
 * line; Parse turns the text into levels plus a list of errors, LoadFrom feeds it from a template
 * library and logs what was skipped, and SaveTo writes text that Parse reads back. A bad catalog
 * line costs only its own entry, while a bad piece list is refused whole. Loading and saving work
 * in scratch folders, except for one test that holds the shipped catalog against the shipped
 * pieces.
 */
#include "engine/core/Template.h"
#include "game/data/GamePresets.h"
#include "game/data/RoomType.h"
#include "game/levels/CompositeLevels.h"
#include "game/levels/CompositeLevelsData.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/LogRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

using game::CompositeLevel;
using game::CompositeLevelsData;

namespace {

using Levels = std::vector<CompositeLevel>;

// The five texts spell the same three entries: with and without a final line break, with CRLF
// endings, after a UTF-8 byte order mark, and with all of these mixed along with spaces inside the
// list.
TEST(CompositeLevelsDataTest, ReadsOneEntryPerLineInFileOrder) {
    const Levels expected{CompositeLevel({0, 17, 5}), CompositeLevel({3}), CompositeLevel({12, 2})};
    const char* const texts[] = {
        "{\"levelsNums\":[0,17,5]}\n{\"levelsNums\":[3]}\n{\"levelsNums\":[12,2]}\n",
        "{\"levelsNums\":[0,17,5]}\n{\"levelsNums\":[3]}\n{\"levelsNums\":[12,2]}",
        "{\"levelsNums\":[0,17,5]}\r\n{\"levelsNums\":[3]}\r\n{\"levelsNums\":[12,2]}\r\n",
        "\xEF\xBB\xBF{\"levelsNums\":[0,17,5]}\n{\"levelsNums\":[3]}\n{\"levelsNums\":[12,2]}\n",
        "\xEF\xBB\xBF{\"levelsNums\": [0, 17, 5]}\r\n{\"levelsNums\":[3]}\n{\"levelsNums\":[12,2]}",
    };
    for (const char* text : texts) {
        const auto result = CompositeLevelsData::Parse(text);
        // The message is built only when the check fails, so front() is not called on an empty
        // error list.
        EXPECT_TRUE(result.Ok()) << result.errors.front();
        EXPECT_EQ(result.levels, expected) << text;
    }
    EXPECT_TRUE(CompositeLevelsData::Parse("").levels.empty());
}

// Lines and list items are counted from 0. The numbers probe the edges: 2147483648 is one past the
// largest 32-bit signed value, 18446744073709551615 is the largest unsigned 64-bit one, the next
// longer number can only be read as the double 1e+20, and 1e400 is too big even for a double, so
// the whole line fails as JSON.
TEST(CompositeLevelsDataTest, ABadLineIsNamedAndSkippedAndTheRestIsUsed) {
    // Each bad line stands between two good ones, as line 1.
    const std::pair<const char*, const char*> cases[] = {
        {"{levelsNums:[3]}", "CompositeLevels: line 1: not valid JSON"},
        {"garbage", "line 1: not valid JSON"},
        {"{\"levelsNums\":[1e400]}", "line 1: not valid JSON"},
        {"", "line 1: empty line"},
        {"{\"levelsNums\":[]}", "line 1: levelsNums must be a non-empty list"},
        {"{\"levelsNums\":[1,-2]}", "line 1: levelsNums[1]: -2 is not a piece number"},
        {"{\"levelsNums\":[1,2.5]}", "line 1: levelsNums[1]: 2.5 is not a piece number"},
        {"{\"levelsNums\":[2147483648]}", "line 1: levelsNums[0]: 2147483648 is not a piece number"},
        {"{\"levelsNums\":[18446744073709551615]}", "line 1: levelsNums[0]: 18446744073709551615 is not"},
        {"{\"levelsNums\":[99999999999999999999]}", "line 1: levelsNums[0]: 1e+20 is not a piece number"},
        {"{\"levelNums\":[3]}", "line 1: expected an object with the single member \"levelsNums\""},
        {"{\"levelsNums\":[1],\"name\":\"x\"}", "line 1: expected an object with the single member"},
        {"[1,2]", "line 1: expected an object"},
    };
    const Levels good{CompositeLevel({1}), CompositeLevel({2})};
    for (auto [line, fragment] : cases) {
        // The empty case puts two line breaks in a row. An empty line between entries is an error,
        // whereas the break that ends the last line adds none.
        const std::string text = std::string("{\"levelsNums\":[1]}\n") + line + "\n{\"levelsNums\":[2]}\n";
        const auto result = CompositeLevelsData::Parse(text);
        // Stops the test here if the count is wrong, since the next check reads errors[0].
        ASSERT_EQ(result.errors.size(), 1u) << line;
        // Looks for a fragment, so most cases need not repeat the whole message.
        EXPECT_NE(result.errors[0].find(fragment), std::string::npos) << result.errors[0];
        EXPECT_EQ(result.levels, good) << line;
    }
    // Nothing usable at all: no entries, every line named.
    const auto none = CompositeLevelsData::Parse("x\n{\"levelsNums\":[-1]}\n");
    EXPECT_TRUE(none.levels.empty());
    // Two errors and not three: the final line break does not count as another line.
    EXPECT_EQ(none.errors.size(), 2u);
}

TEST(CompositeLevelsDataTest, LoadingABadCatalogLogsTheFileAndLineAsAnError) {
    game::test::ScratchDir dir;
    std::filesystem::create_directories(dir / "text");
    // The stream is a temporary, so the file is written out and closed by the end of this
    // statement, before the load reads it.
    std::ofstream(dir / "text/CompositeLevels.txt") << "{\"levelsNums\":[4]}\n{\"levelsNums\":[1e400]}\n";
    // Must exist before the load to catch its messages; it also keeps the expected error off the
    // console.
    support::LogRecorder log(support::LogRecorder::Console::Silenced);
    const auto result = CompositeLevelsData::LoadFrom(engine::TemplateLibrary({dir.Path()}));
    EXPECT_EQ(result.levels, Levels{CompositeLevel({4})});
    // One entry has to hold both fragments, so the file, the line and the fact that it was skipped
    // are told together.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"text/CompositeLevels.txt: line 1", "skipped"}), 1);
}

TEST(CompositeLevelsDataTest, SaveWritesCompactLinesThatReadBack) {
    game::test::ScratchDir dir;
    // 2147483647 is the largest piece number that can be read back; one more is rejected by Parse.
    const Levels levels{CompositeLevel({0, 17, 5}), CompositeLevel({2147483647})};
    ASSERT_TRUE(CompositeLevelsData::SaveTo(levels, dir / "CompositeLevels.txt"));
    const std::string text = game::test::ReadWholeFile(dir / "CompositeLevels.txt");
    EXPECT_EQ(text, "{\"levelsNums\":[0,17,5]}\n{\"levelsNums\":[2147483647]}\n");
    EXPECT_EQ(CompositeLevelsData::Parse(text).levels, levels);

    // The parent folder does not exist. SaveTo does not create it but returns a failure whose text
    // names the path.
    const auto failed = CompositeLevelsData::SaveTo(levels, dir / "missing/CompositeLevels.txt");
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.error.find("missing/CompositeLevels.txt"), std::string::npos) << failed.error;
}

// The scratch folder is empty. A catalog that is not there counts as an empty one, unlike a
// catalog with a bad line, which reports an error.
TEST(CompositeLevelsDataTest, MissingResourceGivesAnEmptyCatalogWithoutError) {
    game::test::ScratchDir dir;
    const auto result = CompositeLevelsData::LoadFrom(engine::TemplateLibrary({dir.Path()}));
    EXPECT_TRUE(result.Ok());
    EXPECT_TRUE(result.levels.empty());
}

TEST(CompositeLevelsDataTest, ShippedCatalogFitsTheShippedPieces) {
    engine::TemplateLibrary library;
    const auto catalog = CompositeLevelsData::LoadFrom(library);
    // Stricter than the loader itself: a single skipped line in the shipped catalog fails the
    // test.
    ASSERT_TRUE(catalog.Ok()) << catalog.errors.front();
    const auto pieces = game::CompositeLevels::LoadFrom(library);
    ASSERT_TRUE(pieces.Ok()) << pieces.error;

    EXPECT_GE(catalog.levels.size(), 35u);
    // Piece numbers are indices into this list, so the highest one allowed is the count minus 1.
    // Negative numbers need no check here, as Parse has already refused them.
    const int32_t pieceCount = static_cast<int32_t>(pieces.value.prefabs.size());
    for (size_t i = 0; i < catalog.levels.size(); ++i)
        for (int32_t n : catalog.levels[i].levelsNums) EXPECT_LT(n, pieceCount) << "entry " << i;
    // Every room type of the sequence has pieces of its own (named after it).
    for (game::RoomType room : game::GamePresets::ROOM_SEQUENCE) {
        // The underscore closes the name, so a type whose name merely begins like another's does
        // not pass on the other's pieces.
        const std::string prefix = "rooms/composite/" + std::string(game::ROOM_TYPES.Name(room)) + "_";
        EXPECT_TRUE(std::any_of(pieces.value.prefabs.begin(), pieces.value.prefabs.end(),
                                [&](const engine::TemplateRef& p) { return p.Path().starts_with(prefix); }))
            << prefix;
    }
}

TEST(CompositeLevelsTest, PieceListErrorsNameTheItem) {
    EXPECT_EQ(
        game::CompositeLevels::Parse(R"({"prefabs": ["a.json", "b.json"]})", "p.json").value.prefabs.size(),
        2u);
    // Item 1, counted from 0, is a number instead of a path. The good "a.json" before it is
    // dropped too, so a caller does not get a shortened list with shifted indices.
    const auto bad = game::CompositeLevels::Parse(R"({"prefabs": ["a.json", 3]})", "p.json");
    EXPECT_NE(bad.error.find("p.json: prefabs[1]"), std::string::npos) << bad.error;
    EXPECT_TRUE(bad.value.prefabs.empty());
    // Found by fuzzing: a number beyond a double's range threw past the syntax-error handler.
    const auto huge =
        game::CompositeLevels::Parse(R"({"": 66666666666e666666666666666, "prefabs": []})", "p.json");
    EXPECT_NE(huge.error.find("p.json: not valid JSON"), std::string::npos) << huge.error;
    EXPECT_TRUE(huge.value.prefabs.empty());
}

}  // namespace
