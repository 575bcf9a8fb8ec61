#pragma once
// Turns its object about its local up axis at a steady speed, on real time (so the shop's stage
// keeps turning whatever the game's time scale). Degrees per second; negative turns the other way.

#include "engine/core/Component.h"

namespace game {

class ShopTurntable : public engine::Component {
public:
    float degreesPerSecond = 40.0f;

    void Update() override;
};

}  // namespace game
