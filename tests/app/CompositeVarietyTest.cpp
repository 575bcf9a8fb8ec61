// The bot plays 200 levels from a fresh data folder, as `houseflip --headless --autoplay 200` does:
// past the prepared rooms every room type lays out the same catalog entries with its own pieces,
// and the types must still play differently.

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "game/data/GamePresets.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

constexpr int LEVELS = 200;
constexpr int L = game::GamePresets::LEVELS_TO_UNLOCK_NEXT_ROOM;
constexpr int N = static_cast<int>(game::GamePresets::ROOM_SEQUENCE.size());

// A room type's cycle is its run of L levels in one pass of the room sequence (cycle c of the
// type at sequence position t holds progress levels c*L*N + t*L .. + L-1). Two types play alike
// in a cycle when each of the L levels, taken in order, is won with the same number of taps (kicks
// and taps in the air) in both; the test fails on any pair of types alike in any cycle that both
// have played in full.
TEST(CompositeVarietyTest, TwoHundredLevelsAreAllWonAndNoTwoRoomTypesTapAlikeInACycle) {
    const support::ScratchDir dir("hf-autoplay-variety");
    app::LaunchOptions o;
    o.headless = true;
    o.quiet = true;
    o.dataDir = dir.Path();
    o.autoplay = std::to_string(LEVELS);
    testing::internal::CaptureStdout();
    const app::RunResult result = app::RunGame(o);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(result.exitCode, 0) << result.message;
    const nlohmann::json summary = nlohmann::json::parse(result.autoplaySummary, nullptr, false);
    ASSERT_TRUE(summary.is_object()) << result.autoplaySummary;
    EXPECT_EQ(summary["levels"], LEVELS);
    EXPECT_EQ(summary["won"], LEVELS);
    EXPECT_EQ(summary["lost"], 0) << "a level lost once, even if won after, is a fault of the catalog";

    // progress level -> taps of its won play, and the type that played it.
    std::map<int, std::pair<std::string, int>> won;
    const std::regex line(R"(^level (\d+) (\w+) (won|lost) taps (\d+) seconds [\d.]+.*$)");
    std::istringstream lines(out);
    for (std::string text; std::getline(lines, text);) {
        std::smatch m;
        if (!std::regex_match(text, m, line)) continue;
        EXPECT_EQ(m[3], "won") << text;
        if (m[3] == "won") won[std::stoi(m[1])] = {m[2], std::stoi(m[4])};
    }
    for (int p = 0; p < LEVELS; ++p) EXPECT_EQ(won.count(p), 1u) << "level " << p << " not won";

    for (int c = 0; (c + 1) * L * N <= LEVELS + L * N; ++c) {
        // Each type's taps in cycle c, for the types that played all L levels of it.
        std::map<int, std::array<int, L>> cycle;
        for (int t = 0; t < N; ++t) {
            std::array<int, L> taps{};
            bool full = true;
            for (int j = 0; j < L; ++j) {
                auto it = won.find(c * L * N + t * L + j);
                full = full && it != won.end();
                if (it != won.end()) taps[size_t(j)] = it->second.second;
            }
            if (full) cycle[t] = taps;
        }
        for (auto a = cycle.begin(); a != cycle.end(); ++a)
            for (auto b = std::next(a); b != cycle.end(); ++b) {
                const auto typeA = game::GamePresets::ROOM_SEQUENCE[size_t(a->first)];
                const auto typeB = game::GamePresets::ROOM_SEQUENCE[size_t(b->first)];
                std::string taps;
                for (int v : a->second) taps += " " + std::to_string(v);
                EXPECT_NE(a->second, b->second)
                    << game::ROOM_TYPES.Name(typeA) << " and " << game::ROOM_TYPES.Name(typeB)
                    << " tap alike in cycle " << c << ":" << taps;
            }
    }
}

}  // namespace
