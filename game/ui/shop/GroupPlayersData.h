#pragma once
// One page of the bottle shop: the bottles of one group, in the order the page shows them, and
// the refresh listener of the page view that shows the page at the moment (at most one).

#include "game/data/EPlayerGroupType.h"
#include "game/data/EPlayerType.h"
#include "game/data/PlayerData.h"

#include <functional>
#include <vector>

namespace game {

struct GroupPlayersData {
    std::vector<PlayerData> BottleDataList;
    EPlayerGroupType PlayerGroupType = EPlayerGroupType::Unknown;
    /// Set by the page view that currently shows this page; empty when no view does.
    std::function<void(EPlayerType)> onRefresh;

    /// Asks the view showing this page to refresh that bottle's tile; nothing without a view.
    void Refresh(EPlayerType playerType) const {
        if (onRefresh) onRefresh(playerType);
    }
};

}  // namespace game
