/*
 * Builds a sequence by handing tweens, gaps and callbacks to the pool, each with a start time.
 * Every call looks up the sequence's node first and does nothing if there is none, yet still
 * returns the sequence so that chaining works.
 */
#include "engine/tween/Sequence.h"

#include <cassert>

#include "engine/tween/detail/TweenPool.h"

namespace engine {
namespace {

// The node of tween when it lives in the same pool as the sequence.
detail::TweenNode* NodeIn(detail::TweenPool* pool, detail::TweenNode* node, detail::TweenPool* itsPool) {
    assert(node != nullptr && "an inactive tween cannot join a sequence");
    assert((node == nullptr || itsPool == pool) && "a tween can only join a sequence of its own manager");
    // Repeats the asserted conditions, so without asserts a bad tween becomes null and callers
    // skip it.
    return node != nullptr && itsPool == pool ? node : nullptr;
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    detail::TweenNode* s = Node();
    if (s == nullptr) return *this;
    // The start time is the duration as it stands now, so the order of Append calls matters.
    if (detail::TweenNode* child = NodeIn(Pool(), tween.Node(), tween.Pool()))
        Pool()->AddToSequence(*s, child, s->duration, nullptr);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    detail::TweenNode* s = Node();
    if (s == nullptr) return *this;
    // Starts at lastItemAt rather than at the end, so the tween runs alongside an earlier item.
    if (detail::TweenNode* child = NodeIn(Pool(), tween.Node(), tween.Pool()))
        Pool()->AddToSequence(*s, child, s->lastItemAt, nullptr);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    detail::TweenNode* s = Node();
    if (s == nullptr) return *this;
    if (detail::TweenNode* child = NodeIn(Pool(), tween.Node(), tween.Pool()))
        Pool()->AddToSequence(*s, child, atSeconds, nullptr);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (detail::TweenNode* s = Node()) Pool()->AppendInterval(*s, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // A null child marks an entry that carries only a callback; tween entries pass a null callback
    // instead.
    if (detail::TweenNode* s = Node()) Pool()->AddToSequence(*s, nullptr, s->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (detail::TweenNode* s = Node()) Pool()->AddToSequence(*s, nullptr, atSeconds, std::move(callback));
    return *this;
}

}  // namespace engine
