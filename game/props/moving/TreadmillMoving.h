#pragma once
// The treadmill's belt: while `moving`, its texture creeps along V at 0.5 units a second.

#include "engine/core/Component.h"

namespace engine {
class Material;
}

namespace game {

class TreadmillMoving : public engine::Component {
public:
    /// Texture units per second of the belt.
    static constexpr float BELT_SPEED = 0.5f;

    /// The belt's own material, taken when the component is created.
    engine::Material* m = nullptr;
    bool moving = false;

    void Awake() override;
    void Update() override;
};

}  // namespace game
