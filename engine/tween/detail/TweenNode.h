#pragma once
// Internal to the tween module: one tween or sequence as the pool keeps it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine::detail {

/// Reads the start value and writes eased values of one animated property.
class ValueDriver {
public:
    virtual ~ValueDriver() = default;
    /// Called once, when the tween first starts (after its delay).
    virtual void Capture() = 0;
    /// eased: 0 is the start value, 1 the end value; Back and Elastic curves go beyond.
    virtual void Apply(float eased) = 0;
};

struct TweenNode;

/// One entry of a sequence's timeline: a nested tween or a callback at a time.
struct SequenceItem {
    TweenNode* node = nullptr;  // null for a callback, and once the nested tween was killed
    double at = 0.0;            // seconds from the start of the timeline
    double span = 0.0;          // the nested tween's delay plus all its loops, fixed at start
    std::function<void()> callback;
    bool fired = false;
};

struct TweenNode {
    uint32_t slot = 0;

    // settings
    double delay = 0.0;
    double duration = 0.0;  // one loop; a sequence's is its timeline length, fixed at start
    int loops = 1;          // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = DEFAULT_EASE;
    bool unscaled = false;
    bool autoKill = true;
    bool paused = false;
    uint64_t target = 0;
    std::function<bool()> link;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // state
    double position = 0.0;  // seconds since the (re)start, delay included
    bool captured = false;  // start values read (first start)
    bool startFired = false;
    bool completed = false;
    bool killed = false;
    uint32_t version = 0;  // bumped by every jump, so an update a callback interrupted can tell

    TweenNode* parent = nullptr;  // the sequence that drives this tween, if any

    std::unique_ptr<ValueDriver> driver;  // value tweens

    bool isSequence = false;
    std::vector<SequenceItem> items;
    double lastItemAt = 0.0;  // where Join puts the next tween
    int64_t sequenceLoop = 0;
    double sequenceTime = 0.0;  // playhead on the timeline in the current loop
};

}  // namespace engine::detail
