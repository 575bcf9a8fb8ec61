#pragma once
// A sound played not positioned each time an object with the given tag hits this one; with
// randomPitch each play draws its pitch from [MIN_PITCH, MAX_PITCH] so repeats do not drone.

#include "engine/core/Component.h"

#include <string>

namespace game {

class SoundOnCollideWithTag : public engine::Component {
public:
    static constexpr float MIN_PITCH = 0.8f;
    static constexpr float MAX_PITCH = 1.2f;

    /// Empty: silent.
    std::string soundOnCollide;
    std::string tag;
    bool randomPitch = false;

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
