#pragma once
// "Move the game to the back": the window host minimises its window; the game goes on running.
// The host installs the handler once its window exists; without one (headless runs) a request
// is logged and changes nothing. Main thread only.

#include <functional>

namespace game {

class AppToBack {
public:
    using Handler = std::function<void()>;

    /// Replaces the handler; an empty one removes it.
    static void SetHandler(Handler handler);
    /// Runs the handler (or logs that there is none).
    static void Request();
    /// Requests made since start (any handler or none).
    static int RequestCount();

private:
    static inline Handler _handler;
    static inline int _requests = 0;
};

}  // namespace game
