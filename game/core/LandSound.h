#pragma once
// Plays a positioned sound the first time its object touches something on the "Ground" layer;
// disabling the object re-arms it.

#include "engine/core/Component.h"

#include <string>

namespace game {

class LandSound : public engine::Component {
public:
    /// The audio manager's sound name (set in the scene; empty plays nothing).
    std::string soundName;
    /// True once the sound has played since the object was last enabled.
    bool collided = false;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDisable() override { collided = false; }
};

}  // namespace game
