#pragma once
// One page of the shop's paged list (a cell view of the snapping list): the tiles of one page's
// bottles. Binding a page (UpdateByData) rebuilds every tile, with new model copies; the page's
// refresh requests (GroupPlayersData::Refresh) reach the tile of that bottle while this view
// shows the page. Premium pages put their tiles under bottlesVipRoot, other pages under
// bottlesRoot; the other root is hidden. Main thread only.

#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/ui/ScrollCellView.h"
#include "game/data/EPlayerType.h"
#include "game/data/PlayerData.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

struct GroupPlayersData;
class VitrinePlayerItemView;

class GroupPlayersView : public engine::ui::ScrollCellView {
public:
    // ---- Scene fields ----
    engine::Ref<engine::GameObject> bottlesRoot;
    engine::Ref<engine::GameObject> bottlesVipRoot;
    /// The tile template; its root carries a VitrinePlayerItemView.
    engine::TemplateRef bottleItemViewPrefab;

    /// Called with a tapped tile's entry.
    std::function<void(const PlayerData&)> onBottleClick;

    /// Shows a page: drops the refresh listener of the page shown before, then rebuilds.
    void UpdateByData(std::shared_ptr<GroupPlayersData> data);
    /// Listens to the page's refresh requests and rebuilds every tile. Nothing without a page.
    void RefreshCellView() override;

    /// The page shown, or nullptr before the first binding.
    const GroupPlayersData* BuyGroupPlayersData() const { return _buyGroupPlayersData.get(); }
    const std::vector<engine::Ref<VitrinePlayerItemView>>& BottleItems() const { return bottleItems; }

private:
    void OnRefresh(EPlayerType playerType);

    std::shared_ptr<GroupPlayersData> _buyGroupPlayersData;
    std::vector<engine::Ref<VitrinePlayerItemView>> bottleItems;
};

}  // namespace game
