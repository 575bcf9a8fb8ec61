/*
 * Keeps components sorted by creation number, so each lookup is a binary search, and shifts the
 * walk's cursor when the list changes under it.
 */
#include "engine/core/HookList.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace engine {

size_t HookList::LowerBound(const Component* c) const {
    const auto at = std::lower_bound(_items.begin(), _items.end(), c->_creation,
                                     [](const Component* x, uint64_t n) { return x->_creation < n; });
    return size_t(at - _items.begin());
}

void HookList::Insert(Component* c) {
    const size_t at = LowerBound(c);
    if (at < _items.size() && _items[at] == c) return;
    _items.insert(_items.begin() + ptrdiff_t(at), c);
    // Inserting at or before the current component pushes it one place on; with the cursor at 2,
    // an insert at 1 moves it to 3, so nothing is called twice.
    if (_walking && std::ptrdiff_t(at) <= _cursor) ++_cursor;
}

void HookList::Remove(Component* c) {
    const size_t at = LowerBound(c);
    if (at >= _items.size() || _items[at] != c) return;
    _items.erase(_items.begin() + ptrdiff_t(at));
    if (_walking && std::ptrdiff_t(at) <= _cursor) --_cursor;
}

bool HookList::Contains(const Component* c) const {
    const size_t at = LowerBound(c);
    return at < _items.size() && _items[at] == c;
}

}  // namespace engine
