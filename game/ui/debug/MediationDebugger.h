#pragma once
// The ad service's own debugger, for the house-ad network that stands in for a mediation service:
// once opened it shows, in the debug panel under the network's name, the service's state, the
// rewarded video it holds and the last callbacks it raised (from the moment it was opened).

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine::ui {
class DebugOptions;
}

namespace game {

class MediationDebugger {
public:
    /// How many callbacks the debugger keeps, the newest first.
    static constexpr size_t KEPT_CALLBACKS = 8;

    static MediationDebugger& Get();

    /// Starts showing and recording; nothing while the network has not started.
    void Open();
    bool IsOpen() const { return _open; }

    /// "initialised", consent and country, or "not started".
    std::string State() const;
    /// The rewarded video: ready or not, and what is on screen.
    std::string LoadedVideo() const;
    /// The recorded callbacks, newest first, one a line.
    std::string LastCallbacks() const;
    const std::deque<std::string>& Callbacks() const { return _callbacks; }

    /// Its read-only entries in the panel, in the category `category`.
    void AddTo(engine::ui::DebugOptions& options, const std::string& category);

    /// Closed, callbacks dropped, listeners removed.
    void ResetForTests();

private:
    void Record(std::string line);
    bool _open = false;
    std::deque<std::string> _callbacks;
    std::vector<std::function<void()>> _unsubscribe;
};

}  // namespace game
