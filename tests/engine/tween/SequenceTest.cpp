/*
 * Drives sequences of tweens with fixed time steps and compares the values written and the order
 * of events with a timeline worked out by hand. Tweens write to slots of a shared array and log to
 * a shared event list, and nothing moves until the manager is advanced. Since a tween reads its
 * start value from its slot, what earlier tweens left there matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;

class SequenceTest : public ::testing::Test {
protected:
    // A linear tween of one of three floats, recording its start and completion.
    Tween Part(const std::string& name, int index, float end, float seconds) {
        return tweens
            .ToFloat([this, index] { return values[index]; }, [this, index](float v) { values[index] = v; },
                     end, seconds)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { events.push_back(name + ".start"); })
            .OnComplete([this, name] { events.push_back(name + ".complete"); });
    }
    std::function<void()> Mark(const std::string& name) {
        return [this, name] { events.push_back(name); };
    }
    void Run(float step, float total) {
        // Steps until total is reached or passed: Run(0.25, 0.75) takes three steps, Run(0.7, 3)
        // takes five and ends at 3.5, Run(10, 3) takes a single one. Steps of 0.25 add up exactly
        // in float.
        for (float done = 0.0f; done < total; done += step) tweens.Advance(step, step);
    }

    engine::TweenManager tweens;
    float values[3] = {0.0f, 0.0f, 0.0f};
    std::vector<std::string> events;
};

// The settings panel's kind of timeline: grow, then pop items in a stagger, with marks between.
TEST_F(SequenceTest, EventsFireInTimeOrderWhateverTheStep) {
    // The timeline is a from 0 to 1, cb at 1, b from 1 to 2 with c beside it until 1.5, late from
    // 2.1 to 2.2, then 0.3 of waiting until end at 2.5. early sits at 0.25, inside a. Items at the
    // same time keep the order they were added in, as cb, b and c do at 1.
    const std::vector<std::string> expected = {
        "seq.start",  "a.start",    "early",      "a.complete",    "cb",  "b.start",      "c.start",
        "c.complete", "b.complete", "late.start", "late.complete", "end", "seq.complete",
    };
    // The step of 10 covers the whole timeline in one Advance, which still has to fire the events
    // in order.
    for (float step : {1.0f / 60.0f, 0.7f, 10.0f}) {
        SCOPED_TRACE(step);
        events.clear();
        Sequence seq = tweens.CreateSequence();
        seq.Append(Part("a", 0, 1.0f, 1.0f))
            .AppendCallback(Mark("cb"))
            .Append(Part("b", 1, 1.0f, 1.0f))
            .Join(Part("c", 2, 1.0f, 0.5f))
            .InsertCallback(0.25f, Mark("early"))
            .Insert(2.1f, Part("late", 0, 3.0f, 0.1f))
            .AppendInterval(0.3f)
            .AppendCallback(Mark("end"));
        seq.OnStart(Mark("seq.start")).OnComplete(Mark("seq.complete"));
        EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
        Run(step, 3.0f);
        EXPECT_EQ(events, expected);
        EXPECT_EQ(values[0], 3.0f);
        EXPECT_EQ(values[1], 1.0f);
        EXPECT_FALSE(seq.IsActive());
        // a and late start from what slot 0 holds, so the next pass needs it back at 0.
        values[0] = values[1] = values[2] = 0.0f;
    }
}

TEST_F(SequenceTest, ValuesFollowTheTimeline) {
    Sequence seq = tweens.CreateSequence();
    // c runs from 0.5 to 1.5, so at 0.75 it is a quarter of the way to 4. b is appended at 1 and
    // its delay counts towards the length: 1 + 0.5 + 1 = 2.5.
    seq.Append(Part("a", 0, 10.0f, 1.0f))
        .Append(Part("b", 1, 10.0f, 1.0f).SetDelay(0.5f))
        .Insert(0.5f, Part("c", 2, 4.0f, 1.0f));
    Run(0.25f, 0.75f);
    EXPECT_FLOAT_EQ(values[0], 7.5f);
    EXPECT_FLOAT_EQ(values[2], 1.0f);
    Run(0.25f, 1.0f);  // at 1.75: b waits out its delay until 1.5
    EXPECT_FLOAT_EQ(values[1], 2.5f);
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
}

TEST_F(SequenceTest, LoopsReplayForwardEventsAndYoyoReturns) {
    Sequence yoyo = tweens.CreateSequence();
    yoyo.Append(Part("a", 0, 10.0f, 1.0f)).AppendCallback(Mark("cb"));
    yoyo.SetLoops(2, LoopType::Yoyo);
    Run(0.25f, 1.5f);
    EXPECT_FLOAT_EQ(values[0], 5.0f);  // on the way back
    Run(0.25f, 1.0f);
    EXPECT_EQ(values[0], 0.0f);
    // The way back moves the value but fires no start, completion or callback again.
    EXPECT_EQ(events, (std::vector<std::string>{"a.start", "a.complete", "cb"}));
    EXPECT_FALSE(yoyo.IsActive());

    events.clear();
    Sequence restart = tweens.CreateSequence();
    restart.Append(Part("b", 1, 10.0f, 1.0f)).AppendCallback(Mark("cb"));
    restart.SetLoops(3, LoopType::Restart);
    Run(0.25f, 2.25f);
    // 2.25 is a quarter into the third loop, which began from 0 again.
    EXPECT_FLOAT_EQ(values[1], 2.5f);
    Run(0.25f, 1.0f);
    EXPECT_EQ(values[1], 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"b.start", "b.complete", "cb", "b.start", "b.complete", "cb",
                                                "b.start", "b.complete", "cb"}));
}

TEST_F(SequenceTest, KillStopsEverythingAndNestedHandlesOnlyKill) {
    Tween a = Part("a", 0, 10.0f, 1.0f);
    Tween b = Part("b", 1, 10.0f, 1.0f).SetTarget(5);
    Sequence seq = tweens.CreateSequence();
    // Join on an empty sequence starts at 0, so a and b run together. Once joined they no longer
    // count as active on their own; only the sequence does.
    seq.Join(a).Join(b).AppendCallback(Mark("end"));
    seq.OnComplete(Mark("seq.complete"));
    EXPECT_EQ(tweens.ActiveCount(), 1u);

    a.Pause();  // driven by the sequence: ignored
    Run(0.25f, 0.5f);
    EXPECT_FLOAT_EQ(values[0], 5.0f);
    EXPECT_EQ(tweens.KillByTarget(5), 1);  // takes b out; the sequence plays on
    Run(0.25f, 1.0f);
    EXPECT_EQ(values[0], 10.0f);
    EXPECT_FLOAT_EQ(values[1], 5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a.start", "b.start", "a.complete", "end", "seq.complete"}));

    Sequence stopped = tweens.CreateSequence();
    Tween c = Part("c", 2, 10.0f, 1.0f);
    stopped.Append(c).AppendCallback(Mark("never"));
    Run(0.25f, 0.5f);
    stopped.Kill();
    EXPECT_FALSE(c.IsActive());
    Run(0.25f, 1.0f);
    EXPECT_FLOAT_EQ(values[2], 5.0f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "never"), 0);
}

TEST_F(SequenceTest, RewindRestoresStartValuesAndRestartReplays) {
    Sequence seq = tweens.CreateSequence();
    seq.Append(Part("a", 0, 10.0f, 1.0f))
        .Append(Part("b", 1, 10.0f, 1.0f))
        .Append(Part("a2", 0, 20.0f, 1.0f));
    // Without this the finished sequence would be killed and could not be rewound.
    seq.SetAutoKill(false);
    Run(0.25f, 3.0f);
    EXPECT_EQ(values[0], 20.0f);
    EXPECT_TRUE(seq.IsComplete());

    seq.Rewind();
    // Slot 0 was moved by a and then by a2, which began at 10; getting 0 back means a2 must not be
    // the last one undone.
    EXPECT_EQ(values[0], 0.0f);
    EXPECT_EQ(values[1], 0.0f);
    events.clear();
    seq.Restart();
    Run(0.25f, 1.5f);
    EXPECT_EQ(values[0], 10.0f);
    EXPECT_FLOAT_EQ(values[1], 5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a.start", "a.complete", "b.start"}));
}

TEST_F(SequenceTest, CallbackMayKillItsSequence) {
    Sequence seq = tweens.CreateSequence();
    // The callback sits at time 0, ahead of a, so the kill comes in the middle of an Advance, and
    // a must not start after it.
    seq.AppendCallback([&] { seq.Kill(); }).Append(Part("a", 0, 10.0f, 1.0f));
    Run(0.25f, 1.0f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(values[0], 0.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
