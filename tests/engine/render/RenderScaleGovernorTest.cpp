/*
 * Feeds made-up frame times to RenderScaleGovernor and checks the render scale it settles on, so
 * the outcome does not depend on the machine. After switches a governor on, plays a list of loads
 * through it and returns the final scale; the table test compares that with the expected step, and
 * the last test covers the off state and Reset.
 */
#include "engine/render/RenderScaleGovernor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using G = RenderScaleGovernor;

// A stretch of frames whose drawing costs fixedMs plus scaledMs times the square of the scale in
// use (the part that shrinks with the picture), with `spikes` frames per window at spikeMs.
struct Load {
    double fixedMs;
    double scaledMs;
    int windows = 6;
    int spikes = 0;
    double spikeMs = 0;
};

float After(const std::vector<Load>& loads, std::string* path = nullptr) {
    G g;
    g.Reset(true);
    for (const Load& l : loads)
        for (int w = 0; w < l.windows; ++w)
            for (int i = 0; i < G::WINDOW_FRAMES; ++i) {
                // The scale is read before AddFrame, so each frame's cost follows from the scale
                // it was drawn at, which closes the loop between cost and scale.
                const double s = g.Scale();
                if (g.AddFrame(i < l.spikes ? l.spikeMs : l.fixedMs + l.scaledMs * s * s) && path)
                    *path += std::to_string(g.Scale()).substr(0, 4) + " ";
            }
    return g.Scale();
}

TEST(RenderScaleGovernorTest, FindsTheLargestScaleWithinTheBudget) {
    const double b = G::BUDGET_MS;
    const int spikes = G::WINDOW_FRAMES / 10;
    struct Case {
        const char* what;
        std::vector<Load> loads;
        float scale;
    };
    // At a little over, full scale costs 1.25 budgets and 0.85 costs 0.25 + 0.7225 = 0.97, which
    // fits. Twice the budget asks for the square root of 1/2, about 0.707, hence 0.7.
    const std::vector<Case> cases = {
        {"cheap drawing stays at full scale", {{0.25 * b, 0.6 * b}}, 1.0f},
        {"a little over: one step down, and no swinging back", {{0.25 * b, b}}, 0.85f},
        {"heavy drawing goes down to the floor", {{0.25 * b, 2.5 * b}}, 0.5f},
        {"far over: several steps in one window", {{0.0, 2.5 * b, 1}}, 0.6f},
        {"twice the budget: the step the square of the scale says", {{0.0, 2.0 * b, 1}}, 0.7f},
        {"cost that does not shrink with the scale: the step is taken back", {{1.25 * b, 0.05 * b}}, 1.0f},
        {"lighter again: back up to full scale", {{0.25 * b, 2.5 * b}, {0.1 * b, 0.4 * b, 10}}, 1.0f},
        {"a tenth of a window slow is spikes, not a trend", {{0.25 * b, 0.5 * b, 6, spikes, 3 * b}}, 1.0f},
        {"one more is a trend", {{0.25 * b, 0.5 * b, 1, spikes + 1, 1.2 * b}}, 0.85f},
        {"hitches are left out", {{0.25 * b, 0.5 * b, 6, G::WINDOW_FRAMES - 1, G::HITCH_MS * 2}}, 1.0f},
    };
    for (const Case& c : cases) {
        std::string path;
        EXPECT_EQ(After(c.loads, &path), c.scale) << c.what << " (steps: " << path << ")";
    }
}

TEST(RenderScaleGovernorTest, OffItNeverMovesAndAResetStartsAtFullScale) {
    G g;
    for (int i = 0; i < 10 * G::WINDOW_FRAMES; ++i) EXPECT_FALSE(g.AddFrame(G::BUDGET_MS * 3));
    EXPECT_EQ(g.Scale(), 1.0f);
    g.Reset(true);
    bool changed = false;
    // The |= keeps calling AddFrame after the first change, where || would stop feeding frames.
    for (int i = 0; i < G::WINDOW_FRAMES; ++i) changed |= g.AddFrame(G::BUDGET_MS * 1.2);
    EXPECT_TRUE(changed);
    EXPECT_EQ(g.Scale(), 0.85f);
    g.Reset(true);
    EXPECT_EQ(g.Scale(), 1.0f);
}

}  // namespace
}  // namespace engine
