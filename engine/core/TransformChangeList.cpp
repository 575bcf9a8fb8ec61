/*
 * Keeps its two containers in step with two fields in Transform: _watched with _changeList,
 * _changed with _changeQueued. Transform::MarkDirtyDown fills the queue, and the owner drains it
 * with Take or TakeInto.
 */
#include "engine/core/TransformChangeList.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <utility>

namespace engine {

TransformChangeList::~TransformChangeList() {
    for (const Transform* t : _watched) {
        auto* watched = const_cast<Transform*>(t);
        watched->_changeList = nullptr;
        watched->_changeQueued = false;
    }
}

void TransformChangeList::Watch(Transform& t) {
    if (t._changeList == this) return;
    if (t._changeList) t._changeList->Forget(t);
    t._changeList = this;
    _watched.insert(&t);
}

bool TransformChangeList::IsWatching(const Transform& t) const {
    return t._changeList == this;
}

std::vector<Transform*> TransformChangeList::Take() {
    // Without clearing the flags, MarkDirtyDown would take these transforms as still queued and
    // never report them again.
    for (Transform* t : _changed) t->_changeQueued = false;
    return std::exchange(_changed, {});
}

void TransformChangeList::TakeInto(std::vector<Transform*>& out) {
    for (Transform* t : _changed) t->_changeQueued = false;
    out.clear();
    out.swap(_changed);
}

void TransformChangeList::Queue(Transform& t) {
    t._changeQueued = true;
    _changed.push_back(&t);
}

void TransformChangeList::Forget(Transform& t) {
    _watched.erase(&t);
    // The queue is searched only when the flag says t is in it, so forgetting an unmoved transform
    // skips the linear scan.
    if (t._changeQueued) std::erase(_changed, &t);
    t._changeList = nullptr;
    t._changeQueued = false;
}

}  // namespace engine
