#pragma once
// The social service's start-up. The desktop stand-in has nothing to connect to: it answers its
// completion callback after a configurable delay of real time (at once by default), or never.
// The answer comes on the main thread, in the routine phase of a frame of the live World (at
// once when no World exists). Main thread only.

#include "engine/core/Subject.h"

#include <functional>

namespace platform {

class SocialService {
public:
    struct Behaviour {
        /// Real seconds from Initialize to the completion callback (>= 0).
        double answerSeconds = 0.0;
        /// The service never answers.
        bool neverAnswers = false;
    };

    static SocialService& Get();

    /// Starts the service; onDone runs once it has started (never, if it does not answer). A
    /// second Initialize while one is pending replaces the pending callback.
    void Initialize(std::function<void()> onDone);
    bool IsInitialized() const { return _initialized; }

    Behaviour& Settings() { return _behaviour; }
    void ResetForTests();

private:
    Behaviour _behaviour;
    bool _initialized = false;
    engine::Subscription _pending;  // the answer's timer
};

}  // namespace platform
