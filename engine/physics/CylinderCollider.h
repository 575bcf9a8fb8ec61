#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A flat-ended cylinder along one local axis.
class CylinderCollider : public Collider {
public:
    /// Local units; default 0.5.
    float radius() const { return _radius; }
    void SetRadius(float radius);
    /// Local units; default 1.
    float height() const { return _height; }
    void SetHeight(float height);
    /// Local axis of the length: 0 = x, 1 = y (default), 2 = z; other values are read as y.
    int direction() const { return _direction; }
    void SetDirection(int axis);

    ColliderShape Shape() const override;

private:
    friend void RegisterPhysicsComponents(ComponentRegistry& registry);
    float _radius = 0.5f;
    float _height = 1.0f;
    int _direction = 1;
};

}  // namespace engine
