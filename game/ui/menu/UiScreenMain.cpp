/*
 * Runs the main menu: it wires the buttons once, redraws the whole menu from saved data at each
 * showing, and handles the taps. Handlers for the toggles change the saved state, save it and then
 * redraw only the part affected, so the screen does not wait for the next showing. The Refresh
 * methods hold no state of their own and can be called in any order.
 */
#include "game/ui/menu/UiScreenMain.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/OpenUrl.h"
#include "game/core/StateGameManager.h"
#include "game/data/GameData.h"
#include "game/data/GameSettings.h"
#include "game/data/PlayersSettings.h"
#include "game/debug/DebugManager.h"
#include "game/ui/UIController.h"
#include "game/ui/menu/SettingsBack.h"
#include "platform/Deployment.h"
#include "platform/localisation/Localization.h"

#include <algorithm>
#include <limits>
#include <string>

namespace game {

namespace {

// Returns a reference, so assignments made through it change the shared saved state itself.
NSGameData::GameData& Data() {
    return NSGameData::GameData::Instance();
}

// Joins a button to a member function of the menu. An unset button is passed over, which lets a
// template leave out controls, and a click that arrives after the menu is gone does nothing.
void Wire(const engine::Ref<engine::ui::Button>& button, engine::Ref<UiScreenMain> self,
          void (UiScreenMain::*handler)()) {
    if (engine::ui::Button* b = button.Get())
        b->onClick.Add([self, handler] {
            if (UiScreenMain* menu = self.Get()) (menu->*handler)();
        });
}

}  // namespace

void UiScreenMain::OnAwake() {
    // Added once and never removed: the saved state outlives the scene, and the guard finds no
    // screen once it is gone.
    Data().OnChangeGems.Add([self = engine::Ref<UiScreenMain>(this)](int) {
        // Both are redrawn because the shop badge depends on the balance too: gaining gems can
        // make the next bottle affordable, spending them can end that.
        if (UiScreenMain* menu = self.Get()) {
            menu->RefreshBalance();
            menu->RefreshShopBadge();
        }
    });
    const UIController* ui = UIController::Instance();
    if (ui && ui->IsNarrowScreen())
        if (engine::ui::RectTransform* top = topPanelRectTr.Get())
            top->anchoredPosition.y = NARROW_TOP_PANEL_Y;
    WireButtons();
}

void UiScreenMain::WireButtons() {
    const engine::Ref<UiScreenMain> self(this);
    Wire(playButton, self, &UiScreenMain::OnStartClick);
    Wire(shopButton, self, &UiScreenMain::OnBtnPlayersShopClick);
    Wire(mapButton, self, &UiScreenMain::OnBtnMapClick);
    Wire(settingsButton, self, &UiScreenMain::OnBtnSettingsClick);
    Wire(soundButton, self, &UiScreenMain::OnBtnSoundClick);
    Wire(vibroButton, self, &UiScreenMain::OnBtnVibroClick);
    Wire(rateButton, self, &UiScreenMain::OnBtnRateClick);
    Wire(policyButton, self, &UiScreenMain::OnBtnPolicyClick);
    Wire(optionsButton, self, &UiScreenMain::OnBtnOptionsClick);
    // The VIP switch has two faces, one object for on and one for off. They share a handler that
    // flips the setting, so it does not matter which one was tapped.
    for (const engine::Ref<engine::GameObject>& face : {vipModeDisabledBtn, vipModeEnabledBtn})
        if (engine::GameObject* o = face.Get())
            Wire(engine::Ref<engine::ui::Button>(o->GetComponent<engine::ui::Button>()), self,
                 &UiScreenMain::OnBtnVipModeClick);
}

void UiScreenMain::OnUpdateStart() {
    // A panel left open or half open when the menu was last hidden would otherwise reappear in
    // that state.
    if (SettingsBack* panel = _settingsBack.Get()) panel->ToLeftFast();
    RefreshSoundIcon();
    RefreshVibroIcon();
    RefreshVipButton();
    RefreshBalance();
    RefreshShopBadge();
    RefreshLevel();
    if (engine::GameObject* notice = mapNotificationRoot.Get()) notice->SetActive(Data().MapNotification);
}

// ---- Handlers ----

void UiScreenMain::OnStartClick() {
    if (StateGameManager* session = StateGameManager::Instance()) session->PlayStart();
}

void UiScreenMain::OnBtnPlayersShopClick() {
    DebugManager::Log("[MainMenuUI::OnShopBtnClick]");
    UIController::ShowWindow(EUIType::ShopScreen);
    // ShopBadgeWanted() returns true until this flag is set; after that the badge depends on the
    // balance and on what is left to buy.
    Data().ShopVisited = true;
    Data().Save();
    // Without a shop screen the menu stays on top; its badge follows the visit at once.
    RefreshShopBadge();
}

void UiScreenMain::OnBtnMapClick() {
    DebugManager::Log("[MainMenuUI::OnBtnMapClick]");
    UIController::ShowWindow(EUIType::MapScreen);
    Data().MapNotification = false;
    // Hidden by hand because the notice is otherwise updated only in OnUpdateStart().
    if (engine::GameObject* notice = mapNotificationRoot.Get()) notice->SetActive(false);
}

void UiScreenMain::OnBtnSettingsClick() {
    DebugManager::Log("[MainMenuUI::OnBtnSettingsClick]");
    if (SettingsBack* panel = _settingsBack.Get()) panel->StateChange();
}

void UiScreenMain::OnBtnSoundClick() {
    DebugManager::Log("[MainMenuUI::OnBtnSoundClick]");
    // Setting, saving and redrawing go in this order: the icon is chosen from the stored value, so
    // drawing it first would show the old state.
    Data().SetSoundEnabled(!Data().SoundEnabled());
    Data().Save();
    RefreshSoundIcon();
}

void UiScreenMain::OnBtnVibroClick() {
    DebugManager::Log("[MainMenuUI::OnBtnVibroClick]");
    Data().SetVibroEnabled(!Data().VibroEnabled());
    Data().Save();
    RefreshVibroIcon();
}

void UiScreenMain::OnBtnRateClick() {
    DebugManager::Log("[MainMenuUI::OnBtnRateClick]");
    UIController::ShowWindow(EUIType::RateUsScreen);
}

void UiScreenMain::OnBtnOptionsClick() {
    DebugManager::Log("[MainMenuUI::OnBtnOptionsClick]");
    UIController::ShowWindow(EUIType::OptionsScreen);
}

void UiScreenMain::OnBtnPolicyClick() {
    engine::OpenUrl::Open(PrivacyPolicyUrl());
}

namespace {
// The VIP mode exists only in builds that switch it on.
bool VipBuild() {
    // Missing settings count as a build without the VIP mode.
    const GameSettings* settings = GameSettings::Instance();
    return settings && settings->VipModeEnabled();
}
}  // namespace

void UiScreenMain::OnBtnVipModeClick() {
    // RefreshVipButton() hides both faces in such builds; this check also keeps the saved flag
    // unchanged if the handler is called some other way.
    if (!VipBuild()) return;
    Data().SetVipEnabled(!Data().VipEnabled());
    Data().Save();
    RefreshVipButton();
}

std::string UiScreenMain::PrivacyPolicyUrl() {
    return platform::Deployment::Current().Get(platform::Deployment::PRIVACY_POLICY_URL);
}

// ---- What the menu shows ----

const PlayersSettings& UiScreenMain::Catalog() const {
    // The menu's own catalogue takes precedence when it is set; otherwise the shared one is used.
    return _playersSettings ? *_playersSettings : PlayersSettings::Shared();
}

// Decides whether the shop badge shows. After the first visit two things must hold: the balance
// covers the next bottle, and some paid bottle is still locked, so a rich player who owns
// everything sees no badge.
bool UiScreenMain::ShopBadgeWanted() const {
    const NSGameData::GameData& data = Data();
    if (!data.ShopVisited) return true;
    const auto unlocked = std::count_if(data.bottlesStates.begin(), data.bottlesStates.end(),
                                        [](const NSGameData::PlayerStateData& s) { return s.isUnlocked; });
    // With 0 or 1 bottles unlocked the first price applies, from 2 on the next one. A balance
    // equal to the price is enough.
    const int cost = unlocked < 2 ? data.FIRST_BOTTLE_PRICE : data.NEXT_BOTTLE_PRICE;
    return data.VipGems >= cost && !Catalog().IsAllPaidPlayerUnlocked();
}

void UiScreenMain::RefreshShopBadge() {
    if (engine::GameObject* badge = enoughMoneyIconRoot.Get()) badge->SetActive(ShopBadgeWanted());
}

void UiScreenMain::RefreshBalance() {
    if (engine::ui::Text* t = diamondsValueText.Get()) t->SetText(std::to_string(Data().VipGems));
}

void UiScreenMain::RefreshSoundIcon() {
    if (engine::ui::Image* icon = soundIcon.Get())
        icon->SetSprite(Data().SoundEnabled() ? soundOnSprite : soundOffSprite);
}

void UiScreenMain::RefreshVibroIcon() {
    if (engine::ui::Image* icon = vibroIcon.Get())
        icon->SetSprite(Data().VibroEnabled() ? vibroOnSprite : vibroOffSprite);
}

void UiScreenMain::RefreshVipButton() {
    // The face follows the session's IsVipOn() and not the saved flag, and without a session it
    // shows as off.
    const StateGameManager* session = StateGameManager::Instance();
    const bool on = session && session->IsVipOn();
    const bool shown = VipBuild();
    // In a VIP build exactly one face is active; in other builds both are hidden.
    if (engine::GameObject* face = vipModeEnabledBtn.Get()) face->SetActive(shown && on);
    if (engine::GameObject* face = vipModeDisabledBtn.Get()) face->SetActive(shown && !on);
}

void UiScreenMain::RefreshLevel() {
    engine::ui::Text* t = levelText.Get();
    if (!t) return;
    std::string line = platform::Localization::GetTranslation(LEVEL_TERM);
    // The level about to be played is one past the progress; a save at the largest int (hand-edited
    // or corrupt) would overflow, so the number stops there.
    const int progress = std::clamp(Data().ProgressLvl(), 0, std::numeric_limits<int>::max() - 1);
    // Negative progress has been raised to 0 above, so the lowest number shown is 1.
    const std::string number = std::to_string(progress + 1);
    // A translation can place the number itself with {0}, whose three characters are replaced.
    // With progress 4, "Level {0}" and a bare "Level" both become "Level 5". Only the first {0} is
    // filled in.
    if (const size_t at = line.find("{0}"); at != std::string::npos)
        line.replace(at, 3, number);
    else
        line += " " + number;
    t->SetText(std::move(line));
}

}  // namespace game
