#pragma once
// The bottle skins. The values are stored in the saved game state, so they never change;
// Bottle22 and Bottle23 come after the premium skins. Numeric order, not name order, is the
// order of the saved per-bottle records.

#include "game/data/EnumTable.h"

#include <cstdint>

namespace game {

enum class EPlayerType : int32_t {
    BottleDefault = 0,
    Bottle1 = 1,
    Bottle2 = 2,
    Bottle3 = 3,
    Bottle4 = 4,
    Bottle5 = 5,
    Bottle6 = 6,
    Bottle7 = 7,
    Bottle8 = 8,
    Bottle9 = 9,
    Bottle10 = 10,
    Bottle11 = 11,
    Bottle12 = 12,
    Bottle13 = 13,
    Bottle14 = 14,
    Bottle15 = 15,
    Bottle16 = 16,
    Bottle17 = 17,
    Bottle18 = 18,
    Bottle19 = 19,
    Bottle20 = 20,
    Bottle21 = 21,
    BottlePremium1 = 22,
    BottlePremium2 = 23,
    BottlePremium3 = 24,
    Bottle22 = 25,
    Bottle23 = 26,
};

/// Every skin, in ascending numeric order (the table below lists them so as well).
inline constexpr EnumTable<EPlayerType, 27> PLAYER_TYPES{{{
    {"BottleDefault", EPlayerType::BottleDefault},
    {"Bottle1", EPlayerType::Bottle1},
    {"Bottle2", EPlayerType::Bottle2},
    {"Bottle3", EPlayerType::Bottle3},
    {"Bottle4", EPlayerType::Bottle4},
    {"Bottle5", EPlayerType::Bottle5},
    {"Bottle6", EPlayerType::Bottle6},
    {"Bottle7", EPlayerType::Bottle7},
    {"Bottle8", EPlayerType::Bottle8},
    {"Bottle9", EPlayerType::Bottle9},
    {"Bottle10", EPlayerType::Bottle10},
    {"Bottle11", EPlayerType::Bottle11},
    {"Bottle12", EPlayerType::Bottle12},
    {"Bottle13", EPlayerType::Bottle13},
    {"Bottle14", EPlayerType::Bottle14},
    {"Bottle15", EPlayerType::Bottle15},
    {"Bottle16", EPlayerType::Bottle16},
    {"Bottle17", EPlayerType::Bottle17},
    {"Bottle18", EPlayerType::Bottle18},
    {"Bottle19", EPlayerType::Bottle19},
    {"Bottle20", EPlayerType::Bottle20},
    {"Bottle21", EPlayerType::Bottle21},
    {"BottlePremium1", EPlayerType::BottlePremium1},
    {"BottlePremium2", EPlayerType::BottlePremium2},
    {"BottlePremium3", EPlayerType::BottlePremium3},
    {"Bottle22", EPlayerType::Bottle22},
    {"Bottle23", EPlayerType::Bottle23},
}}};

/// The three premium skins, which are always unlocked.
constexpr bool IsPremiumPlayerType(EPlayerType type) {
    return type == EPlayerType::BottlePremium1 || type == EPlayerType::BottlePremium2 ||
           type == EPlayerType::BottlePremium3;
}

}  // namespace game
