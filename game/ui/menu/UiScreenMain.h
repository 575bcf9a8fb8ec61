#pragma once
// The main menu, shown while the session waits in MainMenu with the level built behind it. From
// here the player starts play, opens the shop, the map and the settings panel (sound, the
// settings page, privacy policy, rate), and switches the VIP mode. It shows the coin balance, the level
// number and a badge on the shop button that invites the player into the shop.
//
// Shop badge: visible when the shop was never opened, or when the balance reaches the price of
// the next bottle (FIRST_BOTTLE_PRICE while fewer than 2 skins are unlocked, else
// NEXT_BOTTLE_PRICE) and a coin bottle is still locked.
//
// When created: follows GameData::OnChangeGems for good (balance and badge) and, on a narrow
// screen, moves the top bar down to y = -160. Each showing: settings panel collapsed, sound and
// vibration pictures, the VIP button's face, balance, badge. Main thread only.

#include "engine/core/Object.h"
#include "game/ui/UIScreen.h"

#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class PlayersSettings;
class SettingsBack;

class UiScreenMain : public UIScreen {
public:
    static constexpr float NARROW_TOP_PANEL_Y = -160.0f;

    /// The top bar (coin counter and buttons), moved down on narrow screens.
    engine::Ref<engine::ui::RectTransform> topPanelRectTr;
    engine::Ref<engine::ui::Text> diamondsValueText;
    engine::Ref<SettingsBack> _settingsBack;
    /// The bottle catalog; the game's shared catalog (PlayersSettings::Shared) when not set.
    const PlayersSettings* _playersSettings = nullptr;
    /// The badge on the shop button.
    engine::Ref<engine::GameObject> enoughMoneyIconRoot;
    engine::Ref<engine::ui::Image> soundIcon;
    std::string soundOnSprite = "sound_on";
    std::string soundOffSprite = "sound_off";
    engine::Ref<engine::ui::Image> vibroIcon;
    std::string vibroOnSprite = "vibration";
    std::string vibroOffSprite = "vibration";
    /// The two faces of the VIP mode button; exactly one is visible (neither in a build without
    /// the VIP mode, GameSettings::VipModeEnabled).
    engine::Ref<engine::GameObject> vipModeDisabledBtn;
    engine::Ref<engine::GameObject> vipModeEnabledBtn;

    // The controls, each wired to its handler when the screen is created (all optional; a VIP
    // face that carries a Button is wired to OnBtnVipModeClick).
    engine::Ref<engine::ui::Button> playButton;
    engine::Ref<engine::ui::Button> shopButton;
    engine::Ref<engine::ui::Button> mapButton;
    engine::Ref<engine::ui::Button> settingsButton;
    engine::Ref<engine::ui::Button> soundButton;
    engine::Ref<engine::ui::Button> vibroButton;
    engine::Ref<engine::ui::Button> rateButton;
    engine::Ref<engine::ui::Button> policyButton;
    /// Opens the settings page (OnBtnOptionsClick).
    engine::Ref<engine::ui::Button> optionsButton;
    /// Optional: "Level N" (N = progress level + 1), from the term LEVEL_TERM with {0} for N.
    engine::Ref<engine::ui::Text> levelText;
    /// Optional: the map button's notice, shown while GameData::MapNotification is set.
    engine::Ref<engine::GameObject> mapNotificationRoot;

    static constexpr const char* LEVEL_TERM = "MENU_LEVEL";

    void OnStartClick();
    void OnBtnPlayersShopClick();
    void OnBtnMapClick();
    void OnBtnSettingsClick();
    void OnBtnSoundClick();
    void OnBtnVibroClick();
    void OnBtnRateClick();
    void OnBtnPolicyClick();
    void OnBtnVipModeClick();
    /// Opens the settings page (OptionsScreen) on top of the menu.
    void OnBtnOptionsClick();

    /// Whether the shop badge should show now (the rule above).
    bool ShopBadgeWanted() const;
    /// The page the policy button opens: the deployment value PRIVACY_POLICY_URL.
    static std::string PrivacyPolicyUrl();

protected:
    void OnAwake() override;
    void OnUpdateStart() override;

private:
    void WireButtons();
    void RefreshBalance();
    void RefreshShopBadge();
    void RefreshSoundIcon();
    void RefreshVibroIcon();
    void RefreshVipButton();
    void RefreshLevel();
    const PlayersSettings& Catalog() const;
};

}  // namespace game
