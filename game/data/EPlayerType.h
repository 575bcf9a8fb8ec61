#pragma once
// The bottle skins. The values are stored in the saved game state, so they never change;
// Bottle22 and Bottle23 come after the premium skins. Numeric order, not name order, is the
// order of the saved per-bottle records.
//
// HF_PLAYER_TYPES is the one list of skins: the enumeration and its name table are both made
// from it. A row is X(name, value); keep the rows in ascending numeric order.

#include "game/data/EnumTable.h"

#include <cstdint>

#define HF_PLAYER_TYPES(X) \
    X(BottleDefault, 0)    \
    X(Bottle1, 1)          \
    X(Bottle2, 2)          \
    X(Bottle3, 3)          \
    X(Bottle4, 4)          \
    X(Bottle5, 5)          \
    X(Bottle6, 6)          \
    X(Bottle7, 7)          \
    X(Bottle8, 8)          \
    X(Bottle9, 9)          \
    X(Bottle10, 10)        \
    X(Bottle11, 11)        \
    X(Bottle12, 12)        \
    X(Bottle13, 13)        \
    X(Bottle14, 14)        \
    X(Bottle15, 15)        \
    X(Bottle16, 16)        \
    X(Bottle17, 17)        \
    X(Bottle18, 18)        \
    X(Bottle19, 19)        \
    X(Bottle20, 20)        \
    X(Bottle21, 21)        \
    X(BottlePremium1, 22)  \
    X(BottlePremium2, 23)  \
    X(BottlePremium3, 24)  \
    X(Bottle22, 25)        \
    X(Bottle23, 26)

namespace game {

#define HF_PLAYER_TYPE_VALUE(name, value) name = value,
enum class EPlayerType : int32_t { HF_PLAYER_TYPES(HF_PLAYER_TYPE_VALUE) };
#undef HF_PLAYER_TYPE_VALUE

#define HF_PLAYER_TYPE_ONE(name, value) +1
#define HF_PLAYER_TYPE_ROW(name, value) {#name, EPlayerType::name},
/// Every skin, in ascending numeric order (the order of the list above).
inline constexpr EnumTable<EPlayerType, 0 HF_PLAYER_TYPES(HF_PLAYER_TYPE_ONE)> PLAYER_TYPES{
    {{HF_PLAYER_TYPES(HF_PLAYER_TYPE_ROW)}}};
#undef HF_PLAYER_TYPE_ONE
#undef HF_PLAYER_TYPE_ROW

/// The three premium skins, which are always unlocked.
constexpr bool IsPremiumPlayerType(EPlayerType type) {
    return type == EPlayerType::BottlePremium1 || type == EPlayerType::BottlePremium2 ||
           type == EPlayerType::BottlePremium3;
}

}  // namespace game
