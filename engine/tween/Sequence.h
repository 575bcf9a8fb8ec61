#pragma once
// A handle to a sequence: a timeline of nested tweens and callbacks that plays as one tween
// (delay, loops, pause, kill and the callbacks of Tween all apply to the whole).
//
// Build it before it starts (before the first Advance after its delay); a sequence that has
// started refuses changes. A tween put into a sequence is driven by it from then on: its own
// delay and loops count as part of its span on the timeline, it must not loop endlessly, and of
// its handle only Kill still works (it takes the tween out; the sequence plays on).
//
// Events on the timeline (nested tweens' start and complete, callbacks) fire in time order as
// the playhead passes them moving forward; the backward legs of a Yoyo sequence only move values.

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    /// Puts tween at the end of the timeline.
    Sequence& Append(const Tween& tween);
    /// Puts tween at the start time of the item added last (a tween, callback or interval).
    Sequence& Join(const Tween& tween);
    /// Puts tween at a time (seconds from the timeline's start; the timeline grows to hold it).
    Sequence& Insert(float atSeconds, const Tween& tween);
    /// Lengthens the timeline by seconds of nothing.
    Sequence& AppendInterval(float seconds);
    /// A callback at the end of the timeline.
    Sequence& AppendCallback(std::function<void()> callback);
    /// A callback at a time.
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    friend class detail::TweenPool;
    Sequence(std::weak_ptr<detail::TweenPool> pool, uint32_t slot, uint32_t generation)
        : Tween(std::move(pool), slot, generation) {}
};

}  // namespace engine
