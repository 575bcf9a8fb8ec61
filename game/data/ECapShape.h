#pragma once
// The shape of a bottle model's closure, built on top of the body's profile.

#include "game/data/EnumTable.h"

#include <cstdint>

namespace game {

enum class ECapShape : int32_t {
    None = 0,          // open neck
    Screw = 1,         // a ribbed cylinder
    Crown = 2,         // a low crimped disc, as on a beer bottle
    Cork = 3,          // a cylinder standing out of the neck, slightly wider at the top
    FlipTop = 4,       // a domed cylinder with a hinged lid
    SportsNozzle = 5,  // a wide base with a narrow pull-up spout
    Stopper = 6,       // a glass ball on a short stem
    Teat = 7,          // a ring with a rounded teat, as on a baby's bottle
    Pump = 8,          // a collar with a plunger head and a side spout
    Gem = 9,           // a cut jewel
};

inline constexpr EnumTable<ECapShape, 10> CAP_SHAPES{{{
    {"None", ECapShape::None},
    {"Screw", ECapShape::Screw},
    {"Crown", ECapShape::Crown},
    {"Cork", ECapShape::Cork},
    {"FlipTop", ECapShape::FlipTop},
    {"SportsNozzle", ECapShape::SportsNozzle},
    {"Stopper", ECapShape::Stopper},
    {"Teat", ECapShape::Teat},
    {"Pump", ECapShape::Pump},
    {"Gem", ECapShape::Gem},
}}};

}  // namespace game
