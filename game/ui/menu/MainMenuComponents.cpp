// Template fields of the main menu's components (object paths unless said otherwise; sprite
// names as in engine::ui::SpriteLibrary):
//
// | Component     | Fields                                                                          |
// |---------------|---------------------------------------------------------------------------------|
// | UiScreenMain  | the screen fields; topPanelRectTr, diamondsValueText, _settingsBack,            |
// |               | enoughMoneyIconRoot, soundIcon, soundOnSprite, soundOffSprite, vibroIcon,       |
// |               | vibroOnSprite, vibroOffSprite, vipModeDisabledBtn, vipModeEnabledBtn; controls: |
// |               | playButton, shopButton, mapButton, settingsButton, soundButton, vibroButton,    |
// |               | rateButton, policyButton, optionsButton; levelText, mapNotificationRoot         |
// | SettingsBack  | settingsBg, buttonsPanel (RectTransforms); soundButtonTransform,                |
// |               | policyButtonTransform, vibroButtonTransform, rateButtonTransform,               |
// |               | optionsButtonTransform; timeToShowPanel (s), panelHeight                        |
// | UIMap         | the screen fields; closeButton                                                  |
// | UILevelButton | roomType (RoomType name); button; buttonIcon, buttonOutline, buttonGradient     |
// |               | (Images); activeIcon, inactiveIcon, activeOutline, inactiveOutline,             |
// |               | activeGradient, inactiveGradient (sprites); currentMark                         |
// | UIBottle      | outline, inline (Images); activeOutline, inactiveOutline (sprites)              |

#include "game/ui/menu/MainMenuComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ScreenRegistry.h"
#include "game/ui/menu/SettingsBack.h"
#include "game/ui/menu/UIBottle.h"
#include "game/ui/menu/UILevelButton.h"
#include "game/ui/menu/UIMap.h"
#include "game/ui/menu/UiScreenMain.h"

namespace game {

// Each Field() call ties a template key to a member through a member pointer. The key is a plain
// string that the compiler cannot check against the templates, so renaming a member is harmless
// while its key stays, but changing a key means changing the templates and the table above with
// it.
void RegisterMainMenuComponents() {
    // Taken by reference so that the registrations land in the shared registry. The two screens
    // below do not use it directly: they go through RegisterScreen().
    auto& r = engine::ComponentRegistry::Get();
    // This chain names only the menu's own fields; the table's "screen fields" do not appear in
    // it. The two VIP entries are objects and not buttons: UiScreenMain::WireButtons() looks up
    // the Button component on each, so such an object needs one to react to taps. The key
    // "_settingsBack" keeps the member's leading underscore.
    RegisterScreen<UiScreenMain>("UiScreenMain")
        .Field("topPanelRectTr", &UiScreenMain::topPanelRectTr)
        .Field("diamondsValueText", &UiScreenMain::diamondsValueText)
        .Field("_settingsBack", &UiScreenMain::_settingsBack)
        .Field("enoughMoneyIconRoot", &UiScreenMain::enoughMoneyIconRoot)
        .Field("soundIcon", &UiScreenMain::soundIcon)
        .Field("soundOnSprite", &UiScreenMain::soundOnSprite)
        .Field("soundOffSprite", &UiScreenMain::soundOffSprite)
        .Field("vibroIcon", &UiScreenMain::vibroIcon)
        .Field("vibroOnSprite", &UiScreenMain::vibroOnSprite)
        .Field("vibroOffSprite", &UiScreenMain::vibroOffSprite)
        .Field("vipModeDisabledBtn", &UiScreenMain::vipModeDisabledBtn)
        .Field("vipModeEnabledBtn", &UiScreenMain::vipModeEnabledBtn)
        .Field("playButton", &UiScreenMain::playButton)
        .Field("shopButton", &UiScreenMain::shopButton)
        .Field("mapButton", &UiScreenMain::mapButton)
        .Field("settingsButton", &UiScreenMain::settingsButton)
        .Field("soundButton", &UiScreenMain::soundButton)
        .Field("vibroButton", &UiScreenMain::vibroButton)
        .Field("rateButton", &UiScreenMain::rateButton)
        .Field("policyButton", &UiScreenMain::policyButton)
        .Field("optionsButton", &UiScreenMain::optionsButton)
        .Field("levelText", &UiScreenMain::levelText)
        .Field("mapNotificationRoot", &UiScreenMain::mapNotificationRoot);
    // The two numbers behave differently after loading. timeToShowPanel keeps its template value,
    // whereas panelHeight is overwritten by the open or close rule as soon as Start(), Open(),
    // Close() or ToLeftFast() runs, so editing it in a template does not change the open height.
    r.Register<SettingsBack>("SettingsBack")
        .Field("settingsBg", &SettingsBack::settingsBg)
        .Field("buttonsPanel", &SettingsBack::buttonsPanel)
        .Field("soundButtonTransform", &SettingsBack::soundButtonTransform)
        .Field("policyButtonTransform", &SettingsBack::policyButtonTransform)
        .Field("vibroButtonTransform", &SettingsBack::vibroButtonTransform)
        .Field("rateButtonTransform", &SettingsBack::rateButtonTransform)
        .Field("optionsButtonTransform", &SettingsBack::optionsButtonTransform)
        .Field("timeToShowPanel", &SettingsBack::timeToShowPanel)
        .Field("panelHeight", &SettingsBack::panelHeight);
    // The room buttons are not fields: UIMap searches its children for them at each showing, so a
    // room is added by nesting a UILevelButton. Without closeButton the back key still closes the
    // map.
    RegisterScreen<UIMap>("UIMap").Field("closeButton", &UIMap::closeButton);
    // The list of gauges has no key, since Awake() collects the UIBottle children itself. Their
    // order in the template therefore matters: the first one found shows the first stretch of
    // progress. A button without a roomType stays at Undefined.
    r.Register<UILevelButton>("UILevelButton")
        .Field("roomType", &UILevelButton::roomType)
        .Field("button", &UILevelButton::button)
        .Field("buttonIcon", &UILevelButton::buttonIcon)
        .Field("buttonOutline", &UILevelButton::buttonOutline)
        .Field("buttonGradient", &UILevelButton::buttonGradient)
        .Field("activeIcon", &UILevelButton::activeIcon)
        .Field("inactiveIcon", &UILevelButton::inactiveIcon)
        .Field("activeOutline", &UILevelButton::activeOutline)
        .Field("inactiveOutline", &UILevelButton::inactiveOutline)
        .Field("activeGradient", &UILevelButton::activeGradient)
        .Field("inactiveGradient", &UILevelButton::inactiveGradient)
        .Field("currentMark", &UILevelButton::currentMark);
    // The key "inline" maps to inlineImage because inline is a reserved word in C++ and cannot
    // name a member. fillAmount has no key, as Set() supplies it at run time.
    r.Register<UIBottle>("UIBottle")
        .Field("outline", &UIBottle::outline)
        .Field("inline", &UIBottle::inlineImage)
        .Field("activeOutline", &UIBottle::activeOutline)
        .Field("inactiveOutline", &UIBottle::inactiveOutline);
}

}  // namespace game
