/*
 * Checks TweenManager and its Tween handles without a world, advancing time by hand and watching
 * floats, vectors and quaternions that the tweens read and write through lambdas. The fixture owns
 * the manager, one float and a log of callback names, so a test can compare both the value reached
 * and the order of start, complete and kill. Tweens in one test often share that float, so an
 * earlier one has to be finished or killed before the value of a later one means anything. Handles
 * may outlive their tween, and several tests rely on them turning inactive.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;

constexpr float FRAME = 1.0f / 60.0f;

// One animated float and a record of what the tween's callbacks did.
class TweenTest : public ::testing::Test {
protected:
    // Both lambdas capture the fixture, so two tweens made here write the same float, and the
    // later write in a step is the one that stays.
    Tween FloatTo(float end, float seconds) {
        return tweens.ToFloat([this] { return value; }, [this](float v) { value = v; }, end, seconds);
    }
    // Prefixes each event with the given name, as in "t.start", so several tweens can share one
    // log. OnUpdate is left free for the test to set.
    Tween Recorded(Tween t, const std::string& name) {
        return t.OnStart([this, name] { events.push_back(name + ".start"); })
            .OnComplete([this, name] { events.push_back(name + ".complete"); })
            .OnKill([this, name] { events.push_back(name + ".kill"); });
    }
    // Passes the same seconds as scaled and unscaled time, so both kinds of tween move alike; the
    // time scale test calls Advance itself to separate the two.
    void Step(float seconds) { tweens.Advance(seconds, seconds); }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    engine::TweenManager tweens;
    float value = 0.0f;
    std::vector<std::string> events;
};

TEST_F(TweenTest, FloatTweenReadsStartWhenItStartsAndEndsExactly) {
    Tween t = Recorded(FloatTo(10.0f, 1.0f).SetEase(Ease::Linear), "t");
    value = 2.0f;  // changed after creation: the tween starts from here
    Step(0.25f);
    // The way from 2 to 10 is 8, so a quarter of it gives 2 + 2 = 4 and a half gives 6.
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 6.0f);
    EXPECT_TRUE(t.IsPlaying());
    // The total is now 1.1 s. The surplus is cut off and the end value is written as given, so the
    // check is for exactly 10, with no tolerance.
    Step(0.6f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"t.start", "t.complete", "t.kill"}));
    EXPECT_FALSE(t.IsActive());
    value = 3.0f;
    Step(1.0f);
    EXPECT_EQ(value, 3.0f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    FloatTo(1.0f, 1.0f);
    Step(0.5f);
    // OutQuad is 1 - (1 - t)^2, so half the time gives 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    struct Case {
        int loops;
        LoopType type;
        float at;
        float expected;
        bool complete;
    };
    // A leg lasts one second, and a yoyo runs backwards on odd legs, counting from 0. At 1.75 leg
    // 1 is three quarters of the way back, so 10 has fallen to 2.5; at 101.25 leg 101 is a quarter
    // back, giving 7.5. Two yoyo loops therefore finish at 0 and three at 10.
    const Case cases[] = {
        {2, LoopType::Yoyo, 0.5f, 5.0f, false},        {2, LoopType::Yoyo, 1.5f, 5.0f, false},
        {2, LoopType::Yoyo, 1.75f, 2.5f, false},       {2, LoopType::Yoyo, 2.5f, 0.0f, true},
        {3, LoopType::Yoyo, 3.0f, 10.0f, true},        {2, LoopType::Restart, 1.25f, 2.5f, false},
        {2, LoopType::Restart, 2.0f, 10.0f, true},     {-1, LoopType::Yoyo, 101.25f, 7.5f, false},
        {-1, LoopType::Restart, 100.25f, 2.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : " restart") << " at " << c.at);
        value = 0.0f;
        events.clear();
        Tween t = Recorded(FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type), "t");
        // Quarter seconds are exact in binary, so even 405 steps add up without drift.
        for (float done = 0.0f; done + 0.25f <= c.at + 1e-4f; done += 0.25f) Step(0.25f);
        EXPECT_NEAR(value, c.expected, 1e-4f);
        EXPECT_EQ(Count("t.complete"), c.complete ? 1 : 0);
        EXPECT_EQ(t.IsActive(), !c.complete);
        // An unfinished case, such as an endless one, would otherwise go on writing value during
        // the next case.
        t.Kill();
    }
}

TEST_F(TweenTest, KillCompleteAndTheirCallbacks) {
    Tween killed = Recorded(FloatTo(10.0f, 1.0f), "killed");
    Step(0.5f);
    float midway = value;
    killed.Kill();
    Step(1.0f);
    EXPECT_EQ(value, midway);
    EXPECT_EQ(Count("killed.complete"), 0);
    EXPECT_EQ(Count("killed.kill"), 1);

    Tween completed = Recorded(FloatTo(20.0f, 1.0f), "completed");
    completed.Complete();  // before it started: starts, ends, completes
    EXPECT_EQ(value, 20.0f);
    // The tween is already gone, so neither a second Complete nor Kill(true) may repeat a
    // callback.
    completed.Complete();
    completed.Kill(true);
    Step(1.0f);
    EXPECT_EQ(Count("completed.start"), 1);
    EXPECT_EQ(Count("completed.complete"), 1);
    EXPECT_EQ(Count("completed.kill"), 1);

    Tween finishing = Recorded(FloatTo(30.0f, 1.0f), "finishing");
    Step(0.1f);
    // Kill(true) jumps to the end and reports completion, whereas the plain Kill above left the
    // value midway.
    finishing.Kill(true);
    EXPECT_EQ(value, 30.0f);
    EXPECT_EQ(Count("finishing.complete"), 1);
}

TEST_F(TweenTest, CompletingAnEndlessYoyoEndsTheLegUnderWay) {
    Tween t = FloatTo(10.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Step(1.5f);  // in the second leg, heading back to 0
    // An endless tween has no last loop, so Complete settles for the end of the current leg: 0
    // here, not 10.
    t.Complete();
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DelayHoldsTheStartAndItsCallback) {
    Recorded(FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f), "t");
    Step(0.4f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(events.empty());
    Step(0.2f);
    // At 0.6 s the tween is 0.1 s past its delay. The part of the step left over after the delay
    // counts as progress, so the value is 10 * 0.1 = 1.
    EXPECT_NEAR(value, 1.0f, 1e-5f);
    EXPECT_EQ(events, std::vector<std::string>{"t.start"});
}

TEST_F(TweenTest, TimeScaleZeroFreezesAllButUnscaledTweens) {
    float unscaledValue = 0.0f;
    int scaledUpdates = 0;
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] { ++scaledUpdates; });
    tweens.ToFloat([&] { return unscaledValue; }, [&](float v) { unscaledValue = v; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // Thirty frames add half a second of unscaled time and no scaled time, so the SetUpdate(true)
    // tween reaches 5 while the other neither writes nor calls OnUpdate.
    for (int i = 0; i < 30; ++i) tweens.Advance(0.0f, FRAME);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(scaledUpdates, 0);
    EXPECT_NEAR(unscaledValue, 5.0f, 1e-3f);
    tweens.Advance(0.5f, 0.5f);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    EXPECT_EQ(unscaledValue, 10.0f);
}

TEST_F(TweenTest, StaleHandlesReadInactiveAndDoNothing) {
    Tween old = Recorded(FloatTo(1.0f, 0.1f), "old");
    Step(0.2f);
    ASSERT_FALSE(old.IsActive());

    // The freed slot is reused; the old handle must not reach the new tween.
    Tween fresh = Recorded(FloatTo(5.0f, 1.0f).SetEase(Ease::Linear), "fresh");
    // None of these calls may get through to fresh. It starts at 1, where old ended, so halfway to
    // 5 is 3; had the 3 s delay reached it, the value would still be 1.
    old.Kill(true);
    old.Complete();
    old.Pause();
    old.Restart();
    old.SetLoops(-1).SetDelay(3.0f).OnComplete([&] { events.push_back("stale"); });
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_FALSE(old == fresh);
    Step(0.5f);
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_NEAR(value, 3.0f, 1e-5f);
    EXPECT_EQ(Count("fresh.kill"), 0);

    // A default-made handle belongs to no manager and must accept the same calls, doing nothing
    // and reading zero elapsed time.
    Tween empty;
    empty.Kill();
    empty.Restart();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Elapsed(), 0.0f);

    // This handle outlives its manager, so it has to notice that gone was destroyed rather than
    // reach into it.
    Tween orphan;
    {
        engine::TweenManager gone;
        orphan = gone.ToFloat([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.Complete();
}

TEST_F(TweenTest, RotationTakesTheShortestArc) {
    glm::quat rotation(1, 0, 0, 0);
    auto get = [&] { return rotation; };
    auto set = [&](const glm::quat& q) { rotation = q; };
    const glm::vec3 z(0, 0, 1);
    struct Case {
        float endDegrees;
        bool negated;  // -q is the same rotation as q
        float midDegrees;
    };
    // A turn of 350 degrees is shorter as -10, so its middle is -5; 190 becomes -170, with -85
    // halfway. The negated end has all four numbers flipped and must still take the short way,
    // through -45.
    for (const Case& c : {Case{90.0f, false, 45.0f}, Case{350.0f, false, -5.0f}, Case{-90.0f, true, -45.0f},
                          Case{190.0f, false, -85.0f}}) {
        SCOPED_TRACE(c.endDegrees);
        rotation = glm::quat(1, 0, 0, 0);
        glm::quat end = glm::angleAxis(glm::radians(c.endDegrees), z);
        if (c.negated) end = -end;
        tweens.ToRotation(get, set, end, 1.0f).SetEase(Ease::Linear);
        Step(0.5f);
        // Turning the x axis and measuring its angle gives signed degrees, which shows the
        // direction taken as well as the amount.
        glm::vec3 turned = rotation * glm::vec3(1, 0, 0);
        EXPECT_NEAR(glm::degrees(std::atan2(turned.y, turned.x)), c.midDegrees, 1e-2f);
        EXPECT_NEAR(glm::length(rotation), 1.0f, 1e-5f);
        Step(0.5f);
        // The absolute value accepts both end and -end as the final rotation.
        EXPECT_NEAR(std::abs(glm::dot(rotation, end)), 1.0f, 1e-5f);
    }
}

TEST_F(TweenTest, OvershootingEaseRotatesPastTheEnd) {
    glm::quat rotation = glm::angleAxis(glm::radians(-30.0f), glm::vec3(0, 0, 1));
    float most = -30.0f;
    tweens
        .ToRotation([&] { return rotation; }, [&](const glm::quat& q) { rotation = q; },
                    glm::quat(1, 0, 0, 0), 10.0f)
        .SetEase(Ease::OutElastic);
    for (int i = 0; i < 600; ++i) {
        Step(FRAME);
        glm::vec3 turned = rotation * glm::vec3(1, 0, 0);
        most = std::max(most, glm::degrees(std::atan2(turned.y, turned.x)));
    }
    // The tween ends at 0 degrees, so a positive angle shows that an ease above 1 carries the
    // rotation on past the end instead of being clamped there.
    EXPECT_GT(most, 5.0f);
    EXPECT_NEAR(std::abs(rotation.w), 1.0f, 1e-6f);
}

TEST_F(TweenTest, PunchSwingsAroundTheStartAndReturnsToIt) {
    struct Case {
        int vibrato;
        float elasticity;
        float lowestY, highestY;  // of the offset from the start, over the whole punch
    };
    // With vibrato 0 or elasticity 0 the offset stays between the full punch of -0.25 and the
    // start. With vibrato 10 and elasticity 1 it also swings to the other side, up to 0.1875,
    // three quarters of the punch.
    for (const Case& c :
         {Case{0, 1.0f, -0.25f, 0.0f}, Case{10, 0.0f, -0.25f, 0.0f}, Case{10, 1.0f, -0.25f, 0.1875f}}) {
        SCOPED_TRACE(testing::Message() << "vibrato " << c.vibrato << " elasticity " << c.elasticity);
        glm::vec3 scale(1.0f);
        float lowest = 0.0f, highest = 0.0f;
        tweens.Punch([&] { return scale; }, [&](const glm::vec3& s) { scale = s; }, glm::vec3(0, -0.25f, 0),
                     0.5f, c.vibrato, c.elasticity);
        for (int i = 0; i < 100; ++i) {
            Step(0.5f / 100.0f);
            lowest = std::min(lowest, scale.y - 1.0f);
            highest = std::max(highest, scale.y - 1.0f);
            EXPECT_EQ(scale.x, 1.0f);
        }
        Step(0.01f);  // past the end, whatever the rounding of the steps
        EXPECT_NEAR(lowest, c.lowestY, 1e-3f);
        EXPECT_NEAR(highest, c.highestY, 1e-3f);
        EXPECT_EQ(scale, glm::vec3(1.0f));
    }
}

TEST_F(TweenTest, VectorTweensMoveEveryComponent) {
    glm::vec4 colour(1, 1, 1, 1);
    glm::vec2 size(0, 45);
    tweens
        .ToVec4([&] { return colour; }, [&](const glm::vec4& c) { colour = c; }, glm::vec4(0, 0.5f, 1, 0),
                1.0f)
        .SetEase(Ease::Linear);
    tweens.ToVec2([&] { return size; }, [&](const glm::vec2& s) { size = s; }, glm::vec2(100, 145), 1.0f)
        .SetEase(Ease::Linear);
    Step(0.5f);
    // Components move independently: the second goes from 1 to 0.5 and is at 0.75, while the third
    // has equal ends and stays at 1.
    EXPECT_EQ(colour, glm::vec4(0.5f, 0.75f, 1.0f, 0.5f));
    EXPECT_EQ(size, glm::vec2(50, 95));
}

TEST_F(TweenTest, OwnedTweenCanBeRewoundAndReplayed) {
    // Without auto-kill the tween outlives its completion, which keeps the handle usable for
    // Rewind and Restart.
    Tween pulse = Recorded(FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false), "pulse");
    pulse.Pause();
    Step(0.5f);
    EXPECT_EQ(value, 0.0f);
    pulse.Play();
    Step(2.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_TRUE(pulse.IsComplete());
    EXPECT_FALSE(pulse.IsPlaying());
    EXPECT_FLOAT_EQ(pulse.Elapsed(), 1.0f);

    // Rewind writes the start value at once, without waiting for a step, and leaves the tween
    // paused; Restart below goes back and plays.
    pulse.Rewind();
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(pulse.IsPlaying());
    Step(0.5f);
    EXPECT_EQ(value, 0.0f);

    pulse.Restart();
    Step(0.25f);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    // Restart reports a second start. Completion stays at one because the replay is a quarter
    // through.
    EXPECT_EQ(Count("pulse.start"), 2);
    EXPECT_EQ(Count("pulse.complete"), 1);
    EXPECT_EQ(Count("pulse.kill"), 0);
}

TEST_F(TweenTest, CallbacksMayKillCompleteAndCreateDuringAdvance) {
    float other = 0.0f;
    int otherWrites = 0;
    Tween created;
    Tween self = Recorded(FloatTo(10.0f, 1.0f), "self");
    Tween victim = Recorded(
        tweens.ToFloat([&] { return other; }, [&](float v) { other = v, ++otherWrites; }, 10.0f, 1.0f),
        "victim");
    // self was created first and is advanced first, so victim dies before it has written once. The
    // lambda holds the handles by reference, which lets it store created for the test and kill its
    // own tween while that tween's callback is running.
    self.OnUpdate([&] {
        victim.Kill();
        created = Recorded(FloatTo(-5.0f, 1.0f), "created");
        self.Kill();
        self.OnUpdate(nullptr);  // a stale handle now: ignored
    });
    Step(0.1f);
    EXPECT_EQ(otherWrites, 0);  // killed before its turn
    EXPECT_TRUE(created.IsActive());
    EXPECT_EQ(Count("created.start"), 0);  // made during Advance: moves on the next one
    EXPECT_EQ(Count("self.complete"), 0);
    EXPECT_EQ(Count("self.kill"), 1);
    EXPECT_EQ(Count("victim.kill"), 1);
    Step(0.1f);
    EXPECT_EQ(Count("created.start"), 1);
    EXPECT_EQ(tweens.ActiveCount(), 1u);

    Tween finisher = Recorded(FloatTo(7.0f, 1.0f), "finisher");
    created.Kill();
    // Completing from inside the tween's own update must give one completion, not a second when
    // the running Advance carries on.
    finisher.OnUpdate([&] { finisher.Complete(); });
    Step(0.1f);
    EXPECT_EQ(value, 7.0f);
    EXPECT_EQ(Count("finisher.complete"), 1);
    EXPECT_FALSE(finisher.IsActive());
}

TEST_F(TweenTest, TargetAndLinkKillWithoutCompleting) {
    bool alive = true;
    Recorded(FloatTo(1.0f, 1.0f).SetTarget(7), "a");
    Recorded(FloatTo(1.0f, 1.0f).SetTarget(7), "b");
    Recorded(FloatTo(1.0f, 1.0f).SetTarget(8), "c");
    Recorded(FloatTo(1.0f, 1.0f).SetLink([&] { return alive; }), "linked");
    Step(0.1f);
    // The result is the number killed: a and b share target 7, so a repeat finds none.
    EXPECT_EQ(tweens.KillByTarget(7), 2);
    EXPECT_EQ(tweens.KillByTarget(7), 0);
    // The link is consulted during Advance, so linked dies in the next step, after a and b, and
    // without a complete event.
    alive = false;
    Step(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"a.start", "b.start", "c.start", "linked.start", "a.kill",
                                                "b.kill", "linked.kill"}));
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    tweens.KillAll();
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ThrowingCallbackKillsOnlyItsTween) {
    engine::Log::SetConsoleOutput(false);
    float other = 0.0f;
    Tween bad = FloatTo(1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("boom"); });
    // Created after bad and advanced in the same step, so reaching 0.5 shows that the exception
    // did not cut the loop short.
    tweens.ToFloat([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_NEAR(other, 0.5f, 1e-5f);
    engine::Log::SetConsoleOutput(true);
}

TEST_F(TweenTest, DelayedCallFiresOnceAfterItsDelay) {
    int calls = 0;
    tweens.DelayedCall(0.5f, [&] { ++calls; });
    Step(0.4f);
    EXPECT_EQ(calls, 0);
    // This brings the total to 0.6 s, when the call is due; the further second must not fire it
    // again.
    Step(0.2f);
    Step(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, FirstManagerIsTheInstance) {
    EXPECT_EQ(engine::TweenManager::Instance(), &tweens);
    {
        // A later manager neither takes over as the instance nor clears it when destroyed.
        engine::TweenManager second;
        EXPECT_EQ(engine::TweenManager::Instance(), &tweens);
    }
    EXPECT_EQ(engine::TweenManager::Instance(), &tweens);
}

}  // namespace
