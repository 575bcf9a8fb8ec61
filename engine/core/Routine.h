#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the frame loop.
//
//   Routine Blink() {
//       co_await WaitSeconds(0.5f);      // game time: stands still while timeScale is 0
//       co_await NextFrame();
//       std::function<bool()> isReady = [this] { return ready; };
//       co_await WaitUntil(isReady);     // name the condition first (see below)
//       co_await OtherRoutine();         // runs the nested routine to its end
//   }
//   RoutineHandle h = StartRoutine(Blink());
//
// g++ 12 mishandles a lambda with captures written inside a co_await expression (its captures can
// read corrupt after the routine resumes): build the condition in a named variable first.
//
// A routine runs synchronously from StartRoutine up to its first wait. Waits resume in the
// frame's routine phase, end-of-frame waits in the end-of-frame phase. Stopping a routine (or
// deactivating or destroying its owner) destroys its frame at once; the owner's code after the
// wait never runs.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;

enum class WaitKind : uint8_t { None, Seconds, Realtime, NextFrame, EndOfFrame, Until };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // The wait this coroutine is suspended on.
        WaitKind wait = WaitKind::None;
        double until = 0.0;  // game time or real time, by kind
        uint64_t frame = 0;  // frame at which the wait began
        uint64_t pass = 0;   // scheduler pass at which the wait began
        std::function<bool()> condition;
        // Nesting: the coroutine that awaits this one, and the entry that runs the chain.
        std::coroutine_handle<> continuation;
        promise_type* parent = nullptr;
        struct RoutineEntry* entry = nullptr;
        bool done = false;
    };

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            _h = std::exchange(o._h, nullptr);
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_h); }
    Handle Release() { return std::exchange(_h, nullptr); }

    // Awaiting a routine from another runs it as a nested routine.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() noexcept {}

private:
    void Destroy() {
        if (_h) _h.destroy();
        _h = nullptr;
    }
    Handle _h;
};

/// Identifies one started routine; reads as not running once it ended or was stopped.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsRunning() const;
    void Stop();
    explicit operator bool() const { return IsRunning(); }
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double amount = 0.0;
    std::function<bool()> condition;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits the given seconds of game time (scaled; frozen while timeScale is 0).
inline detail::WaitAwaiter WaitSeconds(float seconds) {
    return {WaitKind::Seconds, seconds, {}};
}
/// Waits the given milliseconds of real (unscaled) time.
inline detail::WaitAwaiter WaitMilliseconds(double ms) {
    return {WaitKind::Realtime, ms / 1000.0, {}};
}
/// Waits the given seconds of real (unscaled) time.
inline detail::WaitAwaiter WaitSecondsRealtime(float seconds) {
    return {WaitKind::Realtime, seconds, {}};
}
/// Resumes in the routine phase of the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0.0, {}};
}
/// Resumes at the end of this frame (after rendering).
inline detail::WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0.0, {}};
}
/// Resumes in the first routine phase (this frame's included) in which the condition holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0.0, std::move(condition)};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return {WaitKind::Until, 0.0, [c = std::move(condition)] { return !c(); }};
}

}  // namespace engine
