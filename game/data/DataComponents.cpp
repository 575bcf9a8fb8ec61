/*
 * Hands the engine's registry the catalog enumerations and the GameSettings component with its
 * switches. The enumeration names come from the same tables that the rest of the game parses with,
 * so a new row in one of those lists is registered without a change here.
 */
#include "game/data/DataComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/data/EBottleFinish.h"
#include "game/data/ECapShape.h"
#include "game/data/EPlayerGroupType.h"
#include "game/data/EPlayerType.h"
#include "game/data/GameSettings.h"
#include "game/data/RoomType.h"

namespace game {

void RegisterDataComponents() {
    engine::RegisterEnum<EPlayerType>(PLAYER_TYPES.ForRegistry());
    engine::RegisterEnum<EPlayerGroupType>(PLAYER_GROUP_TYPES.ForRegistry());
    engine::RegisterEnum<ECapShape>(CAP_SHAPES.ForRegistry());
    engine::RegisterEnum<EBottleFinish>(BOTTLE_FINISHES.ForRegistry());
    engine::RegisterEnum<RoomType>(ROOM_TYPES.ForRegistry());

    // Each string is given apart from its member pointer, so renaming a member leaves the
    // registered name as it was, and a new switch needs its own line.
    engine::ComponentRegistry::Get()
        .Register<GameSettings>("GameSettings")
        .Field("reviveEnabled", &GameSettings::reviveEnabled)
        .Field("notificationsEnabled", &GameSettings::notificationsEnabled)
        .Field("levelOverRewardEnabled", &GameSettings::levelOverRewardEnabled)
        .Field("rewardedEnabled", &GameSettings::rewardedEnabled)
        .Field("premiumPageEnabled", &GameSettings::premiumPageEnabled)
        .Field("vipModeEnabled", &GameSettings::vipModeEnabled);
}

}  // namespace game
