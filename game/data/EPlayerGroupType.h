#pragma once
// How a bottle skin is obtained.

#include "game/data/EnumTable.h"

#include <cstdint>

namespace game {

enum class EPlayerGroupType : int32_t {
    Unknown = 0,      // no group
    ForCurrency = 1,  // bought with coins in the shop
    ForAds = 2,       // unlocked by watching rewarded videos for it
    Premium = 3,      // always unlocked
};

inline constexpr EnumTable<EPlayerGroupType, 4> PLAYER_GROUP_TYPES{{{
    {"Unknown", EPlayerGroupType::Unknown},
    {"ForCurrency", EPlayerGroupType::ForCurrency},
    {"ForAds", EPlayerGroupType::ForAds},
    {"Premium", EPlayerGroupType::Premium},
}}};

}  // namespace game
