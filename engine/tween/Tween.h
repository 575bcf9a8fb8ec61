#pragma once
// A handle to a tween (or a sequence) of a TweenManager.
//
// Handles are small values with a generation count: once the tween is killed (by Kill, by its
// link or target, by the manager, or automatically when it completes), every handle to it reads
// as inactive and all its operations do nothing. An empty, default-made handle behaves the same.
//
// Settings (Set..., On...) return the handle for chaining:
//   manager.ToFloat(get, set, 1.0f, 0.3f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
// A tween starts on the first manager Advance after its delay; it reads its start value then.
//
// Main thread only; callable from tween callbacks, including a tween's own.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

namespace detail {
class TweenPool;
struct TweenNode;
}  // namespace detail

class Tween {
public:
    Tween() = default;

    // ---- settings ----

    /// The curve of each loop (default DEFAULT_EASE; punches default to Linear). No effect on a
    /// sequence, whose timeline always runs at an even pace.
    Tween& SetEase(Ease ease);
    /// count: number of loops, -1 for endless (0 is read as 1). A Yoyo loop plays backwards every
    /// other time, so 2 Yoyo loops end on the start value.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Seconds to wait before starting (negative is read as 0). Set it before the tween starts.
    Tween& SetDelay(float seconds);
    /// True: the tween runs on unscaled time and keeps moving while the time scale is 0.
    Tween& SetUpdate(bool unscaled);
    /// True (the default): the tween is killed when it completes. False keeps it after completion,
    /// so its owner can Rewind and Restart it (what a tween component on an object does).
    Tween& SetAutoKill(bool autoKill);
    /// The tween is killed (without completing) on the first Advance where alive() is false.
    Tween& SetLink(std::function<bool()> alive);
    /// Ties the tween to an object id, for TweenManager::KillByTarget. 0: none.
    Tween& SetTarget(uint64_t id);

    /// Once, when the tween starts after its delay (again after Rewind or Restart).
    Tween& OnStart(std::function<void()> callback);
    /// After every change of the value, including the last.
    Tween& OnUpdate(std::function<void()> callback);
    /// Once, when the last loop ends or Complete is called.
    Tween& OnComplete(std::function<void()> callback);
    /// When the tween is killed, for any reason other than the manager's destruction.
    Tween& OnKill(std::function<void()> callback);

    // ---- control ----

    /// Stops the tween for good; complete = true first jumps to the end (firing OnComplete).
    void Kill(bool complete = false);
    /// Jumps to the end of the last loop (for an endless tween: of the current loop), firing
    /// OnStart if it had not started, OnUpdate and OnComplete. Nothing when already complete.
    void Complete();
    /// Back to the start value (if it had started) and paused; the delay will run again.
    void Rewind();
    /// Rewind, then play.
    void Restart();
    void Pause();
    void Play();

    // ---- state ----

    /// False once killed (and for an empty handle).
    bool IsActive() const;
    /// Active, not paused and not complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds played since the start, delay excluded, across loops.
    float Elapsed() const;
    /// Seconds of one loop (a sequence: its timeline), delay excluded.
    float Duration() const;

    explicit operator bool() const { return IsActive(); }
    /// Same tween (both empty counts as the same).
    bool operator==(const Tween& other) const;

protected:
    friend class detail::TweenPool;
    friend class Sequence;
    Tween(std::weak_ptr<detail::TweenPool> pool, uint32_t slot, uint32_t generation);
    /// The live tween, or null.
    detail::TweenNode* Node() const;
    detail::TweenPool* Pool() const;

    std::weak_ptr<detail::TweenPool> _pool;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

}  // namespace engine
