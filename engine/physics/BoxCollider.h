#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    /// Full size along the local axes, in the object's local units (the world size is this
    /// times the object's scale). Default (1, 1, 1). Negative components are read as positive.
    const glm::vec3& size() const { return _size; }
    void SetSize(const glm::vec3& size);

    ColliderShape Shape() const override;

private:
    friend void RegisterPhysicsComponents(ComponentRegistry& registry);
    glm::vec3 _size{1.0f};
};

}  // namespace engine
