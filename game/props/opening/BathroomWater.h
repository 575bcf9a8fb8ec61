#pragma once
// Water in a bathtub that rises and sinks: a hit (through the self-jump gate) shows the splash
// sprites and raises the water object from startPos to finishpos.y at `speed`, then at once
// hides the sprites and lowers it back, and hides it. Repeatable once the water is down.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

namespace game {

class BathroomWater : public engine::Component {
public:
    engine::Ref<engine::GameObject> WaterObject;
    engine::Ref<engine::GameObject> WaterSprite_1;
    engine::Ref<engine::GameObject> WaterSprite_2;
    engine::RoutineHandle busy;
    glm::vec3 startPos{0.0f};   ///< the water's local position when low
    glm::vec3 finishpos{0.0f};  ///< when high
    float speed = 10.0f;        ///< local units per second

    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine Rise();
    engine::Routine Fall();
    void ShowSprites(bool show);
    bool _played = false;
};

}  // namespace game
