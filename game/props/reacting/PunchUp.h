#pragma once
// A bouncy cushion that kicks the bottle under the usual kick rules and only then frees its
// later kicks: a bottle that had used up its kicks is not thrown, but its next tap works.

#include "engine/core/Component.h"

#include <string>

namespace game {

class PunchUp : public engine::Component {
public:
    /// Played not positioned on each bounce; empty: a silent bounce.
    std::string SoundName;

    /// Contact callback: a collider tagged "Player" is kicked, then reset; then the sound.
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
