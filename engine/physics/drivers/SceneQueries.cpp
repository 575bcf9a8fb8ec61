// Raycasts and overlap tests against the scene.

#include "engine/physics/Collider.h"
#include "engine/physics/drivers/BulletMath.h"
#include "engine/physics/drivers/Scene.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

namespace engine::bullet {
namespace {

// Gives an endless ray a finite end point: an infinite maxDistance becomes 100000.
constexpr float MAX_RAY_LENGTH = 1.0e5f;

// Shared filter of the three callbacks. It tests the object's group against the query mask and
// does not look at the object's own collision mask. An object without a tag or a broadphase proxy
// is refused, as it could not be traced to a collider or a layer.
bool Accepts(const btCollisionObject* object, uint32_t mask, QueryTriggers triggers) {
    if (!TagOf(object) || !object->getBroadphaseHandle()) return false;
    if ((uint32_t(object->getBroadphaseHandle()->m_collisionFilterGroup) & mask) == 0) return false;
    // An object without contact response counts as a trigger here, so it passes only when the
    // query asks for triggers.
    return triggers == QueryTriggers::Collide || object->hasContactResponse();
}

// Keeps the nearest hit. Accepts replaces Bullet's own group and mask test, and the child index is
// kept beside the fields of the base class, which do not hold it.
class ClosestRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    ClosestRay(const btVector3& from, const btVector3& to, uint32_t mask, QueryTriggers triggers)
        : ClosestRayResultCallback(from, to), _mask(mask), _triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), _mask, _triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound shape Bullet puts the child's index in m_triangleIndex. The info is only
        // valid during this call, so the number is copied; -1 means there was none. Bullet reports
        // only hits no farther than the best so far, so the last child stored belongs to the hit
        // the base class keeps.
        child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int child = -1;

private:
    uint32_t _mask;
    QueryTriggers _triggers;
};

class AllRays : public btCollisionWorld::AllHitsRayResultCallback {
public:
    AllRays(const btVector3& from, const btVector3& to, uint32_t mask, QueryTriggers triggers)
        : AllHitsRayResultCallback(from, to), _mask(mask), _triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), _mask, _triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // One push here for each push in the base class keeps children[i] on the same hit as
        // m_collisionObjects[i].
        children.push_back(result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1);
        return AllHitsRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    std::vector<int> children;

private:
    uint32_t _mask;
    QueryTriggers _triggers;
};

// Collects the record behind each touching contact point. A collider that touches at several
// points is found several times, and Overlap removes the repeats.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject* probe, uint32_t mask, QueryTriggers triggers)
        : _probe(probe), _mask(mask), _triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), _mask, _triggers);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // Bullet also reports points that are close but apart. A distance of 0.01 is a gap and is
        // dropped, while 0 or a negative depth counts as overlap.
        if (point.getDistance() > 0) return 0;
        // Bullet may pass the probe on either side, so the other object and its child index have
        // to be picked from the same side.
        const bool probeFirst = wrap0->getCollisionObject() == _probe;
        const btCollisionObjectWrapper* other = probeFirst ? wrap1 : wrap0;
        ColliderRecord* record =
            ResolveCollider(TagOf(other->getCollisionObject()), probeFirst ? index1 : index0);
        if (record && record->collider) found.push_back(record);
        return 0;
    }
    std::vector<ColliderRecord*> found;

private:
    const btCollisionObject* _probe;
    uint32_t _mask;
    QueryTriggers _triggers;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Queries

bool Scene::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t mask,
                    QueryTriggers triggers, RaycastHit& hit) {
    // The hit is written only when the result is true; on each failing path the caller's value
    // stays as it was.
    const float length = glm::length(direction);
    const float distance = std::min(maxDistance, MAX_RAY_LENGTH);
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values, before the division by length.
    if (!(length > 0.0f) || !(distance > 0.0f)) return false;
    // Moves made through transforms since the last sync must reach Bullet first, or the ray would
    // test old poses.
    SyncTransforms();
    const glm::vec3 dir = direction / length;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * distance);
    ClosestRay ray(from, to, mask, triggers);
    ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // closer to the surface
    _world->rayTest(from, to, ray);
    if (!ray.hasHit()) return false;
    ColliderRecord* record = ResolveCollider(TagOf(ray.m_collisionObject), ray.child);
    if (!record || !record->collider) return false;
    hit.collider = record->collider;
    hit.rigidbody = record->body ? record->body->rigidbody : nullptr;
    hit.point = ToGlm(ray.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(ray.m_hitNormalWorld));
    // The fraction runs along the capped ray: 0.25 of a ray of 40 is a distance of 10.
    hit.distance = distance * ray.m_closestHitFraction;
    return true;
}

std::vector<RaycastHit> Scene::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                          float maxDistance, uint32_t mask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    const float length = glm::length(direction);
    const float distance = std::min(maxDistance, MAX_RAY_LENGTH);
    if (!(length > 0.0f) || !(distance > 0.0f)) return hits;
    SyncTransforms();
    const glm::vec3 dir = direction / length;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * distance);
    AllRays rays(from, to, mask, triggers);
    rays.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    _world->rayTest(from, to, rays);
    for (int i = 0; i < rays.m_collisionObjects.size(); ++i) {
        // The object alone is not enough when several colliders share one compound body; the child
        // index picks the collider.
        ColliderRecord* record = ResolveCollider(TagOf(rays.m_collisionObjects[i]), rays.children[size_t(i)]);
        if (!record || !record->collider) continue;
        RaycastHit hit;
        hit.collider = record->collider;
        hit.rigidbody = record->body ? record->body->rigidbody : nullptr;
        hit.point = ToGlm(rays.m_hitPointWorld[i]);
        hit.normal = glm::normalize(ToGlm(rays.m_hitNormalWorld[i]));
        hit.distance = distance * rays.m_hitFractions[i];
        hits.push_back(hit);
    }
    // Bullet reports hits in the order it walks its tree, so they are put nearest first. Equal
    // distances keep the order of the report.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> Scene::Overlap(btCollisionShape& shape, const btTransform& pose, uint32_t mask,
                                      QueryTriggers triggers) {
    SyncTransforms();
    // The probe is never added to the world, so it cannot find itself and needs no removal. It
    // borrows the caller's shape for the length of this call.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCallback overlap(&probe, mask, triggers);
    _world->contactTest(&probe, overlap);
    // Sorting by sequence makes the result independent of Bullet's order and of memory addresses.
    // It also puts repeats side by side, which unique needs: sequences 7, 3, 7 become 3, 7, 7 and
    // then 3, 7.
    std::sort(overlap.found.begin(), overlap.found.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->sequence < b->sequence; });
    overlap.found.erase(std::unique(overlap.found.begin(), overlap.found.end()), overlap.found.end());
    std::vector<Collider*> colliders;
    colliders.reserve(overlap.found.size());
    for (ColliderRecord* r : overlap.found) colliders.push_back(r->collider);
    return colliders;
}

}  // namespace engine::bullet
