// The level checker in the real game scene, played headless: a room whose middle gap needs a
// second tap in the air gets a route that wins and replays; a gap wider than two kicks carry
// gets none; catalog entries are played where the game plays them.

#include "game/GameTestSupport.h"
#include "game/data/GamePresets.h"
#include "game/levels/LevelsControl.h"
#include "tools/levelcheck/CatalogAuthor.h"
#include "tools/levelcheck/Difficulty.h"
#include "tools/levelcheck/LevelProver.h"
#include "tools/levelcheck/LevelRunner.h"
#include "tools/levelcheck/RoutesFile.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using levelcheck::LevelRunner;
using levelcheck::LevelSpec;

struct Top {
    float x, height, width;
};

// A bathroom room without furniture: boxes to stand on, the floor on the Ground layer, the bottle
// starting on the first box.
std::string RoomJson(const std::string& name, const std::vector<Top>& tops, float length) {
    std::string children = fmt::format(
        R"({{"name":"StartPoint"}},{{"name":"EndPoint","position":[{},0,0]}},{{"name":"SpawnPoint","position":[{},{},0]}},
        {{"name":"Floor","layer":"Ground","position":[{},-0.1,-3],"components":[{{"type":"BoxCollider","size":[{},0.2,9]}}]}})",
        length, tops[0].x, tops[0].height, (length - 5) / 2, length + 5);
    for (size_t i = 0; i < tops.size(); ++i)
        children += fmt::format(
            R"(,{{"name":"Top{}","position":[{},{},0],"components":[{{"type":"BoxCollider","size":[{},{},1]}}]}})",
            i, tops[i].x, tops[i].height / 2, tops[i].width, tops[i].height);
    return fmt::format(
        R"({{"name":"{}","components":[{{"type":"LevelDef","startPoint":"StartPoint","endPoint":"EndPoint",
        "spawnPoint":"SpawnPoint","canBeSpawnRoom":true,"roomType":"Bethroom"}}],"children":[{}]}})",
        name, children);
}

class LevelCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleOutput(false);
        Write("testrooms/Gap.json",
              RoomJson("Gap", {{1, 0.8f, 1.2f}, {3.2f, 0.8f, 1.2f}, {7.6f, 0.8f, 1.4f}}, 8.7f));
        Write("testrooms/TooWide.json", RoomJson("TooWide", {{1, 0.8f, 1.2f}, {9, 0.8f, 1.2f}}, 10.5f));
        LevelRunner::Options options;
        options.assetRoots = {dir.Path()};
        runner = std::make_unique<LevelRunner>(options);
    }
    void TearDown() override {
        runner.reset();
        engine::Log::SetConsoleOutput(true);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(dir / relative).parent_path());
        std::ofstream(dir / relative) << text;
    }

    game::test::ScratchDir dir;
    std::unique_ptr<LevelRunner> runner;
};

TEST_F(LevelCheckTest, AGapThatNeedsASecondTapGetsARouteThatReplays) {
    levelcheck::LevelProver prover(*runner);
    const auto proof = prover.Prove(LevelSpec::Prepared("testrooms/Gap.json"), {});
    ASSERT_TRUE(proof.error.empty()) << proof.error;
    ASSERT_TRUE(proof.won) << proof.ReportLine();
    EXPECT_FALSE(proof.byStoredRoute) << "taps at rest alone fall into the gap";
    EXPECT_EQ(proof.play.rooms, std::vector<std::string>{"Gap"});
    ASSERT_EQ(proof.route.size(), 3u) << proof.ReportLine();
    EXPECT_EQ(proof.route[0], 0.0f);
    EXPECT_GT(proof.route[1], 0.0f) << "the second kick crosses the gap";
    EXPECT_EQ(proof.route[2], 0.0f);

    // Stored under the room's path, the route wins as the bot looks it up, the same way each time.
    const game::AutoPlayer::Routes stored{{"testrooms/Gap.json", proof.route}};
    const auto again = prover.Prove(LevelSpec::Prepared("testrooms/Gap.json"), stored, false);
    EXPECT_TRUE(again.won);
    EXPECT_TRUE(again.byStoredRoute);
    EXPECT_EQ(again.play.seconds, proof.play.seconds);
    EXPECT_EQ(again.SelfGameDelays(), proof.SelfGameDelays());
}

// The difficulty measure's window around a second tap holds the tap times that still win, and its
// ends are where the level is lost (unless the search stopped at its reach first).
TEST_F(LevelCheckTest, ADifficultyWindowEndsWhereTheSecondTapNoLongerWins) {
    levelcheck::LevelProver prover(*runner);
    const LevelSpec gap = LevelSpec::Prepared("testrooms/Gap.json");
    const auto proof = prover.Prove(gap, {});
    ASSERT_TRUE(proof.won) << proof.ReportLine();
    const game::AutoPlayer::Routes stored{{"testrooms/Gap.json", proof.route}};
    levelcheck::DifficultyOptions options;
    const auto d = levelcheck::MeasureDifficulty(*runner, gap, 0, stored, options);
    ASSERT_TRUE(d.won);
    ASSERT_EQ(d.windows.size(), 1u);
    const levelcheck::TapWindow& w = d.windows[0];
    EXPECT_EQ(w.kick, 1);
    EXPECT_LT(w.earliest, w.planned);
    EXPECT_GT(w.latest, w.planned);
    auto winsAt = [&](float tap) {
        std::vector<float> route = proof.route;
        route[1] = tap;
        return runner->Play(gap, route).won;
    };
    const float half = options.step / 2;
    EXPECT_TRUE(winsAt(w.latest - half));
    EXPECT_TRUE(winsAt(w.earliest + half));
    if (w.latest - half - w.planned < options.reach - 1e-4f) {
        EXPECT_FALSE(winsAt(w.latest + half));
    }
    if (w.planned - (w.earliest + half) < options.reach - 1e-4f && w.earliest - half > 0.05f) {
        EXPECT_FALSE(winsAt(w.earliest - half));
    }
    EXPECT_GT(d.score, levelcheck::DifficultyScore(d.kicks, {})) << "the second tap adds to the score";
}

TEST_F(LevelCheckTest, AGapWiderThanTwoKicksHasNoRoute) {
    levelcheck::LevelProver prover(*runner);
    const auto proof = prover.Prove(LevelSpec::Prepared("testrooms/TooWide.json"), {});
    ASSERT_TRUE(proof.error.empty()) << proof.error;
    EXPECT_FALSE(proof.won);
    EXPECT_FALSE(proof.budgetSpent) << "every option was tried, not cut short";
    EXPECT_EQ(proof.furthestFlight, 0) << "no first kick reaches the far box";
    EXPECT_GT(proof.trials, 1);
}

TEST_F(LevelCheckTest, CatalogEntriesArePlayedWhereTheGameReachesThem) {
    const auto& content = runner->Content();
    ASSERT_TRUE(runner->Error().empty()) << runner->Error();
    ASSERT_GE(content.catalog.size(), 5u);
    // Entry 1 in the kids' room is the second kids' room level; in the bathroom, whose prepared
    // rooms come first, the first time room progress wraps round to it.
    const int count = static_cast<int>(content.catalog.size());
    EXPECT_EQ(LevelRunner::ProgressForEntry(1, count, 0, game::RoomType::KidsRoom), 6);
    const int bathroom = LevelRunner::ProgressForEntry(
        1, count, content.PreparedCount(game::RoomType::Bethroom), game::RoomType::Bethroom);
    EXPECT_EQ(game::LevelsControl::CompositeIndex(bathroom % 5 + (bathroom / 35) * 5, count), 1);
    EXPECT_EQ(LevelRunner::ProgressForEntry(count, count, 0, game::RoomType::Gym), -1);

    const auto& nums = content.catalog[1].levelsNums;
    const auto run = runner->Play(LevelSpec::CatalogEntry(1, nums, game::RoomType::Garage), std::nullopt);
    ASSERT_TRUE(run.built) << run.error;
    ASSERT_EQ(run.rooms.size(), nums.size());
    for (auto& room : run.rooms) EXPECT_EQ(room.rfind("Garage_", 0), 0u) << room;
    EXPECT_EQ(run.progressLevel,
              LevelRunner::ProgressForEntry(1, count, content.PreparedCount(game::RoomType::Garage),
                                            game::RoomType::Garage));
}

// A written run of five entries: each entry's numbers lay out no piece twice in a row in any room
// type, the entries rise in difficulty as estimated, and each is won in every type with the route
// written for it (or its pieces' routes joined) with the taps the author recorded for it.
TEST_F(LevelCheckTest, AWrittenCatalogRisesInDifficultyAndIsWonInEveryTypeWithItsRecordedTaps) {
    levelcheck::RoutesFile routesFile;
    std::string error;
    ASSERT_TRUE(routesFile.Load(HF_TEST_PLANNED_ROUTES, HF_TEST_PROVEN_ROUTES, error)) << error;
    routesFile.RemoveIf([](const std::string& key) { return key.rfind("catalog:", 0) == 0; });
    const auto pieceRoutes = routesFile.Routes();
    levelcheck::LevelProver prover(*runner, {}, 1);
    levelcheck::CatalogAuthor author(*runner, prover);
    levelcheck::CatalogAuthor::Options options;
    options.entries = 5;
    options.sessionRounds = 1;
    const auto result = author.Write(options, pieceRoutes);
    ASSERT_EQ(result.entries.size(), 5u);
    ASSERT_EQ(result.figures.size(), 5u);
    EXPECT_EQ(result.sessions, 1);
    EXPECT_TRUE(result.sessionLosses.empty());

    const auto& content = runner->Content();
    const int all = static_cast<int>(content.pieces.size());
    const auto& sequence = game::GamePresets::ROOM_SEQUENCE;
    for (size_t i = 0; i < result.entries.size(); ++i) {
        const auto& nums = result.entries[i].levelsNums;
        SCOPED_TRACE(testing::Message() << "entry " << i);
        EXPECT_EQ(static_cast<int>(nums.size()),
                  levelcheck::CatalogAuthor::PiecesInEntry(static_cast<int>(i)));
        for (int32_t k : nums) ASSERT_LT(k, all);
        for (size_t j = 0; j < i; ++j) EXPECT_NE(result.entries[j].levelsNums, nums);
        if (i > 0) {
            EXPECT_GE(result.figures[i].Mean(), result.figures[i - 1].Mean());
        }
        for (size_t t = 0; t < sequence.size(); ++t) {
            const game::RoomType type = sequence[t];
            const int count = content.PieceCount(type);
            for (size_t p = 1; p < nums.size() && count > 1; ++p)
                EXPECT_NE(game::LevelsControl::PieceIndex(nums[p], count, all),
                          game::LevelsControl::PieceIndex(nums[p - 1], count, all))
                    << game::ROOM_TYPES.Name(type) << ": the same piece twice in a row";
            const std::string key = game::AutoPlayer::CatalogRouteKey(static_cast<int>(i), type);
            std::optional<std::vector<float>> own;
            if (auto it = result.routes.find(key); it != result.routes.end()) own = it->second;
            const auto run = runner->Play(levelcheck::LevelSpec::Candidate(nums, type), own, pieceRoutes);
            EXPECT_TRUE(run.won) << key;
            EXPECT_EQ(static_cast<int>(run.taps.size()), result.figures[i].taps[t]) << key;
        }
    }
}

}  // namespace
