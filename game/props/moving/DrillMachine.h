#pragma once
// A drill press whose head plunges when the bottle hits it: down at 15 units a second to
// finishpos.y, then back up to where it started, with a hiss each way; it can be set off again
// once it is back up.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

namespace game {

class DrillMachine : public engine::Component {
public:
    /// Units per second of the head's travel, down and up.
    static constexpr float HEAD_SPEED = 15.0f;

    engine::Ref<engine::GameObject> drillHead;  ///< the own object, taken on the first frame
    engine::RoutineHandle busy;                 ///< the descent or ascent under way
    glm::vec3 startPos{0.0f};                   ///< local position on the first frame
    glm::vec3 finishpos{0.0f};                  ///< the lowest local position (Z: the start's)

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine Descent();
    engine::Routine Ascent();
};

}  // namespace game
