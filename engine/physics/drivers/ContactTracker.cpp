/*
 * Turns Bullet's contact manifolds into Exit, Enter and Stay events by merging two lists sorted by
 * the colliders' sequence numbers. Collect fills _current with the touching pairs, then Diff walks
 * it beside _previous and leaves the result as the next _previous. Diff reads points through the
 * manifold pointers Collect stored, so it has to run while those manifolds are still alive and
 * unchanged.
 */
#include "engine/physics/drivers/ContactTracker.h"

#include "engine/physics/drivers/BulletMath.h"
#include "engine/physics/drivers/Records.h"

#include <algorithm>

namespace engine::bullet {
namespace {

// With a contactOffset of 0.01, a point at distance 0.005 counts for a solid pair but not for a
// trigger, which needs real overlap. An applied impulse makes a solid point count at any distance.
bool Counts(const btManifoldPoint& point, bool trigger, float contactOffset) {
    const float distance = point.getDistance();
    return trigger ? distance < 0.0f : (distance < contactOffset || point.getAppliedImpulse() > 0.0f);
}

// A static collider has no body, so it is never awake and cannot keep a pair reporting by itself.
bool Awake(const ColliderRecord* c) {
    return c->body && c->body->body && c->body->body->isActive();
}

template <typename A, typename B>
bool Less(const A& x, const B& y) {
    return x.sequenceA < y.sequenceA || (x.sequenceA == y.sequenceA && x.sequenceB < y.sequenceB);
}
template <typename A, typename B>
bool Same(const A& x, const B& y) {
    return x.sequenceA == y.sequenceA && x.sequenceB == y.sequenceB;
}

}  // namespace

void ContactTracker::Collect(btCollisionDispatcher& dispatcher, float contactOffset) {
    _current.clear();
    _contactOffset = contactOffset;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0 || (!m->getBody0()->isActive() && !m->getBody1()->isActive())) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        // The first point's child indices choose the colliders for the whole manifold.
        ColliderRecord* c0 = ResolveCollider(TagOf(m->getBody0()), first.m_index0);
        ColliderRecord* c1 = ResolveCollider(TagOf(m->getBody1()), first.m_index1);
        if (!c0 || !c1 || c0 == c1 || c0->dead || c1->dead) continue;
        const bool trigger = c0->trigger || c1->trigger;
        bool touching = false;
        for (int p = 0; p < count && !touching; ++p)
            touching = Counts(m->getContactPoint(p), trigger, contactOffset);
        if (!touching) continue;
        // Ordering by sequence gives a pair the same key whichever body Bullet put first:
        // sequences 7 and 3 become (3, 7) with swapped set.
        const bool swapped = c1->sequence < c0->sequence;
        ColliderRecord* a = swapped ? c1 : c0;
        ColliderRecord* b = swapped ? c0 : c1;
        _current.push_back({a->sequence, b->sequence, a, b, trigger, swapped, m, uint32_t(_current.size())});
    }
    // One pair can own several manifolds, and std::sort is not stable, so order settles ties and
    // keeps them in dispatcher order.
    std::sort(_current.begin(), _current.end(), [](const Candidate& x, const Candidate& y) {
        return Less(x, y) || (Same(x, y) && x.order < y.order);
    });
}

void ContactTracker::CopyPoints(size_t first, size_t last, std::vector<ContactPoint>& points,
                                ContactEvent& event) const {
    event.pointBegin = uint32_t(points.size());
    for (size_t i = first; i < last; ++i) {
        const Candidate& c = _current[i];
        for (int p = 0; p < c.manifold->getNumContacts(); ++p) {
            const btManifoldPoint& pt = c.manifold->getContactPoint(p);
            if (!Counts(pt, c.trigger, _contactOffset)) continue;
            // Bullet's normal points from the manifold's second body towards its first.
            glm::vec3 normal = ToGlm(pt.m_normalWorldOnB);
            if (c.swapped) normal = -normal;
            points.push_back(
                {ToGlm((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f), normal, pt.getDistance()});
        }
    }
    event.pointCount = uint32_t(points.size()) - event.pointBegin;
    // Deepest first, equal depths in manifold order. A pair has a handful of points: an insertion
    // sort keeps that order without the buffer a stable sort allocates on every call.
    for (size_t i = event.pointBegin + 1; i < points.size(); ++i) {
        const ContactPoint point = points[i];
        size_t j = i;
        for (; j > event.pointBegin && point.separation < points[j - 1].separation; --j)
            points[j] = points[j - 1];
        points[j] = point;
    }
}

// A merge over sorted keys: previous (1,2), (1,3) against current (1,3), (2,4) gives Exit (1,2),
// Stay (1,3) and Enter (2,4), if the known pairs are awake.
void ContactTracker::Diff(std::vector<ContactEvent>& events, std::vector<ContactPoint>& points) {
    _next.clear();
    _enters.clear();
    _stays.clear();
    size_t i = 0;
    size_t j = 0;
    while (i < _previous.size() || j < _current.size()) {
        if (j == _current.size() || (i < _previous.size() && Less(_previous[i], _current[j]))) {
            const Pair& gone = _previous[i++];
            if (Awake(gone.a) || Awake(gone.b)) {
                // Exits go straight to events while the other kinds wait in buffers, which puts
                // every Exit first.
                events.push_back({ContactEventKind::Exit, gone.trigger, gone.a, gone.b, 0, 0});
            } else {
                _next.push_back(gone);  // asleep: not read this step, still touching
            }
            continue;
        }
        // Candidates j to end share one key, so all manifolds of a pair feed a single event.
        size_t end = j + 1;
        while (end < _current.size() && Same(_current[end], _current[j])) ++end;
        const Candidate& now = _current[j];
        const bool known = i < _previous.size() && Same(_previous[i], now);
        if (known) ++i;
        // A new pair is reported even if neither side is awake; a known one is then only carried
        // over.
        if (!known || Awake(now.a) || Awake(now.b)) {
            ContactEvent event{
                known ? ContactEventKind::Stay : ContactEventKind::Enter, now.trigger, now.a, now.b, 0, 0};
            CopyPoints(j, end, points, event);
            (known ? _stays : _enters).push_back(event);
        }
        // Pairs arrive here in key order, so _next is already sorted for the following merge.
        _next.push_back({now.sequenceA, now.sequenceB, now.a, now.b, now.trigger});
        j = end;
    }
    events.insert(events.end(), _enters.begin(), _enters.end());
    events.insert(events.end(), _stays.begin(), _stays.end());
    _previous.swap(_next);
}

void ContactTracker::Forget(const ColliderRecord* collider) {
    // erase_if keeps the remaining pairs in order, which Diff relies on.
    std::erase_if(_previous, [collider](const Pair& p) { return p.a == collider || p.b == collider; });
}

void ContactTracker::Clear() {
    _previous.clear();
    _current.clear();
}

}  // namespace engine::bullet
