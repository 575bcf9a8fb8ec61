#pragma once
// One entry of the bottle catalog: a skin, how it is obtained, and its model.

#include "game/data/BottleModel.h"
#include "game/data/EPlayerGroupType.h"
#include "game/data/EPlayerType.h"

#include <string>

namespace game {

struct PlayerData {
    EPlayerType PlayerType = EPlayerType::BottleDefault;
    /// A template of the skin's ready-made model ("bottles/Gold.json"); empty when the model is
    /// built from `model` alone.
    std::string bottlePrefab;
    EPlayerGroupType groupType = EPlayerGroupType::Unknown;
    /// The skin the player unlocks by following the social page instead of by its group's rule.
    bool isInstagram = false;
    BottleModel model;
};

}  // namespace game
