/*
 * Makes the consent, rate, pause and exit screens and the small text components buildable from
 * templates, by tying component and field names to C++ members. Screens go through RegisterScreen,
 * the other components straight to the ComponentRegistry. The last step subscribes the warning
 * banner to the ads controller; that subscription is a function-local static, so a repeated call
 * adds no second listener.
 */
#include "game/ui/consent/ConsentComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/services/AdsController.h"
#include "game/ui/ScreenRegistry.h"
#include "game/ui/consent/DeploymentText.h"
#include "game/ui/consent/LocalizeReplaceFont.h"
#include "game/ui/consent/TextReplacer.h"
#include "game/ui/consent/TextUrl.h"
#include "game/ui/consent/UIExit.h"
#include "game/ui/consent/UIPause.h"
#include "game/ui/consent/UIRateUs.h"
#include "game/ui/consent/UiScreenHello.h"
#include "game/ui/consent/WarningHello.h"

namespace game {

namespace {

using ButtonRef = engine::Ref<engine::ui::Button>;

// The type of &UIPause::btnClose is a pointer to a member of FreezingScreen, the class that
// declares it. The cast turns it into a pointer to a member of T, so the field is registered
// against the screen's own class. T must derive from FreezingScreen, or this does not compile.
template <typename T>
ButtonRef T::*CloseButton() {
    return static_cast<ButtonRef T::*>(&FreezingScreen::btnClose);
}

}  // namespace

void RegisterConsentComponents() {
    using Page = UiScreenHello::PageType;
    // These names are what a template writes as the type of an entry in pages; renaming one here
    // breaks the templates that use it.
    engine::RegisterEnum<Page>({{"Welcome", int64_t(Page::Welcome)},
                                {"Description", int64_t(Page::Description)},
                                {"Select", int64_t(Page::Select)},
                                {"Warning", int64_t(Page::Warning)}});
    RegisterScreen<UiScreenHello>("UiScreenHello")
        .Field("pages", &UiScreenHello::pages)
        .Field("analyticsToggle", &UiScreenHello::analyticsToggle)
        .Field("advertisingToggle", &UiScreenHello::advertisingToggle)
        .Field("welcomeNextButton", &UiScreenHello::welcomeNextButton)
        .Field("descriptionNextButton", &UiScreenHello::descriptionNextButton)
        .Field("selectConfirmButton", &UiScreenHello::selectConfirmButton)
        .Field("warningBackButton", &UiScreenHello::warningBackButton)
        .Field("warningPassButton", &UiScreenHello::warningPassButton);
    // UIRateUs declares its own btnClose and derives from UIScreen directly, so it needs no
    // CloseButton cast.
    RegisterScreen<UIRateUs>("UIRateUs")
        .Field("starsUpvote", &UIRateUs::starsUpvote)
        .Field("btnOk", &UIRateUs::btnOk)
        .Field("okLock", &UIRateUs::okLock)
        .Field("starButtons", &UIRateUs::starButtons)
        .Field("btnClose", &UIRateUs::btnClose);
    RegisterScreen<UIPause>("UIPause").Field("btnClose", CloseButton<UIPause>());
    RegisterScreen<UIExit>("UIExit")
        .Field("btnClose", CloseButton<UIExit>())
        .Field("btnQuit", &UIExit::btnQuit);

    auto& r = engine::ComponentRegistry::Get();
    r.Register<WarningHello>("WarningHello")
        .Field("parentTransform", &WarningHello::parentTransform)
        .Field("thisRoot", &WarningHello::thisRoot)
        .Field("uiRoot", &WarningHello::uiRoot)
        .Field("bannerButton", &WarningHello::bannerButton);
    r.Register<TextReplacer>("TextReplacer")
        .Field("target", &TextReplacer::target)
        .Field("parameter", &TextReplacer::parameter);
    r.Register<TextUrl>("TextUrl");
    // Only font comes from the template; the text member is filled in by Awake.
    r.Register<LocalizeReplaceFont>("LocalizeReplaceFont").Field("font", &LocalizeReplaceFont::font);
    r.Register<DeploymentText>("DeploymentText").Field("key", &DeploymentText::key);

    // The ads controller sits below the screens and only asks for the banner; the banner answers
    // for the rest of the run, also before a scene has one (it then shows when it comes).
    static const engine::ListenerId bannerListener =
        AdsController::ConsentWarningRequested.Add([] { WarningHello::ShowWhenReady(); });
    (void)bannerListener;
}

}  // namespace game
