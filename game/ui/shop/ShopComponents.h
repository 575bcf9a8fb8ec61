#pragma once
// Registers the bottle shop's components for templates: UiScreenVitrine, GroupPlayersPanel,
// GroupPlayersView, VitrinePlayerItemView, PremiumPlayer, ShopTileGrid and ShopTurntable.
// Call once after game::RegisterGameComponents() (calling it again re-registers the same table).

namespace game {

void RegisterShopComponents();

}  // namespace game
