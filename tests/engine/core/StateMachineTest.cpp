/*
 * Checks the order of state handlers and change notices in the state machine, then how subjects,
 * events and observable values call their listeners. The trickier cases act from inside a
 * callback: a handler that changes state again, or a listener that removes itself or another one.
 * Calls are collected in vectors, so the comparisons cover order as well as number.
 */
#include "engine/core/StateMachine.h"
#include "engine/core/Subject.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace engine;

namespace {

enum class S { Idle = 0, Start = 1, Run = 2, Finish = 3, Undefined = 4 };
using Record = std::pair<S, S>;

// A manager as the game writes them: Changed(s) publishes (last state, s).
struct Machine {
    StateMachine<S> fsm;
    std::vector<Record> published;
    std::vector<S> handlers;
    // The callbacks capture this, so a Machine must stay where it was built; in a copy they would
    // still write to the original.
    Machine() {
        fsm.Changed.Add([this](S s) { published.push_back({fsm.LastState(), s}); });
        fsm.OnEnter(S::Start, [this] {
            handlers.push_back(S::Start);
            fsm.ChangeState(S::Run);
        });
        fsm.OnEnter(S::Run, [this] { handlers.push_back(S::Run); });
        fsm.OnEnter(S::Undefined, [this] { handlers.push_back(S::Undefined); });
    }
};

TEST(StateMachineTest, FirstChangeReportsValueZeroAsLastState) {
    Machine m;
    m.fsm.ChangeState(S::Undefined);
    // No state had been entered before, yet LastState gives Idle, the enumerator with value 0.
    EXPECT_EQ(m.published, (std::vector<Record>{{S::Idle, S::Undefined}}));
}

TEST(StateMachineTest, ChangingToTheCurrentStateDoesNothing) {
    Machine m;
    m.fsm.ChangeState(S::Run);
    m.fsm.ChangeState(S::Run);
    EXPECT_EQ(m.handlers, (std::vector<S>{S::Run}));
    EXPECT_EQ(m.published.size(), 1u);
}

TEST(StateMachineTest, NestedChangeCompletesFirstAndOuterChangedCarriesTheNewCurrentState) {
    Machine m;
    m.fsm.ChangeState(S::Undefined);
    // Drops the record of the first change. The handlers list is not cleared, which is why it
    // still begins with Undefined.
    m.published.clear();
    m.fsm.ChangeState(S::Start);
    // Start's handler moves on to Run: Run publishes first, then the outer change publishes
    // (Start, Run) too, and no record ever has Start as its new state.
    EXPECT_EQ(m.published, (std::vector<Record>{{S::Start, S::Run}, {S::Start, S::Run}}));
    EXPECT_EQ(m.handlers, (std::vector<S>{S::Undefined, S::Start, S::Run}));
    EXPECT_EQ(m.fsm.State(), S::Run);
    EXPECT_EQ(m.fsm.LastState(), S::Start);
}

TEST(StreamTest, SubscribersRunInOrderAndDisposedOnesStop) {
    Subject<int> subject;
    std::vector<std::string> calls;
    Subscription a = subject.Subscribe([&](const int& v) { calls.push_back("a" + std::to_string(v)); });
    // Declared before it is assigned because the callback captures it by reference in order to
    // dispose of it.
    Subscription b;
    b = subject.Subscribe([&](const int& v) {
        calls.push_back("b" + std::to_string(v));
        b.Dispose();  // a subscriber may leave while being called
    });
    Subscription c = subject.Subscribe([&](const int& v) { calls.push_back("c" + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
}

TEST(StreamTest, EventListenerRemovingItselfAndAnotherDuringInvoke) {
    Event<> ev;
    std::vector<int> calls;
    // Both ids must exist before the first listener is made, since it captures them by reference
    // and reads them when invoked.
    ListenerId second = 0;
    ListenerId first = 0;
    first = ev.Add([&] {
        calls.push_back(1);
        ev.Remove(first);
        // The second listener has not had its turn yet, so it is skipped even in the pass under
        // way: 1 and 3 run, then 3 alone.
        ev.Remove(second);
    });
    second = ev.Add([&] { calls.push_back(2); });
    ev.Add([&] { calls.push_back(3); });
    ev.Invoke();
    ev.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
}

TEST(StreamTest, ObservableFloatTellsTheValueOnSubscribeAndOnChangeOnly) {
    ObservableFloat f(2.0f);
    std::vector<float> seen;
    Subscription s = f.Subscribe([&](const float& v) { seen.push_back(v); });
    // Equal to the current value, so nobody is told; the 2.0 in the result comes from subscribing.
    f.SetValue(2.0f);
    f.SetValue(3.5f);
    EXPECT_EQ(seen, (std::vector<float>{2.0f, 3.5f}));
}

}  // namespace
