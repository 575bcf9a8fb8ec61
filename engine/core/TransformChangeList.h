#pragma once
// Which watched transforms changed their world pose: a transform given to Watch is queued once
// when its pose changes (its own values, or a parent's), until the owner takes the queue. A
// system that mirrors poses (the physics) visits what moved instead of polling every transform.
//
// A transform watches for one list at a time; one that is destroyed leaves its list by itself,
// and a list that goes stops watching. Main thread only.

#include <unordered_set>
#include <vector>

namespace engine {

class Transform;

class TransformChangeList {
public:
    TransformChangeList() = default;
    ~TransformChangeList();
    TransformChangeList(const TransformChangeList&) = delete;
    TransformChangeList& operator=(const TransformChangeList&) = delete;

    /// From now on, changes of t are queued here (a transform another list watches moves here).
    void Watch(Transform& t);
    bool IsWatching(const Transform& t) const;
    /// The watched transforms changed since the last Take, each once, in the order they first
    /// changed; the queue is empty afterwards.
    std::vector<Transform*> Take();
    /// As Take, into out (its old contents are dropped); the two buffers trade places, so a
    /// caller that takes every step allocates nothing.
    void TakeInto(std::vector<Transform*>& out);
    bool Empty() const { return _changed.empty(); }

private:
    friend class Transform;
    void Queue(Transform& t);
    void Forget(Transform& t);

    std::vector<Transform*> _changed;
    std::unordered_set<const Transform*> _watched;
};

}  // namespace engine
