#pragma once
// The room types of the house. The values are stored (saved game state, templates), so they
// never change; Bethroom is spelled so on purpose.

#include "game/data/EnumTable.h"

#include <cstdint>

namespace game {

enum class RoomType : int32_t {
    Bethroom = 0,
    Kitchen = 1,
    Garage = 2,
    KidsRoom = 3,
    Gym = 4,
    LivingRoom = 5,
    Simpsons = 6,
    Undefined = -1,
};

inline constexpr EnumTable<RoomType, 8> ROOM_TYPES{{{
    {"Bethroom", RoomType::Bethroom},
    {"Kitchen", RoomType::Kitchen},
    {"Garage", RoomType::Garage},
    {"KidsRoom", RoomType::KidsRoom},
    {"Gym", RoomType::Gym},
    {"LivingRoom", RoomType::LivingRoom},
    {"Simpsons", RoomType::Simpsons},
    {"Undefined", RoomType::Undefined},
}}};

}  // namespace game
