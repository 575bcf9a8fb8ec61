#pragma once
// Multicast callbacks: listeners are called in the order they were added. A listener may add
// or remove listeners (itself included) while being called; a removed listener is not called
// again, an added one is called from the next Invoke on.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

template <typename... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    /// Adds a listener; the id removes it again.
    ListenerId Add(Fn fn) {
        ListenerId id = ++_nextId;
        _listeners.push_back({id, std::move(fn)});
        return id;
    }
    void Remove(ListenerId id) {
        for (auto& l : _listeners)
            if (l.id == id) l.id = 0;
        if (_depth == 0) Compact();
    }
    void Clear() {
        for (auto& l : _listeners) l.id = 0;
        if (_depth == 0) Compact();
    }
    bool HasListeners() const {
        for (auto& l : _listeners)
            if (l.id != 0) return true;
        return false;
    }

    void Invoke(Args... args) {
        ++_depth;
        const size_t count = _listeners.size();
        for (size_t i = 0; i < count; ++i) {
            if (_listeners[i].id == 0) continue;
            Fn fn = _listeners[i].fn;  // a copy: the vector may grow while fn runs
            fn(args...);
        }
        if (--_depth == 0) Compact();
    }

private:
    struct Listener {
        ListenerId id;
        Fn fn;
    };
    void Compact() {
        std::erase_if(_listeners, [](const Listener& l) { return l.id == 0; });
    }
    std::vector<Listener> _listeners;
    ListenerId _nextId = 0;
    int _depth = 0;
};

}  // namespace engine
