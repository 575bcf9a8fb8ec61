#pragma once
// How a bottle model's body takes the light.

#include "game/data/EnumTable.h"

#include <cstdint>

namespace game {

enum class EBottleFinish : int32_t {
    Plastic = 0,  // soft highlights
    Glass = 1,    // sharp highlights; the body colour's alpha below 1 makes it see-through
    Metal = 2,    // strong, tinted highlights
    Glow = 3,     // lit from within: the body colour is also emitted
};

inline constexpr EnumTable<EBottleFinish, 4> BOTTLE_FINISHES{{{
    {"Plastic", EBottleFinish::Plastic},
    {"Glass", EBottleFinish::Glass},
    {"Metal", EBottleFinish::Metal},
    {"Glow", EBottleFinish::Glow},
}}};

}  // namespace game
