#pragma once
// Puts a room object back as the room had it: whenever the object is switched off (its room
// erased or hidden), its local position and rotation return to those it had when it was created,
// and its body comes to rest.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Rigidbody;
}

namespace game {

class LevelObjSetter : public engine::Component {
public:
    bool resetPosition = false;
    bool resetRotation = false;
    /// Stop `body` (velocity zero) as well; nothing without a body.
    bool resetBody = false;
    engine::Ref<engine::Rigidbody> body;
    /// Local pose taken when the object was created.
    glm::vec3 initialPosition{0.0f};
    glm::quat initialRotation{1, 0, 0, 0};

    void Awake() override;
    void OnDisable() override;
};

}  // namespace game
