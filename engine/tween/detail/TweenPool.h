#pragma once
// Internal to the tween module: the storage and the clockwork behind TweenManager and the
// handles. Nodes live in generation-counted slots; a killed node keeps its memory until the
// end of the current (or next) Advance, so a callback may kill the tween that is calling it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/TweenNode.h"

namespace engine::detail {

class TweenPool : public std::enable_shared_from_this<TweenPool> {
public:
    TweenNode* Find(uint32_t slot, uint32_t generation) const;

    /// A new top-level node (a value tween when driver is set, an empty one otherwise).
    TweenNode& Create(std::unique_ptr<ValueDriver> driver, double duration);
    TweenNode& CreateSequence();
    Tween HandleOf(const TweenNode& node);
    Sequence SequenceHandleOf(const TweenNode& node);

    void Advance(double scaledDt, double unscaledDt);

    void Kill(TweenNode& node);
    void Complete(TweenNode& node);
    void Rewind(TweenNode& node);
    /// Adds child (or, when child is null, callback) to sequence at a time; false when refused.
    bool AddToSequence(TweenNode& sequence, TweenNode* child, double at, std::function<void()> callback);
    void AppendInterval(TweenNode& sequence, double seconds);

    int KillByTarget(uint64_t id);
    void KillAll();
    size_t ActiveCount() const;

private:
    struct Slot {
        std::unique_ptr<TweenNode> node;
        uint32_t generation = 1;
    };

    void Goto(TweenNode& node, double position, bool fire);
    void GotoValue(TweenNode& node, double time, bool fire, uint32_t version);
    void GotoSequence(TweenNode& node, double time, bool fire, uint32_t version);
    void MoveTimeline(TweenNode& sequence, double to, bool fire, uint32_t version);
    void Capture(TweenNode& node);
    void ResetEvents(TweenNode& node);
    void Sweep();

    std::vector<Slot> _slots;
    std::vector<uint32_t> _freeSlots;
    std::vector<TweenNode*> _running;  // top-level nodes in creation order
    std::vector<TweenNode*> _dead;     // killed, freed by Sweep
    bool _advancing = false;
};

}  // namespace engine::detail
