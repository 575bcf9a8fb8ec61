#include "engine/physics/drivers/DynamicsWorld.h"

#include "engine/physics/drivers/Records.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>

namespace engine::bullet {
namespace {

// The contact algorithms only report a box's face patch once it overlaps a little, so the pose
// at the time of impact is pushed this far into the surface before they run.
constexpr btScalar IMPACT_PUSH = 0.005f;
// The shape is swept whenever it moves this far in a step (much less than Bullet's own CCD
// threshold): a body that reached a surface at speed still closes in on it the step after, and
// a box meeting a box gets no contact from Bullet until they overlap.
constexpr btScalar SWEEP_MIN_MOTION = 0.004f;
// Points of the patch already this close at the step's start still count, as touching ones.
constexpr btScalar TOUCH_TOLERANCE = 0.01f;
// How far a body stopped by its predictive contact is left inside the surface.
constexpr btScalar SETTLE_DEPTH = 0.001f;

/// The nearest static or kinematic solid along the motion of one of the body's shapes.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btCollisionObject* me, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), _me(me) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == _me || !other->hasContactResponse() || !other->isStaticOrKinematicObject()) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        // A surface the shape moves away from (or slides along) is no impact.
        if (normal.dot(m_convexToWorld - m_convexFromWorld) >= 0) return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const btCollisionObject* _me;
};

}  // namespace

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        ObjectTag* tag = TagOf(body);
        if (!tag || !tag->body || tag->body->drivenThisStep) continue;
        const btScalar cap = tag->body->maxAngularSpeed;
        const btVector3 w = body->getAngularVelocity();
        const btScalar speed2 = w.length2();
        if (speed2 > cap * cap) body->setAngularVelocity(w * (cap / btSqrt(speed2)));
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    StopSweptApproach();
}

void DynamicsWorld::StopSweptApproach() {
    // A predictive contact lets the body close exactly the gap within the step, so it arrives on
    // the surface still moving into it; left alone, the next step's ordinary contact takes that
    // impact on whichever corner is lowest and tips the body. Inelastic pairs stop it here.
    for (int m = 0; m < _swept.size(); ++m) {
        const btPersistentManifold* manifold = _swept[m];
        btRigidBody* body = btRigidBody::upcast(const_cast<btCollisionObject*>(manifold->getBody0()));
        if (!body || body->isStaticOrKinematicObject()) continue;
        const btCollisionObject* surface = manifold->getBody1();
        if (gCalculateCombinedRestitutionCallback(body, surface) > 0) continue;
        const btRigidBody* moving = btRigidBody::upcast(surface);
        bool settled = false;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getAppliedImpulse() <= 0) continue;
            const btVector3& normal = point.m_normalWorldOnB;
            btVector3 surfaceVelocity(0, 0, 0);
            if (moving)
                surfaceVelocity = moving->getVelocityInLocalPoint(point.m_positionWorldOnB -
                                                                  moving->getCenterOfMassPosition());
            const btScalar approach = (body->getLinearVelocity() - surfaceVelocity).dot(normal);
            if (approach >= 0) continue;
            body->setLinearVelocity(body->getLinearVelocity() - normal * approach * body->getLinearFactor());
            if (!settled) {
                // Settled just into the surface: box pairs only report overlapping points, and
                // the resting contact must be there from the next step on.
                btTransform pose = body->getWorldTransform();
                pose.setOrigin(pose.getOrigin() - normal * SETTLE_DEPTH * body->getLinearFactor());
                body->setWorldTransform(pose);
                body->setInterpolationWorldTransform(pose);
                settled = true;
            }
        }
    }
    _swept.clear();
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
    _swept.clear();
    if (!getDispatchInfo().m_useContinuous) return;
    for (int i = 0; i < _continuous.size(); ++i) {
        btRigidBody* body = _continuous[i];
        if (body->isActive() && !body->isStaticOrKinematicObject()) AddSweptContacts(*body, timeStep);
    }
}

void DynamicsWorld::AddSweptContacts(btRigidBody& body, btScalar timeStep) {
    // The base world predicted this step's end pose before the predictive contacts, and nothing
    // moved the body since.
    const btTransform& predicted = body.getInterpolationWorldTransform();
    const btScalar motion2 = (predicted.getOrigin() - body.getWorldTransform().getOrigin()).length2();
    if (body.getCcdSquareMotionThreshold() <= 0 || motion2 <= SWEEP_MIN_MOTION * SWEEP_MIN_MOTION) return;

    const btCollisionShape* shape = body.getCollisionShape();
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int c = 0; c < compound->getNumChildShapes(); ++c) {
            const btCollisionShape* child = compound->getChildShape(c);
            if (child->isConvex())
                AddSweptChild(body, *static_cast<const btConvexShape*>(child), compound->getChildTransform(c),
                              c, predicted, timeStep);
        }
    } else if (shape->isConvex()) {
        AddSweptChild(body, *static_cast<const btConvexShape*>(shape), btTransform::getIdentity(), 0,
                      predicted, timeStep);
    }
}

void DynamicsWorld::AddSweptChild(btRigidBody& body, const btConvexShape& shape, const btTransform& local,
                                  int childIndex, const btTransform& predicted, btScalar timeStep) {
    const btTransform from = body.getWorldTransform() * local;
    const btTransform to = predicted * local;
    SweepCallback sweep(&body, from.getOrigin(), to.getOrigin());
    sweep.m_collisionFilterGroup = body.getBroadphaseProxy()->m_collisionFilterGroup;
    sweep.m_collisionFilterMask = body.getBroadphaseProxy()->m_collisionFilterMask;
    SweepShape(shape, from, to, sweep);
    if (!sweep.hasHit() || sweep.m_closestHitFraction >= 1.0f) return;
    const btCollisionObject* hit = sweep.m_hitCollisionObject;
    if (!hit->getCollisionShape()->isConvex()) return;

    // The body's pose at the time of impact, a little into the surface.
    btTransform impactBody;
    btTransformUtil::integrateTransform(body.getWorldTransform(), body.getLinearVelocity(),
                                        body.getAngularVelocity(), timeStep * sweep.m_closestHitFraction,
                                        impactBody);
    btTransform impact = impactBody * local;
    impact.setOrigin(impact.getOrigin() - sweep.m_hitNormalWorld.normalized() * IMPACT_PUSH);

    // A stand-in for the body at the impact pose: the contact algorithms measure their points
    // against their objects' own transforms.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(impact);
    btCollisionObjectWrapper shapeWrap(nullptr, &shape, &probe, impact, -1, childIndex);
    btCollisionObjectWrapper hitWrap(nullptr, hit->getCollisionShape(), hit, hit->getWorldTransform(), -1,
                                     -1);
    btCollisionAlgorithm* algorithm =
        m_dispatcher1->findAlgorithm(&shapeWrap, &hitWrap, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!algorithm) return;
    btManifoldResult result(&shapeWrap, &hitWrap);
    algorithm->processCollision(&shapeWrap, &hitWrap, getDispatchInfo(), &result);
    const btPersistentManifold* patch = result.getPersistentManifold();
    if (patch && patch->getNumContacts() > 0) {
        btPersistentManifold* manifold = m_dispatcher1->getNewManifold(&body, hit);
        m_predictiveManifolds.push_back(manifold);
        _swept.push_back(manifold);
        const btTransform bodyInverse = body.getWorldTransform().inverse();
        const btTransform hitInverse = hit->getWorldTransform().inverse();
        const bool probeIsA = patch->getBody0() == &probe;
        for (int p = 0; p < patch->getNumContacts(); ++p) {
            const btManifoldPoint& src = patch->getContactPoint(p);
            // The normal points from the surface towards the body.
            const btVector3 normal = probeIsA ? src.m_normalWorldOnB : -src.m_normalWorldOnB;
            const btVector3 onShape = probeIsA ? src.m_localPointA : src.m_localPointB;
            const btVector3 onSurface = probeIsA ? src.m_positionWorldOnB : src.m_positionWorldOnA;
            const btVector3 onBodyNow = from * onShape;
            const btScalar gap = (onBodyNow - onSurface).dot(normal);
            if (gap < -TOUCH_TOLERANCE) continue;  // overlapping already: the ordinary contact handles it
            const btScalar distance = std::max(gap, btScalar(0));
            btManifoldPoint point(bodyInverse * onBodyNow, hitInverse * onSurface, normal, distance);
            point.m_positionWorldOnA = onBodyNow;
            point.m_positionWorldOnB = onSurface;
            point.m_combinedFriction = gCalculateCombinedFrictionCallback(&body, hit);
            point.m_combinedRestitution = 0;
            point.m_index0 = childIndex;
            manifold->addManifoldPoint(point, true);
        }
    }
    algorithm->~btCollisionAlgorithm();
    m_dispatcher1->freeCollisionAlgorithm(algorithm);
}

void DynamicsWorld::SweepShape(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                               btCollisionWorld::ConvexResultCallback& result) {
    // The shape's box over its turn, as convexSweepTest computes it, moved along the motion.
    btVector3 linear, angular, castMin, castMax;
    btTransformUtil::calculateVelocity(from, to, 1.0f, linear, angular);
    btTransform turn = btTransform::getIdentity();
    turn.setRotation(from.getRotation());
    shape.calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1.0f, castMin, castMax);
    btVector3 lo = from.getOrigin(), hi = from.getOrigin();
    lo.setMin(to.getOrigin());
    hi.setMax(to.getOrigin());
    const btDbvtVolume box = btDbvtVolume::FromMM(lo + castMin, hi + castMax);

    auto* broadphase = static_cast<btDbvtBroadphase*>(getBroadphase());
    for (const btDbvt& tree : broadphase->m_sets) {
        if (!tree.m_root) continue;
        _sweepStack.resize(0);
        _sweepStack.push_back(tree.m_root);
        while (_sweepStack.size() > 0) {
            const btDbvtNode* node = _sweepStack[_sweepStack.size() - 1];
            _sweepStack.pop_back();
            if (!Intersect(node->volume, box)) continue;
            if (node->isinternal()) {
                _sweepStack.push_back(node->childs[0]);
                _sweepStack.push_back(node->childs[1]);
                continue;
            }
            if (result.m_closestHitFraction == btScalar(0)) continue;
            auto* proxy = static_cast<btBroadphaseProxy*>(node->data);
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (result.needsCollision(object->getBroadphaseHandle()))
                objectQuerySingle(&shape, from, to, object, object->getCollisionShape(),
                                  object->getWorldTransform(), result, 0);
        }
    }
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
        !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask))
        return false;
    auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const ObjectTag* tag0 = TagOf(object0);
    const ObjectTag* tag1 = TagOf(object1);
    if (!tag0 || !tag1) return true;
    if (!tag0->body && !tag1->body) return false;
    if (tag0->body == tag1->body) return false;
    const bool trigger = !object0->hasContactResponse() || !object1->hasContactResponse();
    if (!trigger && object0->isStaticOrKinematicObject() && object1->isStaticOrKinematicObject())
        return false;
    return true;
}

}  // namespace engine::bullet
