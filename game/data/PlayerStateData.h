#pragma once
// The saved state of one bottle skin.

#include "game/data/EPlayerType.h"

namespace game::NSGameData {

struct PlayerStateData {
    /// The skin the record belongs to.
    EPlayerType PlayerType = EPlayerType::BottleDefault;
    /// True once the skin may be selected.
    bool isUnlocked = false;
    /// Rewarded videos watched towards unlocking this skin.
    int adsShowed = 0;

    friend bool operator==(const PlayerStateData&, const PlayerStateData&) = default;
};

}  // namespace game::NSGameData
