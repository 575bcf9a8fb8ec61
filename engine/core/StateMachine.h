#pragma once
// One helper for every state machine of the game.
//
// Rules:
//  1. Changing to the state that is already current does nothing.
//  2. Otherwise: last = current, current = new, the new state's enter handler runs, then
//     Changed is raised with the state current at that moment.
//  3. A change requested inside an enter handler completes (handler and Changed) before the
//     outer change raises its Changed, which then carries the state current after the nested one.
//  4. LastState reads as the enumeration's value 0 before there was an earlier state; reading
//     the current state before the first change is a programmer error (asserts, returns value 0).

#include "engine/core/Event.h"

#include <cassert>
#include <functional>
#include <map>
#include <optional>

namespace engine {

template <typename E>
class StateMachine {
public:
    using Handler = std::function<void()>;

    /// Sets the enter handler of a state (a state without one simply has none).
    void OnEnter(E state, Handler handler) { _enter[state] = std::move(handler); }

    void ChangeState(E next) {
        if (_current && *_current == next) return;
        _last = _current ? *_current : E{};
        _current = next;
        if (auto it = _enter.find(next); it != _enter.end() && it->second) {
            Handler h = it->second;
            h();
        }
        Changed.Invoke(*_current);
    }

    bool HasState() const { return _current.has_value(); }
    E State() const {
        assert(_current && "StateMachine: the current state is read before the first change");
        return _current.value_or(E{});
    }
    E LastState() const { return _last; }

    Event<E> Changed;

private:
    std::map<E, Handler> _enter;
    std::optional<E> _current;
    E _last{};
};

}  // namespace engine
