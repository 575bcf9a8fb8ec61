// The route search on made-up levels: a row of safe spots along x, where a kick without a second
// tap goes 1 forward, a second tap before 0.4 s 2 forward and a later one 4 forward.

#include "tools/levelcheck/RouteSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using levelcheck::RouteSearch;
using levelcheck::SearchOptions;
using levelcheck::Trial;

struct Row {
    std::vector<int> safe;  // spots the bottle survives on; it starts on 0
    int finish;             // reaching this or beyond wins

    Trial Play(const std::vector<float>& route, int* plays) const {
        ++*plays;
        Trial t;
        int x = 0;
        for (size_t kick = 0;; ++kick) {
            t.restSpots.push_back({float(x), 0.0f});
            ++t.flights;
            const float d = kick < route.size() ? route[kick] : 0.0f;
            x += d <= 0.0f ? 1 : d < 0.4f ? 2 : 4;
            if (x >= finish) {
                t.won = true;
                return t;
            }
            if (std::find(safe.begin(), safe.end(), x) == safe.end()) return t;
        }
    }
    // Replays a route on the row: whether it wins.
    bool Wins(const std::vector<float>& route) const {
        int plays = 0;
        return Play(route, &plays).won;
    }
};

struct Case {
    std::string name;
    Row row;
    std::vector<float> hint;
    int maxTrials;
    bool found;
    bool budgetSpent;
    int maxPlays;  // the search may spend at most this many plays
};

TEST(RouteSearchTest, FindsWinningRoutesAndStopsWhereNoneExists) {
    const std::vector<Case> cases = {
        {"every spot safe: one play", {{1, 2, 3, 4}, 5}, {}, 100, true, false, 1},
        {"a gap of four after the first kick", {{1, 5, 6}, 7}, {}, 100, true, false, 20},
        {"the hint is right: one play", {{1, 5, 6}, 7}, {0.0f, 0.6f}, 100, true, false, 1},
        // 0 -> 1 is safe but a dead end (2, 3 and 5 are not); only 0 -> 4 -> 8 goes on.
        {"a safe spot that leads nowhere", {{1, 4, 8}, 9}, {}, 100, true, false, 40},
        {"nothing beyond the start", {{}, 10}, {}, 100, false, false, 16},
        {"a budget too small", {{1, 5, 9, 13}, 17}, {}, 3, false, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int plays = 0;
        SearchOptions options;
        options.maxTrials = c.maxTrials;
        RouteSearch search([&](const std::vector<float>& route) { return c.row.Play(route, &plays); },
                           options);
        const auto result = search.Run(c.hint);
        EXPECT_EQ(result.found, c.found);
        EXPECT_EQ(result.budgetSpent, c.budgetSpent);
        EXPECT_EQ(result.trials, plays) << "every play is counted";
        EXPECT_LE(plays, c.maxPlays);
        if (c.found) {
            EXPECT_TRUE(c.row.Wins(result.route)) << "the route it returns wins";
        }
    }
}

TEST(RouteSearchTest, ASpotReachedTwiceIsExploredOnce) {
    // From 0, every second tap of 0.4 s or later lands on 4, and 4 is a dead end: after the first
    // of them the others are not followed further.
    Row row{{4}, 100};
    int plays = 0;
    RouteSearch search([&](const std::vector<float>& route) { return row.Play(route, &plays); });
    const auto result = search.Run();
    EXPECT_FALSE(result.found);
    EXPECT_FALSE(result.budgetSpent);
    const int options = 1 + static_cast<int>(SearchOptions::DefaultSecondTaps().size());
    // Every option from 0 is played once, and the dead end's options once.
    EXPECT_EQ(plays, options + options - 1);
}

// A row with a gate that is open only late: a kick from spot 1 lands safely only after a wait,
// which the route writes in the entry's whole part.
TEST(RouteSearchTest, WaitsBeforeAKickWhenNoPlainKickGoesOn) {
    struct Gate {
        Trial Play(const std::vector<float>& route, int* plays) const {
            ++*plays;
            Trial t;
            int x = 0;
            for (size_t kick = 0;; ++kick) {
                t.restSpots.push_back({float(x), 0.0f});
                ++t.flights;
                const float e = kick < route.size() ? route[kick] : 0.0f;
                const int wait = e >= 1.0f ? int(e) : 0;
                // From 1 the way on is blocked unless the kick waited at least three units.
                if (x == 1 && wait < 3) return t;
                x += 1;
                if (x >= 3) {
                    t.won = true;
                    return t;
                }
            }
        }
    } gate;
    for (const bool waits : {false, true}) {
        SCOPED_TRACE(waits ? "with waits" : "without");
        int plays = 0;
        SearchOptions options;
        if (waits)
            options.waits.assign(std::begin(SearchOptions::MOVER_WAITS),
                                 std::end(SearchOptions::MOVER_WAITS));
        RouteSearch search([&](const std::vector<float>& route) { return gate.Play(route, &plays); },
                           options);
        const auto result = search.Run();
        EXPECT_EQ(result.found, waits);
        if (!waits) continue;
        ASSERT_EQ(result.route.size(), 3u);
        EXPECT_LT(result.route[0], 1.0f) << "the start kick never waits";
        EXPECT_GE(result.route[1], 3.0f);
        EXPECT_LT(result.route[1], 4.0f) << "the shortest wait that works comes first";
    }
}

TEST(RouteSearchTest, TheDefaultDelaysSitMidFrame) {
    // A delay read back from three decimals must fall in the same 1/60 s frame as the one tried.
    for (float d : SearchOptions::DefaultSecondTaps()) {
        const double frames = double(d) * 60.0;
        const double within = frames - std::floor(frames);
        EXPECT_GT(within, 0.3) << d;
        EXPECT_LT(within, 0.7) << d;
    }
}

}  // namespace
