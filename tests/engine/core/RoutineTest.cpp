/*
 * Runs coroutines owned by a component and checks when their waits end, counted in frames and in
 * game time, and what stops them early. The routines append to the trace of the Runner they are
 * given, and the tests compare that trace after calls to World::Frame. A last test does the same
 * for the world's one-shot timers.
 */
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> trace;
};

// Keeps a reference to the runner across its waits, so it must not be resumed after the runner is
// deleted.
Routine Timed(Runner& r) {
    r.trace.push_back("begin");
    co_await WaitSeconds(0.5f);
    r.trace.push_back("after 0.5");
    co_await NextFrame();
    r.trace.push_back("next frame");
}

Routine Child(Runner& r) {
    r.trace.push_back("child");
    co_await NextFrame();
    r.trace.push_back("child done");
}

// Awaiting another routine holds this one until the inner one has finished.
Routine Parent(Runner& r) {
    co_await Child(r);
    r.trace.push_back("parent resumes");
}

constexpr double DT = Time::VIRTUAL_FRAME_SECONDS;

TEST(RoutineTest, TimedWaitsResumeInGameTimeAndStandStillAtTimeScaleZero) {
    World world;
    auto* r = world.CreateObject("R")->AddComponent<Runner>();
    RoutineHandle h = r->StartRoutine(Timed(*r));
    EXPECT_EQ(r->trace, (std::vector<std::string>{"begin"}));  // runs to its first wait at once
    EXPECT_TRUE(h.IsRunning());

    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 120; ++i) world.Frame(DT);  // two real seconds, no game time
    EXPECT_EQ(r->trace.size(), 1u);

    Time::SetTimeScale(1.0f);
    int frames = 0;
    // The limit of 100 frames ends the loop with a failed check instead of a hang if the wait
    // never finishes.
    while (r->trace.size() < 2 && frames < 100) {
        world.Frame(DT);
        ++frames;
    }
    // Frames are 16667 us long, so 29 of them make 483343 us and the 30th passes the half second.
    EXPECT_EQ(frames, 30);  // 0.5 s at 60 frames per second
    world.Frame(DT);
    EXPECT_EQ(r->trace.back(), "next frame");
    EXPECT_FALSE(h.IsRunning());
}

TEST(RoutineTest, NestedRoutineFinishesBeforeItsParentGoesOn) {
    World world;
    auto* r = world.CreateObject("R")->AddComponent<Runner>();
    r->StartRoutine(Parent(*r));
    world.Frame(DT);
    // The child runs to its wait inside StartRoutine; one frame then finishes it and resumes the
    // parent, with no extra frame between.
    EXPECT_EQ(r->trace, (std::vector<std::string>{"child", "child done", "parent resumes"}));
}

TEST(RoutineTest, DeactivatingOrStoppingEndsTheRoutine) {
    World world;
    GameObject* o = world.CreateObject("R");
    auto* r = o->AddComponent<Runner>();
    RoutineHandle a = r->StartRoutine(Timed(*r));
    o->SetActive(false);
    EXPECT_FALSE(a.IsRunning());
    o->SetActive(true);
    RoutineHandle b = r->StartRoutine(Timed(*r));
    b.Stop();
    for (int i = 0; i < 60; ++i) world.Frame(DT);
    // One "begin" for each start. Reactivating the object did not revive the first routine, and 60
    // frames are well past the 0.5 s wait.
    EXPECT_EQ(r->trace, (std::vector<std::string>{"begin", "begin"}));
}

TEST(RoutineTest, WaitUntilAndEndOfFrame) {
    World world;
    auto* r = world.CreateObject("R")->AddComponent<Runner>();
    bool ready = false;
    // Takes its data as reference parameters, not captures, because a coroutine keeps its
    // parameters but not the lambda's captures.
    auto body = [](Runner& r, bool& ready) -> Routine {
        co_await WaitUntil([&] { return ready; });
        r.trace.push_back("ready");
        co_await EndOfFrame();
        r.trace.push_back("end of frame " + std::to_string(Time::frameCount()));
    };
    r->StartRoutine(body(*r, ready));
    world.Frame(DT);
    EXPECT_TRUE(r->trace.empty());
    ready = true;
    // The number of the frame about to run: both waits must end within that one frame.
    const uint64_t frame = Time::frameCount() + 1;
    world.Frame(DT);
    EXPECT_EQ(r->trace, (std::vector<std::string>{"ready", "end of frame " + std::to_string(frame)}));
}

TEST(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    World world;
    GameObject* o = world.CreateObject("R");
    auto* r = o->AddComponent<Runner>();
    RoutineHandle h = r->StartRoutine(Timed(*r));
    world.Destroy(o);
    world.Frame(DT);
    EXPECT_FALSE(h.IsRunning());
    for (int i = 0; i < 60; ++i) world.Frame(DT);  // nothing touches the deleted runner
}

}  // namespace

TEST(TimerTest, OneShotTimerFiresOnceInGameTimeAndCanBeCancelled) {
    World world;
    int fired = 0, cancelled = 0;
    Subscription a = world.StartTimer(100, [&] { ++fired; });
    Subscription b = world.StartTimer(100, [&] { ++cancelled; });
    b.Dispose();
    // Five frames of 16667 us make 83335 us; the sixth would reach 100002 us and fire the timer.
    for (int i = 0; i < 5; ++i) world.Frame(DT);  // 83 ms
    EXPECT_EQ(fired, 0);
    // Runs far past the due time, to show that the timer does not repeat and the disposed one
    // stays silent.
    for (int i = 0; i < 60; ++i) world.Frame(DT);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
}
