#pragma once
// The answer of a start-up step: pending until the step completes it or fails it. Copies share
// one state, so the step keeps one copy to finish and the pipeline another to wait on.
// Main thread only.

#include <memory>
#include <string>

namespace game {

class LoadingTask {
public:
    /// A pending task.
    LoadingTask() : _state(std::make_shared<State>()) {}
    static LoadingTask Failed(std::string error) {
        LoadingTask t;
        t.Fail(std::move(error));
        return t;
    }
    static LoadingTask Completed() {
        LoadingTask t;
        t.Complete();
        return t;
    }

    /// Completed or failed.
    bool IsDone() const { return _state->done; }
    bool IsFaulted() const { return _state->done && !_state->error.empty(); }
    /// Why it failed; empty unless IsFaulted().
    const std::string& Error() const { return _state->error; }

    /// The first Complete or Fail decides; later calls are ignored.
    void Complete() { _state->done = true; }
    /// An empty error text counts as "failed for no stated reason".
    void Fail(std::string error) {
        if (_state->done) return;
        _state->error = error.empty() ? "failed" : std::move(error);
        _state->done = true;
    }

private:
    struct State {
        bool done = false;
        std::string error;
    };
    std::shared_ptr<State> _state;
};

}  // namespace game
