#pragma once
// The room types of the house. The values are stored (saved game state, templates), so they
// never change; Bethroom is spelled so on purpose.
//
// HF_ROOM_TYPES is the one list of room types: the enumeration and its name table are both made
// from it. A row is X(name, value).

#include "game/data/EnumTable.h"

#include <cstdint>

#define HF_ROOM_TYPES(X) \
    X(Bethroom, 0)       \
    X(Kitchen, 1)        \
    X(Garage, 2)         \
    X(KidsRoom, 3)       \
    X(Gym, 4)            \
    X(LivingRoom, 5)     \
    X(Simpsons, 6)       \
    X(Undefined, -1)

namespace game {

#define HF_ROOM_TYPE_VALUE(name, value) name = value,
enum class RoomType : int32_t { HF_ROOM_TYPES(HF_ROOM_TYPE_VALUE) };
#undef HF_ROOM_TYPE_VALUE

#define HF_ROOM_TYPE_ONE(name, value) +1
#define HF_ROOM_TYPE_ROW(name, value) {#name, RoomType::name},
inline constexpr EnumTable<RoomType, 0 HF_ROOM_TYPES(HF_ROOM_TYPE_ONE)> ROOM_TYPES{
    {{HF_ROOM_TYPES(HF_ROOM_TYPE_ROW)}}};
#undef HF_ROOM_TYPE_ONE
#undef HF_ROOM_TYPE_ROW

}  // namespace game
