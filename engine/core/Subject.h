#pragma once
// Observable streams: Subject<T> delivers each published value synchronously to its
// subscribers in subscription order. A Subscription unsubscribes when disposed or destroyed.
// ObservableFloat is a float property that publishes its value on subscribe and on change.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// A handle that ends a subscription when disposed (or when it goes out of scope).
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : _dispose(std::move(dispose)) {}
    Subscription(Subscription&& o) noexcept : _dispose(std::exchange(o._dispose, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Dispose();
            _dispose = std::exchange(o._dispose, nullptr);
        }
        return *this;
    }
    ~Subscription() { Dispose(); }
    void Dispose() {
        if (auto d = std::exchange(_dispose, nullptr)) d();
    }
    bool IsActive() const { return static_cast<bool>(_dispose); }

private:
    std::function<void()> _dispose;
};

template <typename T>
class Subject {
public:
    using Fn = std::function<void(const T&)>;

    Subject() : _state(std::make_shared<State>()) {}

    /// The subscription outlives the subject safely (disposing it then does nothing).
    [[nodiscard]] Subscription Subscribe(Fn fn) {
        uint64_t id = ++_state->nextId;
        _state->subscribers.push_back({id, std::move(fn)});
        std::weak_ptr<State> weak = _state;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) s->Remove(id);
        });
    }

    void OnNext(const T& value) {
        auto state = _state;  // kept alive even if a subscriber destroys the subject
        ++state->depth;
        const size_t count = state->subscribers.size();
        for (size_t i = 0; i < count; ++i) {
            if (state->subscribers[i].id == 0) continue;
            Fn fn = state->subscribers[i].fn;
            fn(value);
        }
        if (--state->depth == 0) state->Compact();
    }

    size_t SubscriberCount() const {
        size_t n = 0;
        for (auto& s : _state->subscribers) n += s.id != 0;
        return n;
    }

private:
    struct Entry {
        uint64_t id;
        Fn fn;
    };
    struct State {
        std::vector<Entry> subscribers;
        uint64_t nextId = 0;
        int depth = 0;
        void Remove(uint64_t id) {
            for (auto& e : subscribers)
                if (e.id == id) e.id = 0;
            if (depth == 0) Compact();
        }
        void Compact() {
            std::erase_if(subscribers, [](const Entry& e) { return e.id == 0; });
        }
    };
    std::shared_ptr<State> _state;
};

/// A float that tells its subscribers its value when they subscribe and whenever it changes.
class ObservableFloat {
public:
    explicit ObservableFloat(float initial = 0.0f) : _value(initial) {}
    float Value() const { return _value; }
    /// Publishes only when the value differs from the current one.
    void SetValue(float v) {
        if (v == _value) return;
        _value = v;
        _changes.OnNext(v);
    }
    [[nodiscard]] Subscription Subscribe(std::function<void(const float&)> fn) {
        fn(_value);
        return _changes.Subscribe(std::move(fn));
    }

private:
    float _value;
    Subject<float> _changes;
};

}  // namespace engine
