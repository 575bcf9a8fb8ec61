/*
 * Checks easing curves by value: first the properties they share, then points and extremes that
 * are particular to single curves. Each listed curve must map 0 to 0 and 1 to 1 and survive a trip
 * through its name and back.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Ease;

// A curve absent from this list is not covered by the shared checks, so a new one has to be added
// by hand.
constexpr Ease ALL[] = {Ease::Linear,  Ease::InSine,    Ease::OutSine,   Ease::InOutSine,  Ease::InQuad,
                        Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,
                        Ease::InBack,  Ease::OutBack,   Ease::InOutBack, Ease::OutElastic, Ease::OutBounce};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndIsNamed) {
    for (Ease e : ALL) {
        SCOPED_TRACE(std::string(engine::EaseName(e)));
        EXPECT_NEAR(engine::EaseValue(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(engine::EaseValue(e, 1.0f), 1.0f, 1e-6f);
        EXPECT_EQ(engine::EaseFromName(engine::EaseName(e)), e);
    }
    EXPECT_EQ(engine::EaseFromName("InOutSine"), Ease::InOutSine);
    // Names match with case, and an unknown one gives nullopt instead of the default curve.
    EXPECT_EQ(engine::EaseFromName("inoutsine"), std::nullopt);
    EXPECT_EQ(engine::EaseFromName("Wobble"), std::nullopt);
    EXPECT_EQ(engine::DEFAULT_EASE, Ease::OutQuad);
}

// Values that tell the curves apart (an In swapped for an Out, a wrong power, a lost overshoot).
TEST(EaseTest, ShapeOfEachCurve) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // InOutQuad at 0.25 is 2 x 0.25^2 = 0.125 and InOutCubic is 4 x 0.25^3 = 0.0625. The samples
    // at 0.25 are needed because these curves pass 0.5 at the midpoint whatever their power.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},  {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.expected, 1e-5f)
            << engine::EaseName(c.ease) << " at " << c.t;

    // The extreme comes from 101 samples, so it can miss the true one slightly; the tolerance of
    // 0.005 below leaves room for that.
    auto lowest = [](Ease e) {
        float m = 1.0f;
        for (int i = 0; i <= 100; ++i) m = std::min(m, engine::EaseValue(e, i / 100.0f));
        return m;
    };
    auto highest = [](Ease e) {
        float m = 0.0f;
        for (int i = 0; i <= 100; ++i) m = std::max(m, engine::EaseValue(e, i / 100.0f));
        return m;
    };
    EXPECT_NEAR(lowest(Ease::InBack), -0.1f, 0.005f);  // pulls back about 10 % before going
    EXPECT_NEAR(highest(Ease::OutBack), 1.1f, 0.005f);
    EXPECT_LT(lowest(Ease::InOutBack), -0.05f);
    EXPECT_GT(highest(Ease::InOutBack), 1.05f);
    EXPECT_GT(highest(Ease::OutElastic), 1.3f);  // springs past the end and settles
    EXPECT_NEAR(engine::EaseValue(Ease::OutElastic, 0.9f), 1.0f, 0.01f);
    EXPECT_LE(highest(Ease::OutBounce), 1.0f + 1e-6f);
}

}  // namespace
