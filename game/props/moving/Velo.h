#pragma once
// The exercise bike: the first thing to enter its trigger sets its pedals turning for good (by
// `rotation` degrees per second about their own axes) and starts its hum, which stops when the
// bike leaves every camera's view or is destroyed.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

namespace game {

class Velo : public engine::Component {
public:
    engine::Ref<engine::GameObject> pedals;
    bool touched = false;
    glm::vec3 rotation{0.0f, 0.0f, -360.0f};  ///< degrees per second, local axes

    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;
    void OnDestroy() override;
    void OnBecameInvisible() override;
};

}  // namespace game
