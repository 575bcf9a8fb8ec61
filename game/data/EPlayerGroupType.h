#pragma once
// How a bottle skin is obtained.
//
// HF_PLAYER_GROUP_TYPES is the one list of groups: the enumeration and its name table are both
// made from it. A row is X(name, value).

#include "game/data/EnumTable.h"

#include <cstdint>

#define HF_PLAYER_GROUP_TYPES(X)                                        \
    X(Unknown, 0)     /* no group */                                    \
    X(ForCurrency, 1) /* bought with coins in the shop */               \
    X(ForAds, 2)      /* unlocked by watching rewarded videos for it */ \
    X(Premium, 3)     /* always unlocked */

namespace game {

#define HF_PLAYER_GROUP_TYPE_VALUE(name, value) name = value,
enum class EPlayerGroupType : int32_t { HF_PLAYER_GROUP_TYPES(HF_PLAYER_GROUP_TYPE_VALUE) };
#undef HF_PLAYER_GROUP_TYPE_VALUE

#define HF_PLAYER_GROUP_TYPE_ONE(name, value) +1
#define HF_PLAYER_GROUP_TYPE_ROW(name, value) {#name, EPlayerGroupType::name},
inline constexpr EnumTable<EPlayerGroupType, 0 HF_PLAYER_GROUP_TYPES(HF_PLAYER_GROUP_TYPE_ONE)>
    PLAYER_GROUP_TYPES{{{HF_PLAYER_GROUP_TYPES(HF_PLAYER_GROUP_TYPE_ROW)}}};
#undef HF_PLAYER_GROUP_TYPE_ONE
#undef HF_PLAYER_GROUP_TYPE_ROW

}  // namespace game
