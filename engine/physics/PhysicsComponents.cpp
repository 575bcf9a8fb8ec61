/*
 * Ties the names used in templates to the enums and data members of the physics components. The
 * enum names go in first, then Rigidbody's fields, then the five collider types. A local lambda
 * puts the four shared Collider fields on a collider's builder and hands the builder back, so that
 * the type's own fields can be chained after them.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// Rigidbody and CylinderCollider name this exact signature as a friend, which is what lets it take
// the address of private members such as _mass; if the signature changes, those friend
// declarations must change with it.
void RegisterPhysicsComponents(ComponentRegistry& registry) {
    using RC = RigidbodyConstraints;
    // The combined values have names of their own beside the single flags: FreezePosition is 2 + 4
    // + 8 = 14, FreezeRotation is 16 + 32 + 64 = 112 and FreezeAll is 126.
    RegisterEnum<RigidbodyConstraints>({
        {"None", int64_t(RC::None)},
        {"FreezePositionX", int64_t(RC::FreezePositionX)},
        {"FreezePositionY", int64_t(RC::FreezePositionY)},
        {"FreezePositionZ", int64_t(RC::FreezePositionZ)},
        {"FreezeRotationX", int64_t(RC::FreezeRotationX)},
        {"FreezeRotationY", int64_t(RC::FreezeRotationY)},
        {"FreezeRotationZ", int64_t(RC::FreezeRotationZ)},
        {"FreezePosition", int64_t(RC::FreezePosition)},
        {"FreezeRotation", int64_t(RC::FreezeRotation)},
        {"FreezeAll", int64_t(RC::FreezeAll)},
    });
    RegisterEnum<CollisionDetectionMode>({
        {"Discrete", int64_t(CollisionDetectionMode::Discrete)},
        {"Continuous", int64_t(CollisionDetectionMode::Continuous)},
    });

    registry.Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::_mass)
        .Field("drag", &Rigidbody::_drag)
        .Field("angularDrag", &Rigidbody::_angularDrag)
        .Field("useGravity", &Rigidbody::_useGravity)
        .Field("isKinematic", &Rigidbody::_isKinematic)
        .Field("constraints", &Rigidbody::_constraints)
        .Field("collisionDetection", &Rigidbody::_collisionDetection)
        .Field("maxAngularVelocity", &Rigidbody::_maxAngularVelocity);

    // The fields every collider shares, on a builder of one collider type.
    auto common = []<typename T>(ComponentTypeBuilder<T> builder) {
        // &Collider::_isTrigger has the type bool Collider::*, whatever T is; the cast turns it
        // into a member pointer of T, the class this builder describes.
        builder.Field("isTrigger", static_cast<bool T::*>(&Collider::_isTrigger))
            .Field("center", static_cast<glm::vec3 T::*>(&Collider::_center))
            .Field("friction", static_cast<float T::*>(&Collider::_friction))
            .Field("bounciness", static_cast<float T::*>(&Collider::_bounciness));
        return builder;
    };
    common(registry.Register<BoxCollider>("BoxCollider")).Field("size", &BoxCollider::_size);
    common(registry.Register<SphereCollider>("SphereCollider")).Field("radius", &SphereCollider::_radius);
    common(registry.Register<CapsuleCollider>("CapsuleCollider"))
        .Field("radius", &CapsuleCollider::_radius)
        .Field("height", &CapsuleCollider::_height)
        .Field("direction", &CapsuleCollider::_direction);
    common(registry.Register<CylinderCollider>("CylinderCollider"))
        .Field("radius", &CylinderCollider::_radius)
        .Field("height", &CylinderCollider::_height)
        .Field("direction", &CylinderCollider::_direction);
    common(registry.Register<ConvexHullCollider>("ConvexHullCollider"))
        .Field("points", &ConvexHullCollider::_points);
}

}  // namespace engine
