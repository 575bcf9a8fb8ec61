#include "engine/render/RenderScaleGovernor.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using G = RenderScaleGovernor;

// Feeds whole windows of frames: each entry is one window, `slow` of its frames at slowMs and the
// rest at fastMs.
struct Window {
    double fastMs;
    int slow = 0;
    double slowMs = 0;
};

float After(const std::vector<Window>& windows) {
    G g;
    g.Reset(true);
    for (const Window& w : windows)
        for (int i = 0; i < G::WINDOW_FRAMES; ++i) g.AddFrame(i < w.slow ? w.slowMs : w.fastMs);
    return g.Scale();
}

TEST(RenderScaleGovernorTest, StepsByTheNinetiethPercentileOfEachWindow) {
    const double over = G::BUDGET_MS * 1.2, under = G::BUDGET_MS * 0.4;
    struct Case {
        const char* what;
        std::vector<Window> windows;
        float scale;
    };
    const std::vector<Case> cases = {
        {"within budget stays at full scale", {{G::BUDGET_MS * 1.05}, {G::BUDGET_MS}}, 1.0f},
        {"one slow window: one step down", {{over}}, 0.85f},
        {"slow windows go down to the floor and stay there",
         {{over}, {over}, {over}, {over}, {over}, {over}},
         0.5f},
        {"three slow frames in a window are spikes, not a trend", {{under, 3, over * 3}}, 1.0f},
        {"four slow frames in a window are a trend", {{under, 4, over}}, 0.85f},
        {"fast again: back up a step per window", {{over}, {over}, {under}}, 0.85f},
        {"fast again for long: back to full scale", {{over}, {over}, {under}, {under}}, 1.0f},
        // At 0.85, a full-scale frame costs about (1 / 0.85)^2 = 1.38 times as much: 6 ms would be
        // 8.3 ms, over the 0.8 margin, so it stays instead of swinging back and forth.
        {"no step up that would land near the budget", {{over}, {G::BUDGET_MS * 0.75}}, 0.85f},
        {"hitches are left out", {{G::HITCH_MS * 2}, {G::HITCH_MS * 2}}, 1.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(After(c.windows), c.scale) << c.what;
}

TEST(RenderScaleGovernorTest, OffItNeverMovesAndAResetStartsAtFullScale) {
    G g;
    for (int i = 0; i < 10 * G::WINDOW_FRAMES; ++i) EXPECT_FALSE(g.AddFrame(G::BUDGET_MS * 3));
    EXPECT_EQ(g.Scale(), 1.0f);
    g.Reset(true);
    bool changed = false;
    for (int i = 0; i < G::WINDOW_FRAMES; ++i) changed |= g.AddFrame(G::BUDGET_MS * 3);
    EXPECT_TRUE(changed);
    EXPECT_EQ(g.Scale(), 0.85f);
    g.Reset(true);
    EXPECT_EQ(g.Scale(), 1.0f);
}

}  // namespace
}  // namespace engine
