#pragma once
// The shape of a bottle model's closure, built on top of the body's profile.
//
// HF_CAP_SHAPES is the one list of cap shapes: the enumeration and its name table are both made
// from it. A row is X(name, value).

#include "game/data/EnumTable.h"

#include <cstdint>

#define HF_CAP_SHAPES(X)                                                                    \
    X(None, 0)         /* open neck */                                                      \
    X(Screw, 1)        /* a ribbed cylinder */                                              \
    X(Crown, 2)        /* a low crimped disc, as on a beer bottle */                        \
    X(Cork, 3)         /* a cylinder standing out of the neck, slightly wider at the top */ \
    X(FlipTop, 4)      /* a domed cylinder with a hinged lid */                             \
    X(SportsNozzle, 5) /* a wide base with a narrow pull-up spout */                        \
    X(Stopper, 6)      /* a glass ball on a short stem */                                   \
    X(Teat, 7)         /* a ring with a rounded teat, as on a baby's bottle */              \
    X(Pump, 8)         /* a collar with a plunger head and a side spout */                  \
    X(Gem, 9)          /* a cut jewel */

namespace game {

#define HF_CAP_SHAPE_VALUE(name, value) name = value,
enum class ECapShape : int32_t { HF_CAP_SHAPES(HF_CAP_SHAPE_VALUE) };
#undef HF_CAP_SHAPE_VALUE

#define HF_CAP_SHAPE_ONE(name, value) +1
#define HF_CAP_SHAPE_ROW(name, value) {#name, ECapShape::name},
inline constexpr EnumTable<ECapShape, 0 HF_CAP_SHAPES(HF_CAP_SHAPE_ONE)> CAP_SHAPES{
    {{HF_CAP_SHAPES(HF_CAP_SHAPE_ROW)}}};
#undef HF_CAP_SHAPE_ONE
#undef HF_CAP_SHAPE_ROW

}  // namespace game
