#pragma once
// Fixed values read across the game.

#include "game/data/RoomType.h"

#include <array>

namespace game {

struct GamePresets {
    /// The room types in the order the house goes through them; the sequence repeats for ever.
    static constexpr std::array<RoomType, 7> ROOM_SEQUENCE{
        RoomType::Bethroom, RoomType::KidsRoom, RoomType::Simpsons,   RoomType::Garage,
        RoomType::Gym,      RoomType::Kitchen,  RoomType::LivingRoom,
    };
    /// Levels played in one room type before the next one in the sequence.
    static constexpr int LEVELS_TO_UNLOCK_NEXT_ROOM = 5;
    /// Rewarded videos that unlock a video skin in the shop.
    static constexpr int SHP_ADS_COUNT_FOR_UNLOCK = 2;
    /// The multiplier of the coins a won level pays.
    static constexpr int VIP_LEVEL_UP_REWARD_COEF = 3;
    /// Height over width beyond which the screen counts as narrow.
    static constexpr float SCREEN_ASPECT_RATIO_LIMIT = 1.88f;
};

}  // namespace game
