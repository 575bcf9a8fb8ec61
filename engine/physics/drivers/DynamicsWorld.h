#pragma once
// Bullet's discrete dynamics world with two additions the game needs:
//   - each body's angular speed is capped after the solver, before poses are integrated
//     (bodies whose rotation is driven this step are left alone);
//   - continuous bodies sweep their real shapes over the step's motion against static and
//     kinematic colliders and get the whole contact patch at the time of impact as predictive
//     contacts, so a flat landing stops flat instead of on one corner; a body the solver
//     held back by one of those contacts (against an inelastic surface) ends the step resting
//     just inside the surface, without the speed it still had towards it, so the impact is over
//     in the step that caught it.

#include <btBulletDynamicsCommon.h>

namespace engine::bullet {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    /// The bodies whose shapes are swept; the scene keeps the list (in its body order).
    btAlignedObjectArray<btRigidBody*>& ContinuousBodies() { return _continuous; }

protected:
    void integrateTransforms(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;

private:
    void AddSweptContacts(btRigidBody& body, btScalar timeStep);
    void AddSweptChild(btRigidBody& body, const btConvexShape& shape, const btTransform& local,
                       int childIndex, const btTransform& predicted, btScalar timeStep);
    void StopSweptApproach();
    /// What btCollisionWorld::convexSweepTest finds, with the same hit for the same inputs: the
    /// candidates come from one box around the whole motion instead of a ray through the tree,
    /// visited in the ray's order (both walk a node's children the same way), so the first of
    /// equally near hits is the same one.
    void SweepShape(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                    btCollisionWorld::ConvexResultCallback& result);

    btAlignedObjectArray<btRigidBody*> _continuous;
    btAlignedObjectArray<const btDbvtNode*> _sweepStack;
    // This step's predictive manifolds from the swept shapes (body first), owned by the base.
    btAlignedObjectArray<btPersistentManifold*> _swept;
};

/// Which pairs of objects the broadphase keeps: the layers' bits and masks must match both ways,
/// no pair within one body, none between two static colliders, and no solid pair unless one
/// side is a dynamic body (kinematic and static solids neither touch nor report each other).
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace engine::bullet
