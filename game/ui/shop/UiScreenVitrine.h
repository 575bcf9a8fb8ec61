#pragma once
// The bottle shop (screen type ShopScreen). It shows the current bottle large on a turning
// stage, the coin balance and the paged list of bottle tiles (GroupPlayersPanel). Here the
// player
//   - selects any unlocked bottle by tapping its tile;
//   - buys a random locked bottle of the coin page on screen with the unlock button, for
//     FIRST_BOTTLE_PRICE while fewer than 2 saved records are unlocked, NEXT_BOTTLE_PRICE after;
//   - unlocks a video bottle by tapping it and watching SHP_ADS_COUNT_FOR_UNLOCK rewarded videos;
//   - unlocks the Instagram bottles by tapping one (the maker's page opens; they unlock when the
//     game comes back from the pause that the browser causes);
//   - earns SHOP_COINS_AD_VALUE coins (as read at payment) per rewarded video with the gift button.
// The unlock button is shown on coin pages only; it is clickable, uncovered and pulsing while
// the balance covers the price and the page still has a locked bottle it can draw. The gift
// button is shown on coin pages while a rewarded video is ready. Main thread only.

#include "engine/core/Object.h"
#include "game/data/EPlayerGroupType.h"
#include "game/data/EPlayerType.h"
#include "game/data/PlayerData.h"
#include "game/ui/UIScreen.h"

#include <string>

namespace engine {
class GameObject;
class TweenAnimation;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class CurrencyAnimating;
class GroupPlayersPanel;
class PlayersSettings;

class UiScreenVitrine : public UIScreen {
public:
    // ---- Scene fields ----
    /// The stage: the current bottle's model is made under it (on the UI layer).
    engine::Ref<engine::GameObject> currentBottleRoot;
    engine::Ref<engine::ui::Button> unlockRandomButton;
    /// Shown over the unlock button while it is disabled.
    engine::Ref<engine::GameObject> unlockRandomButtonDisable;
    /// A looping tween on the unlock button (not auto-playing), played while it is enabled.
    engine::Ref<engine::TweenAnimation> unlockRandomButtonTween;
    engine::Ref<engine::ui::Button> giftAdsButton;
    engine::Ref<engine::ui::Text> diamondsValueText;
    engine::Ref<GroupPlayersPanel> _groupPlayersPanel;
    engine::Ref<CurrencyAnimating> flyingGems;
    /// The cost of the next coin bottle.
    engine::Ref<engine::ui::Text> unlockText;
    /// The coins per gift video, and "+" that many on the label that flies with the coins; both
    /// keep the value read when the screen was made.
    engine::Ref<engine::ui::Text> ad_value_text;
    engine::Ref<engine::ui::Text> flying_gems_text;
    /// The close control (OnBtnExitClick).
    engine::Ref<engine::ui::Button> closeButton;
    /// Optional: says why the unlock button is disabled (coins missing, or nothing left to draw).
    engine::Ref<engine::ui::Text> unlockDisabledReasonText;

    /// The catalog (the shared one unless a test gives another).
    const PlayersSettings* _playersSettings = nullptr;
    /// The Instagram page was opened from a tile and the game has not come back since. Not saved.
    bool instagramClicked = false;

    // ---- Terms of the texts the screen writes ----
    static constexpr const char* NEED_COINS_TERM = "SHOP_NEED_COINS";  // "{0} more coins needed"
    static constexpr const char* ALL_UNLOCKED_TERM = "SHOP_PAGE_COMPLETE";

    // ---- Controls ----
    void OnBtnUnlockClick();
    void OnBtnGiftClick();
    void OnBtnExitClick();
    /// As the close control.
    void OnBackKey() override { OnBtnExitClick(); }
    /// A tile was tapped (the paged list's onBottleClick).
    void OnBottleClick(const PlayerData& entry);
    /// The list came to rest on a page of that group (the paged list's onScrolled).
    void OnScrolled(EPlayerGroupType group);

    /// Cost of the next coin bottle: FIRST_BOTTLE_PRICE while fewer than 2 saved records are
    /// unlocked (every group counted), NEXT_BOTTLE_PRICE otherwise.
    static int NextBottleCost();
    /// The maker's Instagram page (the deployment's social page).
    static std::string InstagramUrl();

    /// The model on the stage, or nullptr.
    engine::GameObject* CurrentBottleModel() const { return currentBottleModel.Get(); }

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdateStart() override;

private:
    const PlayersSettings& Catalog() const;
    void RefreshUnlockButton();
    void RefreshGiftButton();
    void RefreshBalance();
    void ShowCurrentBottle();
    void UnlockInstagramBottles();
    void WatchVideoForBottle(EPlayerType type);

    engine::Ref<engine::GameObject> currentBottleModel;
    engine::ListenerId _rewardedLoadedListener = 0;
};

}  // namespace game
