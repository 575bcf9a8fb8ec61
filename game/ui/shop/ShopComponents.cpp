// Template fields of the shop's components (object paths unless said otherwise):
//
// | Component             | Fields                                                                 |
// |-----------------------|------------------------------------------------------------------------|
// | UiScreenVitrine       | the screen fields; currentBottleRoot; unlockRandomButton (Button);     |
// |                       | unlockRandomButtonDisable; unlockRandomButtonTween (TweenAnimation);   |
// |                       | giftAdsButton (Button); diamondsValueText (Text); _groupPlayersPanel;  |
// |                       | flyingGems (CurrencyAnimating); unlockText, ad_value_text,             |
// |                       | flying_gems_text (Texts); closeButton (Button);                        |
// |                       | unlockDisabledReasonText (Text, optional)                              |
// | GroupPlayersPanel     | bgBlurImage, listTitleImage (Images); listTitleText (Text); scroller   |
// |                       | (SnapScrollList); itemPrefab (template of a page); scrollPageDots      |
// |                       | (list of Images); titlesData (list of {"PlayerGroupType", "color",     |
// |                       | "textColor", "titleStr"})                                              |
// | GroupPlayersView      | bottlesRoot, bottlesVipRoot; bottleItemViewPrefab (template of a tile) |
// | VitrinePlayerItemView | bgImage, borderImage, instaIconImage, vipIconImage (Images);           |
// |                       | adsCountRoot; adsCountText (Text); modelRoot; lockIconImage (Image,    |
// |                       | optional); button (Button, optional: the tile's own)                   |
// | PremiumPlayer         | particles (ParticleSystem)                                             |
// | ShopTileGrid          | columns; cellSize, spacing ([x, y] reference units)                    |
// | ShopTurntable         | degreesPerSecond                                                       |

#include "game/ui/shop/ShopComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SnapScrollList.h"
#include "engine/ui/Text.h"
#include "game/ui/ScreenRegistry.h"
#include "game/ui/results/CurrencyAnimating.h"
#include "game/ui/shop/GroupPlayersPanel.h"
#include "game/ui/shop/GroupPlayersView.h"
#include "game/ui/shop/PremiumPlayer.h"
#include "game/ui/shop/ShopTileGrid.h"
#include "game/ui/shop/ShopTurntable.h"
#include "game/ui/shop/UiScreenVitrine.h"
#include "game/ui/shop/VitrinePlayerItemView.h"

namespace game {

void RegisterShopComponents() {
    auto& r = engine::ComponentRegistry::Get();
    RegisterScreen<UiScreenVitrine>("UiScreenVitrine")
        .Field("currentBottleRoot", &UiScreenVitrine::currentBottleRoot)
        .Field("unlockRandomButton", &UiScreenVitrine::unlockRandomButton)
        .Field("unlockRandomButtonDisable", &UiScreenVitrine::unlockRandomButtonDisable)
        .Field("unlockRandomButtonTween", &UiScreenVitrine::unlockRandomButtonTween)
        .Field("giftAdsButton", &UiScreenVitrine::giftAdsButton)
        .Field("diamondsValueText", &UiScreenVitrine::diamondsValueText)
        .Field("_groupPlayersPanel", &UiScreenVitrine::_groupPlayersPanel)
        .Field("flyingGems", &UiScreenVitrine::flyingGems)
        .Field("unlockText", &UiScreenVitrine::unlockText)
        .Field("ad_value_text", &UiScreenVitrine::ad_value_text)
        .Field("flying_gems_text", &UiScreenVitrine::flying_gems_text)
        .Field("closeButton", &UiScreenVitrine::closeButton)
        .Field("unlockDisabledReasonText", &UiScreenVitrine::unlockDisabledReasonText);
    r.Register<GroupPlayersPanel>("GroupPlayersPanel")
        .Field("bgBlurImage", &GroupPlayersPanel::bgBlurImage)
        .Field("listTitleImage", &GroupPlayersPanel::listTitleImage)
        .Field("listTitleText", &GroupPlayersPanel::listTitleText)
        .Field("scroller", &GroupPlayersPanel::scroller)
        .Field("itemPrefab", &GroupPlayersPanel::itemPrefab)
        .Field("scrollPageDots", &GroupPlayersPanel::scrollPageDots)
        .Field("titlesData", &GroupPlayersPanel::titlesData);
    r.Register<GroupPlayersView>("GroupPlayersView")
        .Field("bottlesRoot", &GroupPlayersView::bottlesRoot)
        .Field("bottlesVipRoot", &GroupPlayersView::bottlesVipRoot)
        .Field("bottleItemViewPrefab", &GroupPlayersView::bottleItemViewPrefab);
    r.Register<VitrinePlayerItemView>("VitrinePlayerItemView")
        .Field("bgImage", &VitrinePlayerItemView::bgImage)
        .Field("borderImage", &VitrinePlayerItemView::borderImage)
        .Field("instaIconImage", &VitrinePlayerItemView::instaIconImage)
        .Field("vipIconImage", &VitrinePlayerItemView::vipIconImage)
        .Field("adsCountRoot", &VitrinePlayerItemView::adsCountRoot)
        .Field("adsCountText", &VitrinePlayerItemView::adsCountText)
        .Field("modelRoot", &VitrinePlayerItemView::modelRoot)
        .Field("lockIconImage", &VitrinePlayerItemView::lockIconImage)
        .Field("button", &VitrinePlayerItemView::button);
    r.Register<PremiumPlayer>("PremiumPlayer").Field("particles", &PremiumPlayer::particles);
    r.Register<ShopTileGrid>("ShopTileGrid")
        .Field("columns", &ShopTileGrid::columns)
        .Field("cellSize", &ShopTileGrid::cellSize)
        .Field("spacing", &ShopTileGrid::spacing);
    r.Register<ShopTurntable>("ShopTurntable").Field("degreesPerSecond", &ShopTurntable::degreesPerSecond);
}

}  // namespace game
