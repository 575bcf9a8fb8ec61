#pragma once
// The sound an object makes when something hits it: a tag read by the floors
// (SoundOnGroundCollision) and by the bottle (SoundOnPlayerCollision). The room generator puts one
// on every collider of a prop, named after the material of the part (wood, metal, plastic,
// glass, cloth, rubber).

#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace game {

class Sounds : public engine::Component {
public:
    /// A sound name of the bank.
    std::string _soundName = "default";

    std::string_view SoundName() const { return _soundName; }
};

}  // namespace game
