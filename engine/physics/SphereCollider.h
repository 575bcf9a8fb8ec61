#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    /// Local units; the world radius uses the largest axis of the object's scale. Default 0.5.
    float radius() const { return _radius; }
    void SetRadius(float radius);

    ColliderShape Shape() const override;

private:
    friend void RegisterPhysicsComponents(ComponentRegistry& registry);
    float _radius = 0.5f;
};

}  // namespace engine
