/*
 * Keeps each tracked transform's last two step poses and a list of the ones that moved. The
 * simulation calls BeginStep, then Record per body; the drawing side asks Between. The flag in an
 * entry and its place in the sorted list change together. Histories form a stack through
 * _previous.
 */
#include "engine/core/SteppedPoses.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

namespace {
SteppedPoses* g_live = nullptr;
}

SteppedPoses::SteppedPoses() : _previous(g_live) {
    g_live = this;
}

SteppedPoses::~SteppedPoses() {
    if (g_live == this) g_live = _previous;
}

const SteppedPoses* SteppedPoses::Live() {
    return g_live;
}

void SteppedPoses::Unmark(const Transform& t) {
    auto it = std::lower_bound(_moved.begin(), _moved.end(), &t);
    if (it != _moved.end() && *it == &t) _moved.erase(it);
}

void SteppedPoses::Reset(const Transform& t, const glm::vec3& position, const glm::quat& rotation) {
    Entry& e = _entries[&t];
    e.before = e.after = {position, rotation};
    e.version = t.Version();
    if (e.moved) {
        e.moved = false;
        Unmark(t);
    }
}

// Unmark comes before the erase: BeginStep looks up each listed address with operator[] and would
// otherwise create an entry again for a forgotten transform.
void SteppedPoses::Forget(const Transform& t) {
    auto it = _entries.find(&t);
    if (it == _entries.end()) return;
    if (it->second.moved) Unmark(t);
    _entries.erase(it);
}

void SteppedPoses::BeginStep() {
    for (const Transform* t : _moved) _entries[t].moved = false;
    _moved.clear();
}

void SteppedPoses::Record(const Transform& t, const glm::vec3& position, const glm::quat& rotation) {
    const Pose now{position, rotation};
    auto [it, fresh] = _entries.try_emplace(&t);
    Entry& e = it->second;
    // Rule 3 keeps `after` at the pose the body had when this step began.
    e.before = fresh ? now : e.after;
    e.after = now;
    e.version = t.Version();
    // Recorded at x = 1 and next at x = 3, a body gets before 1, after 3 and is listed; an
    // unchanged pose leaves it out.
    if (!e.moved && !(e.before == e.after)) {
        e.moved = true;
        _moved.insert(std::lower_bound(_moved.begin(), _moved.end(), &t), &t);
    }
}

bool SteppedPoses::Between(const Transform& t, Pose& before, Pose& after) const {
    auto it = _entries.find(&t);
    if (it == _entries.end() || !it->second.moved || it->second.version != t.Version()) return false;
    before = it->second.before;
    after = it->second.after;
    return true;
}

}  // namespace engine
