#pragma once
// How a bottle model's body takes the light.
//
// HF_BOTTLE_FINISHES is the one list of finishes: the enumeration and its name table are both
// made from it. A row is X(name, value).

#include "game/data/EnumTable.h"

#include <cstdint>

#define HF_BOTTLE_FINISHES(X)                                                                  \
    X(Plastic, 0) /* soft highlights */                                                        \
    X(Glass, 1)   /* sharp highlights; the body colour's alpha below 1 makes it see-through */ \
    X(Metal, 2)   /* strong, tinted highlights */                                              \
    X(Glow, 3)    /* lit from within: the body colour is also emitted */

namespace game {

#define HF_BOTTLE_FINISH_VALUE(name, value) name = value,
enum class EBottleFinish : int32_t { HF_BOTTLE_FINISHES(HF_BOTTLE_FINISH_VALUE) };
#undef HF_BOTTLE_FINISH_VALUE

#define HF_BOTTLE_FINISH_ONE(name, value) +1
#define HF_BOTTLE_FINISH_ROW(name, value) {#name, EBottleFinish::name},
inline constexpr EnumTable<EBottleFinish, 0 HF_BOTTLE_FINISHES(HF_BOTTLE_FINISH_ONE)> BOTTLE_FINISHES{
    {{HF_BOTTLE_FINISHES(HF_BOTTLE_FINISH_ROW)}}};
#undef HF_BOTTLE_FINISH_ONE
#undef HF_BOTTLE_FINISH_ROW

}  // namespace game
