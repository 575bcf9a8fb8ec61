#pragma once
// The components one per-frame hook (Update, FixedUpdate or LateUpdate) is called on: only the
// live ones (started, enabled, on an object active in the hierarchy), in creation order, so a
// frame costs what is active and not what is loaded. The World adds and removes components as
// they become live or stop, also while it walks the list, and the walk then goes on as it would
// over every component in creation order: one that joins after the current position is called in
// this pass, one that joins before it waits for the next pass, and one that leaves is not called
// again. Main thread only; one walk at a time.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class HookList {
public:
    /// Adds c at its place in creation order (Component creation numbers); no-op when present.
    void Insert(Component* c);
    /// Removes c; no-op when absent.
    void Remove(Component* c);
    bool Contains(const Component* c) const;
    size_t Size() const { return _items.size(); }

    /// Calls fn on each component in order. fn may Insert and Remove (see above).
    template <typename Fn>
    void ForEach(Fn&& fn) {
        _walking = true;
        for (_cursor = 0; _cursor < std::ptrdiff_t(_items.size()); ++_cursor) fn(_items[size_t(_cursor)]);
        _walking = false;
    }

    /// Drops every component for which gone(c) is true, as Remove would one by one.
    template <typename Pred>
    void RemoveIf(Pred&& gone) {
        size_t kept = 0;
        std::ptrdiff_t cursor = _cursor;
        for (size_t i = 0; i < _items.size(); ++i) {
            if (!gone(_items[i]))
                _items[kept++] = _items[i];
            else if (_walking && std::ptrdiff_t(i) <= _cursor)
                --cursor;
        }
        _items.resize(kept);
        _cursor = cursor;
    }

private:
    size_t LowerBound(const Component* c) const;

    std::vector<Component*> _items;
    // During a walk, the index of the component being called; moved with inserts and removals
    // before it (a removal of the current one leaves it one short, -1 at the front, so the next
    // step lands right).
    std::ptrdiff_t _cursor = 0;
    bool _walking = false;
};

}  // namespace engine
