#pragma once
// Finds which pairs of colliders touch after a step (from Bullet's contact manifolds) and what
// changed since the step before: pairs that began, ended, or go on touching.

#include "engine/physics/ContactPoint.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include <cstdint>
#include <vector>

namespace engine::bullet {

struct ColliderRecord;

enum class ContactEventKind { Exit, Enter, Stay };

/// One change of a pair, a = the collider created first. The points (normals from b towards a)
/// are points[pointBegin, pointBegin + pointCount), deepest first.
struct ContactEvent {
    ContactEventKind kind = ContactEventKind::Enter;
    bool trigger = false;
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    uint32_t pointBegin = 0;
    uint32_t pointCount = 0;
};

class ContactTracker {
public:
    /// Reads the pairs touching now. Solids touch while a point is closer than contactOffset or
    /// the solver pushed on it; a trigger pair while its shapes overlap. Pairs with no awake side
    /// are not read: Bullet leaves them as they were, and so does the tracker.
    void Collect(btCollisionDispatcher& dispatcher, float contactOffset);
    /// Compares with the previous Diff and appends the events (every Exit, then every Enter,
    /// then every Stay of a pair with an awake side; each group in the pairs' order) to events,
    /// their points to points. The pairs touching now become the previous ones. Whatever takes a
    /// sleeping pair apart (a collider removed, moved or re-layered) wakes a side first or makes
    /// the tracker forget the collider.
    void Diff(std::vector<ContactEvent>& events, std::vector<ContactPoint>& points);
    /// Drops every pair of a collider that leaves the simulation, without an event.
    void Forget(const ColliderRecord* collider);
    /// No pair is known any more.
    void Clear();
    size_t TouchingCount() const { return _previous.size(); }

private:
    // Points are read from the manifold only for the pairs that raise an event.
    struct Candidate {
        uint64_t sequenceA, sequenceB;
        ColliderRecord* a;
        ColliderRecord* b;
        bool trigger;
        bool swapped;  // a is the manifold's second body
        const btPersistentManifold* manifold;
        uint32_t order;
    };
    struct Pair {
        uint64_t sequenceA, sequenceB;
        ColliderRecord* a;
        ColliderRecord* b;
        bool trigger;
    };

    void CopyPoints(size_t first, size_t last, std::vector<ContactPoint>& points, ContactEvent& event) const;

    std::vector<Candidate> _current;
    float _contactOffset = 0.01f;
    std::vector<Pair> _previous;
    std::vector<Pair> _next;
    std::vector<ContactEvent> _enters;
    std::vector<ContactEvent> _stays;
};

}  // namespace engine::bullet
