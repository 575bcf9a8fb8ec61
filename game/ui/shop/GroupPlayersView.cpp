/*
 * Builds the tiles of one page and ties them to the page object they show. UpdateByData swaps the
 * page and picks the visible root, then RefreshCellView registers this view as the page's listener
 * and replaces the tiles. Later refresh requests arrive through that listener at OnRefresh, which
 * updates a single tile without a rebuild.
 */
#include "game/ui/shop/GroupPlayersView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ui/shop/GroupPlayersData.h"
#include "game/ui/shop/ShopTileGrid.h"
#include "game/ui/shop/VitrinePlayerItemView.h"

namespace game {

void GroupPlayersView::UpdateByData(std::shared_ptr<GroupPlayersData> data) {
    // The old page can outlive this binding, so its listener is removed while the pointer to it is
    // still held; otherwise its requests would keep reaching this view.
    if (_buyGroupPlayersData) _buyGroupPlayersData->onRefresh = nullptr;
    _buyGroupPlayersData = std::move(data);
    if (_buyGroupPlayersData) {
        const bool premium = _buyGroupPlayersData->PlayerGroupType == EPlayerGroupType::Premium;
        if (engine::GameObject* root = bottlesRoot.Get()) root->SetActive(!premium);
        if (engine::GameObject* root = bottlesVipRoot.Get()) root->SetActive(premium);
    }
    RefreshCellView();
}

void GroupPlayersView::RefreshCellView() {
    if (!_buyGroupPlayersData) return;
    GroupPlayersData& page = *_buyGroupPlayersData;
    page.onRefresh = [self = engine::Ref<GroupPlayersView>(this)](EPlayerType t) {
        if (GroupPlayersView* view = self.Get()) view->OnRefresh(t);
    };

    engine::World& world = gameObject().world();
    for (const engine::Ref<VitrinePlayerItemView>& tile : bottleItems) {
        if (VitrinePlayerItemView* t = tile.Get()) {
            t->gameObject().SetActive(false);  // out of this frame's picture and layout
            world.Destroy(&t->gameObject());
        }
    }
    // Emptied before the template check, so an early return leaves no references to destroyed
    // tiles.
    bottleItems.clear();

    const engine::Template* tileTemplate = bottleItemViewPrefab.Get();
    if (!tileTemplate) {
        engine::Log::Error("shop: page '{}' has no usable tile template '{}'", gameObject().name,
                           bottleItemViewPrefab.Path());
        return;
    }
    const bool premium = page.PlayerGroupType == EPlayerGroupType::Premium;
    engine::GameObject* parent = (premium ? bottlesVipRoot : bottlesRoot).Get();
    // Without an assigned root the tiles go directly under this view, and the grid step at the end
    // is skipped.
    engine::Transform* parentTransform = parent ? &parent->transform() : &transform();
    for (const PlayerData& entry : page.BottleDataList) {
        engine::GameObject* o = world.Instantiate(*tileTemplate, parentTransform);
        VitrinePlayerItemView* tile = o ? o->GetComponent<VitrinePlayerItemView>() : nullptr;
        // All tiles come from the same template, so the first failure ends the loop with one
        // message instead of one per bottle.
        if (!tile) {
            engine::Log::Error("shop: the tile template '{}' has no VitrinePlayerItemView on its root",
                               bottleItemViewPrefab.Path());
            if (o) world.Destroy(o);
            return;
        }
        tile->Init(entry);
        tile->onClick = [self = engine::Ref<GroupPlayersView>(this)](const PlayerData& e) {
            GroupPlayersView* view = self.Get();
            if (view && view->onBottleClick) view->onBottleClick(e);
        };
        bottleItems.push_back(tile);
    }
    // Arranges once, after the last tile has been added.
    if (parent)
        if (auto* grid = parent->GetComponent<ShopTileGrid>()) grid->Arrange();
}

void GroupPlayersView::OnRefresh(EPlayerType playerType) {
    for (const engine::Ref<VitrinePlayerItemView>& tile : bottleItems) {
        VitrinePlayerItemView* t = tile.Get();
        // The first tile with a matching type ends the search.
        if (t && t->Entry() && t->Entry()->PlayerType == playerType) {
            t->UpdateView(false);
            return;
        }
    }
}

}  // namespace game
