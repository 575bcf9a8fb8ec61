/*
 * Plays tweens and nested sequences by moving a playhead per node. Advance adds the frame's time
 * to each running top-level node and hands the new position to Goto, which waits out the delay,
 * captures start values once and branches to GotoValue or GotoSequence; a sequence moves its
 * children by calling Goto on them in turn. The fire flag separates playing, which raises
 * callbacks, from quiet jumps, which just write values. User code may kill or jump the node being
 * moved, so the moving code checks for that after calling out. Kill marks and queues a node, and
 * Sweep frees it.
 */
#include "engine/tween/detail/TweenPool.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

// Delay plus every loop; infinite when endless.
double SpanOf(const TweenNode& n) {
    // Two loops of 1.5 s after a 0.5 s delay span 3.5 s.
    return n.loops < 0 ? INF : n.delay + n.duration * n.loops;
}

bool IsForwardLoop(const TweenNode& n, int64_t loop) {
    // Loops count from 0, so a Yoyo plays loops 0, 2, 4 forwards and 1, 3, 5 backwards.
    return n.loopType == LoopType::Restart || loop % 2 == 0;
}

// Progress at the very end: a Yoyo with an even number of loops ends where it began.
double EndProgress(const TweenNode& n) {
    return n.loopType == LoopType::Yoyo && n.loops > 0 && n.loops % 2 == 0 ? 0.0 : 1.0;
}

// Calls a node's callback. It is moved out for the call so the callback may replace itself (or
// kill its tween) without destroying the function that is running.
void Fire(TweenNode& n, std::function<void()> TweenNode::*member) {
    if (!(n.*member)) return;
    std::function<void()> callback = std::move(n.*member);
    n.*member = nullptr;
    callback();
    // Put back for the next loop or replay, unless the call assigned a new function, which then
    // stays.
    if (!(n.*member)) n.*member = std::move(callback);
}

}  // namespace

// ---- storage ----

TweenNode* TweenPool::Find(uint32_t slot, uint32_t generation) const {
    if (slot >= _slots.size()) return nullptr;
    const Slot& s = _slots[slot];
    // Slots are reused and Kill raises the generation, so an old handle misses even when a new
    // tween sits in the same slot. Killed nodes still waiting for Sweep count as gone.
    return s.generation == generation && s.node && !s.node->killed ? s.node.get() : nullptr;
}

// Takes the last freed slot before growing the list; the slot keeps its generation from one node
// to the next. The returned reference survives growth of _slots because each node is its own heap
// allocation.
TweenNode& TweenPool::Create(std::unique_ptr<ValueDriver> driver, double duration) {
    uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    _slots[slot].node = std::make_unique<TweenNode>();
    TweenNode& n = *_slots[slot].node;
    n.slot = slot;
    n.driver = std::move(driver);
    n.duration = std::max(0.0, duration);
    _running.push_back(&n);
    return n;
}

TweenNode& TweenPool::CreateSequence() {
    TweenNode& n = Create(nullptr, 0.0);
    n.isSequence = true;
    n.ease = Ease::Linear;
    return n;
}

Tween TweenPool::HandleOf(const TweenNode& n) {
    // weak_from_this refers to the pool only if a shared_ptr owns it, so the pool has to be
    // created that way for handles to work.
    return Tween(weak_from_this(), n.slot, _slots[n.slot].generation);
}

Sequence TweenPool::SequenceHandleOf(const TweenNode& n) {
    return Sequence(weak_from_this(), n.slot, _slots[n.slot].generation);
}

void TweenPool::Sweep() {
    _running.erase(std::remove_if(_running.begin(), _running.end(),
                                  [](const TweenNode* n) { return n->killed || n->parent != nullptr; }),
                   _running.end());
    // Freeing a node destroys its callbacks, whose captures may kill more tweens: loop until done.
    while (!_dead.empty()) {
        std::vector<TweenNode*> dead;
        // Swapped out because a kill made while freeing pushes to _dead, which would invalidate
        // this iteration.
        dead.swap(_dead);
        for (TweenNode* n : dead) {
            uint32_t slot = n->slot;
            // Taken out of the slot before it is destroyed, so a capture whose destructor calls
            // back into the pool no longer meets the dying node there.
            std::unique_ptr<TweenNode> node = std::move(_slots[slot].node);
            _freeSlots.push_back(slot);
            node.reset();
        }
    }
}

// ---- the frame ----

void TweenPool::Advance(double scaledDt, double unscaledDt) {
    assert(!_advancing && "TweenManager::Advance called from a tween callback");
    // A nested call would move tweens twice and sweep nodes that are still in use further up the
    // stack, so it is refused in release builds too.
    if (_advancing) return;
    _advancing = true;
    scaledDt = std::max(0.0, scaledDt);
    unscaledDt = std::max(0.0, unscaledDt);
    const size_t count = _running.size();  // tweens made by callbacks wait for the next frame
    // Indexed, because a callback that creates a tween may reallocate _running.
    for (size_t i = 0; i < count; ++i) {
        TweenNode* n = _running[i];
        if (n->killed || n->paused || n->completed || n->parent != nullptr) continue;
        const double dt = n->unscaled ? unscaledDt : scaledDt;
        // With no time passing the link is not tested either, so a tween on scaled time can
        // outlast its link while the game is paused.
        if (dt <= 0.0) continue;
        // Caught per tween, so one failure does not stop the others and the loop still reaches the
        // line that clears _advancing. An exception from a nested tween ends its whole top-level
        // sequence.
        try {
            if (n->link && !n->link()) {
                Kill(*n);
                continue;
            }
            Goto(*n, n->position + dt, true);
        } catch (const std::exception& e) {
            Log::Error("Tween: a getter, setter or callback threw ({}); the tween is killed", e.what());
            Kill(*n);
        } catch (...) {
            Log::Error("Tween: a getter, setter or callback threw; the tween is killed");
            Kill(*n);
        }
        // Without autoKill a completed tween stays in the list and is skipped while completed is
        // set.
        if (!n->killed && n->completed && n->autoKill) Kill(*n);
    }
    _advancing = false;
    Sweep();
}

// ---- the clockwork ----

void TweenPool::Capture(TweenNode& n) {
    // Set before the getter runs, so a getter that jumps this tween does not start a second
    // capture.
    n.captured = true;
    if (n.driver) n.driver->Capture();
    if (!n.isSequence) return;
    for (SequenceItem& item : n.items) {
        // Measured again to pick up a delay, duration or loop count changed since the tween was
        // added. The length can grow from this but not shrink.
        item.span = item.node ? SpanOf(*item.node) : 0.0;
        n.duration = std::max(n.duration, item.at + item.span);
    }
    n.sequenceLoop = 0;
    n.sequenceTime = 0.0;
}

void TweenPool::Goto(TweenNode& n, double position, bool fire) {
    // A nested Goto or Rewind raises n.version again. A mismatch after a call into user code
    // therefore means a newer jump has set the state, and this older one must stop without
    // touching it.
    const uint32_t version = ++n.version;
    auto interrupted = [&] { return n.killed || n.version != version; };
    n.position = position;
    if (position < n.delay) {
        // Waiting out the delay; a quiet jump back here (rewind, a backward leg) shows the start.
        if (!fire && n.captured) {
            if (n.isSequence) {
                n.sequenceLoop = 0;
                MoveTimeline(n, 0.0, false, version);
            } else if (n.driver) {
                n.driver->Apply(0.0f);
            }
        }
        return;
    }
    if (!n.captured) {
        Capture(n);
        if (interrupted()) return;
    }
    // Kept apart from captured because ResetEvents clears it: onStart can fire again on a later
    // loop of a sequence while the start values stay those first read.
    if (fire && !n.startFired) {
        n.startFired = true;
        Fire(n, &TweenNode::onStart);
        if (interrupted()) return;
    }
    const double time = position - n.delay;
    if (n.isSequence) {
        GotoSequence(n, time, fire, version);
    } else {
        GotoValue(n, time, fire, version);
    }
}

void TweenPool::GotoValue(TweenNode& n, double time, bool fire, uint32_t version) {
    auto interrupted = [&] { return n.killed || n.version != version; };
    double progress;
    bool done = false;
    // A duration of zero is done at once, even when endless, which also avoids dividing by zero.
    // Otherwise, for an endless Yoyo of duration 2, time 5 is 2.5 durations, so loop 2 runs
    // forwards at 0.5; time 3.5 is 1.75, so loop 1 runs backwards and progress is 0.25.
    if (n.duration <= 0.0 || (n.loops >= 0 && time >= n.duration * n.loops)) {
        done = true;
        progress = EndProgress(n);
    } else {
        const double loops = std::floor(time / n.duration);
        const double within = std::clamp(time / n.duration - loops, 0.0, 1.0);
        progress = IsForwardLoop(n, static_cast<int64_t>(loops)) ? within : 1.0 - within;
    }
    if (n.driver) {
        n.driver->Apply(EaseValue(n.ease, static_cast<float>(progress)));
        if (interrupted()) return;
    }
    if (!fire) return;
    Fire(n, &TweenNode::onUpdate);
    if (interrupted()) return;
    if (done && !n.completed) {
        // Set before the callback, so a Complete call from inside onComplete returns at once.
        n.completed = true;
        Fire(n, &TweenNode::onComplete);
    }
}

// Plays through each loop boundary between the old and new playhead, so a long frame skips no
// items. With an endless length of 2 and the playhead in loop 0, time 5 finishes loop 0, plays
// loop 1 and stops 1 second into loop 2.
void TweenPool::GotoSequence(TweenNode& n, double time, bool fire, uint32_t version) {
    auto interrupted = [&] { return n.killed || n.version != version; };
    const double length = n.duration;
    int64_t loop = 0;
    double within = 0.0;
    bool done = false;
    if (length <= 0.0 || (n.loops >= 0 && time >= length * n.loops)) {
        done = true;
        // The final position is the end of the last loop, not the start of the one after it. With
        // 2 Yoyo loops that is loop 1, a backward one, so the timeline ends at length - length =
        // 0.
        loop = std::max(0, n.loops - 1);
        within = length;
    } else {
        loop = static_cast<int64_t>(std::floor(time / length));
        within = std::clamp(time - static_cast<double>(loop) * length, 0.0, length);
    }
    if (loop < n.sequenceLoop) n.sequenceLoop = loop;  // a quiet jump back
    while (n.sequenceLoop < loop) {
        const bool forward = IsForwardLoop(n, n.sequenceLoop);
        MoveTimeline(n, forward ? length : 0.0, fire && forward, version);
        if (interrupted()) return;
        ++n.sequenceLoop;
        if (IsForwardLoop(n, n.sequenceLoop)) {
            // A Yoyo is back at 0 after its backward leg; a Restart still stands at the end and
            // has to be taken back.
            if (n.loopType == LoopType::Restart) {
                MoveTimeline(n, 0.0, false, version);
                if (interrupted()) return;
            }
            // MoveTimeline skips completed children while firing, so without this reset nested
            // tweens would stand still from the next forward loop on.
            for (SequenceItem& item : n.items) {
                item.fired = false;
                if (item.node) ResetEvents(*item.node);
            }
        }
    }
    const bool forward = IsForwardLoop(n, loop);
    MoveTimeline(n, forward ? within : length - within, fire && forward, version);
    if (interrupted() || !fire) return;
    Fire(n, &TweenNode::onUpdate);
    if (interrupted()) return;
    if (done && !n.completed) {
        n.completed = true;
        Fire(n, &TweenNode::onComplete);
    }
}

void TweenPool::MoveTimeline(TweenNode& s, double to, bool fire, uint32_t version) {
    auto interrupted = [&] { return s.killed || s.version != version; };
    const double from = s.sequenceTime;
    if (to < from) {
        // Backwards: values only, latest items first so the earliest ones have the last word.
        s.sequenceTime = to;
        for (size_t i = s.items.size(); i-- > 0;) {
            TweenNode* child = s.items[i].node;
            // A child that has not captured has no start value to go back to.
            if (child == nullptr || !child->captured) continue;
            Goto(*child, std::max(0.0, to - s.items[i].at), false);
            if (interrupted()) return;
        }
        return;
    }
    // Forwards: stop at every start and end of an item on the way, so events fire in time order.
    double now = from;
    bool first = true;
    // The first pass runs even when to equals from, so items at time 0 start on a move of zero
    // length. With tweens at 0 and 1, each 1 second long, a move from 0 to 1.5 stops at 1 and at
    // 1.5; at 1 the first completes and the second starts, in list order.
    while (first || now < to) {
        double next = to;
        for (const SequenceItem& item : s.items) {
            if (item.at > now && item.at < next) next = item.at;
            const double end = item.at + item.span;
            if (item.node && end > now && end < next) next = end;
        }
        first = false;
        now = next;
        s.sequenceTime = now;
        for (size_t i = 0; i < s.items.size(); ++i) {
            SequenceItem& item = s.items[i];
            if (item.at > now) continue;
            if (item.node == nullptr) {
                if (fire && item.callback && !item.fired) {
                    // Marked before the call, since the item is visited again at each later stop.
                    item.fired = true;
                    std::function<void()> callback = item.callback;  // the sequence may be killed by it
                    callback();
                    if (interrupted()) return;
                }
                continue;
            }
            TweenNode& child = *item.node;
            // A finished child is left alone, so it does not overwrite a later tween of the same
            // property.
            if (fire && child.completed) continue;
            if (child.link && !child.link()) {
                // Kill also clears item.node, so later passes step over this entry.
                Kill(child);
                continue;
            }
            Goto(child, now - item.at, fire);
            if (interrupted()) return;
        }
    }
}

void TweenPool::ResetEvents(TweenNode& n) {
    // Clears the flags down the whole tree but leaves captured set, so a replay starts from the
    // values first read.
    n.startFired = false;
    n.completed = false;
    for (SequenceItem& item : n.items) {
        item.fired = false;
        if (item.node) ResetEvents(*item.node);
    }
}

// ---- operations ----

void TweenPool::Kill(TweenNode& n) {
    if (n.killed) return;
    // Marked first, so a callback that kills this node again returns at the top.
    n.killed = true;
    ++_slots[n.slot].generation;
    if (n.parent != nullptr) {
        for (SequenceItem& item : n.parent->items)
            if (item.node == &n) item.node = nullptr;
        n.parent = nullptr;
    }
    for (SequenceItem& item : n.items) {
        if (item.node == nullptr) continue;
        TweenNode* child = item.node;
        // Both links are cut before the recursion, so the child's own Kill does not search this
        // list.
        item.node = nullptr;
        child->parent = nullptr;
        Kill(*child);
    }
    _dead.push_back(&n);
    // Caught here because Kill also runs in Advance's catch blocks, where an escaping exception
    // would leave _advancing set.
    try {
        Fire(n, &TweenNode::onKill);
    } catch (const std::exception& e) {
        Log::Error("Tween: an OnKill callback threw ({})", e.what());
    } catch (...) {
        Log::Error("Tween: an OnKill callback threw");
    }
}

void TweenPool::Complete(TweenNode& n) {
    assert(n.parent == nullptr && "a tween inside a sequence is completed by its sequence");
    if (n.killed || n.completed || n.parent != nullptr) return;
    if (n.loops < 0) {
        // Endless: finish the loop under way.
        double played = n.position - n.delay;
        // With a duration of 2 and 5 seconds played, floor(2.5) is 2, so the count becomes 3 and
        // the tween ends as if at second 6.
        double loop = n.duration > 0.0 && played > 0.0 ? std::floor(played / n.duration) : 0.0;
        n.loops =
            static_cast<int>(std::min(loop + 1.0, static_cast<double>(std::numeric_limits<int>::max())));
    }
    // A position this large makes Goto take its done branch; the real end position is stored
    // afterwards.
    Goto(n, std::numeric_limits<double>::max(), true);
    if (n.killed) return;
    if (n.completed) n.position = SpanOf(n);
    if (n.completed && n.autoKill) Kill(n);
}

void TweenPool::Rewind(TweenNode& n) {
    assert(n.parent == nullptr && "a tween inside a sequence is rewound by its sequence");
    if (n.killed || n.parent != nullptr) return;
    const uint32_t version = ++n.version;
    if (n.captured) {
        if (n.isSequence) {
            n.sequenceLoop = 0;
            MoveTimeline(n, 0.0, false, version);
        } else if (n.driver) {
            n.driver->Apply(0.0f);
        }
        if (n.killed) return;
    }
    ResetEvents(n);
    // Left paused at 0, so Advance passes it over until paused is cleared.
    n.position = 0.0;
    n.paused = true;
}

bool TweenPool::AddToSequence(TweenNode& s, TweenNode* child, double at, std::function<void()> callback) {
    const bool started = s.captured || s.position > 0.0;
    assert(!started && "a sequence cannot change once it has started");
    if (started || s.killed) return false;
    at = std::max(0.0, at);
    SequenceItem item;
    item.at = at;
    if (child != nullptr) {
        bool cycle = child == &s;
        // Walks up through the parents, since adding an ancestor would close a circle and make
        // ResetEvents recurse without end.
        for (TweenNode* p = s.parent; p != nullptr && !cycle; p = p->parent) cycle = p == child;
        assert(!cycle && child->parent == nullptr &&
               "a tween can be in one sequence only, and not in itself");
        if (cycle || child->parent != nullptr || child->killed) return false;
        assert(child->loops >= 0 && "a tween inside a sequence cannot loop endlessly");
        // Where asserts are off, an endless child plays one loop, as an infinite span would keep
        // the sequence from ending.
        if (child->loops < 0) child->loops = 1;
        child->parent = &s;
        child->paused = false;
        child->position = 0.0;
        item.node = child;
        item.span = SpanOf(*child);
    } else {
        item.callback = std::move(callback);
    }
    // Items may overlap, so the length is the latest end: a tween from 0 to 3 and one from 1 to 2
    // give 3.
    s.duration = std::max(s.duration, at + item.span);
    s.lastItemAt = at;
    s.items.push_back(std::move(item));
    return true;
}

void TweenPool::AppendInterval(TweenNode& s, double seconds) {
    const bool started = s.captured || s.position > 0.0;
    assert(!started && "a sequence cannot change once it has started");
    if (started || s.killed) return;
    // Taken before the length grows: at length 2, an interval of 0.5 leaves lastItemAt at 2 and
    // the length at 2.5.
    s.lastItemAt = s.duration;
    s.duration += std::max(0.0, seconds);
}

int TweenPool::KillByTarget(uint64_t id) {
    // 0 is the target of a node that was given none, so matching it would kill the untargeted
    // tweens.
    if (id == 0) return 0;
    int killed = 0;
    // Walks the slots rather than _running so nested tweens are found too, and by index because an
    // onKill callback may add slots. Children that die along with their sequence are not counted.
    for (size_t i = 0; i < _slots.size(); ++i) {
        TweenNode* n = _slots[i].node.get();
        if (n != nullptr && !n->killed && n->target == id) {
            Kill(*n);
            ++killed;
        }
    }
    return killed;
}

void TweenPool::KillAll() {
    for (size_t i = 0; i < _slots.size(); ++i) {
        TweenNode* n = _slots[i].node.get();
        // Nested tweens are left to the Kill of their sequence, which recurses into them.
        if (n != nullptr && !n->killed && n->parent == nullptr) Kill(*n);
    }
}

size_t TweenPool::ActiveCount() const {
    size_t count = 0;
    // Paused and kept completed tweens count; killed and nested ones can linger in _running until
    // the next Sweep, hence the test.
    for (const TweenNode* n : _running)
        if (!n->killed && n->parent == nullptr) ++count;
    return count;
}

}  // namespace engine::detail
