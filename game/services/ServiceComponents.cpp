/*
 * Tells the component registry which service components exist and which of their members can be
 * set by name. Each Register call ties a C++ type to a string, and the Field calls chained to it
 * tie strings to members.
 */
#include "game/services/ServiceComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/AdsController.h"
#include "game/services/NotificationWrapper.h"
#include "game/services/Silencer.h"
#include "game/services/loading/AdSdkLoader.h"
#include "game/services/loading/AnalyticsSdkInit.h"
#include "game/services/loading/AttributionSdkInit.h"
#include "game/services/loading/GameLoadingOperation.h"
#include "game/services/loading/GameUnLoadingOperation.h"
#include "game/services/loading/LoadingCurtain.h"
#include "game/services/loading/LoadingOperation.h"
#include "game/services/loading/ProgressFill.h"
#include "game/services/loading/SocialSdkLoader.h"
#include "platform/attribution/AttributionStartup.h"

namespace game {

// The strings are separate from the C++ identifiers: renaming a class or member leaves them
// unchanged, while changing a string breaks data that still uses the old one.
void RegisterServiceComponents() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<AdsController>("AdsController")
        .Field("iLoadingOperations", &AdsController::iLoadingOperations);
    r.Register<LoadingOperation>("LoadingOperation");
    r.Register<AnalyticsSdkInit>("AnalyticsSdkInit");
    // The component's header only forward-declares AttributionStartup; the include above supplies
    // the full type for this reference.
    r.Register<AttributionSdkInit>("AttributionSdkInit")
        .Field("attributionObjectScript", &AttributionSdkInit::attributionObjectScript);
    r.Register<SocialSdkLoader>("SocialSdkLoader");
    // The public member loaded is not bound: it is run-time state that starts false.
    r.Register<AdSdkLoader>("AdSdkLoader");
    r.Register<GameLoadingOperation>("GameLoadingOperation")
        .Field("sceneName", &GameLoadingOperation::sceneName);
    r.Register<GameUnLoadingOperation>("GameUnLoadingOperation")
        .Field("sceneName", &GameUnLoadingOperation::sceneName);
    r.Register<ProgressFill>("ProgressFill")
        .Field("fillImage", &ProgressFill::fillImage)
        .Field("loadingText", &ProgressFill::loadingText);
    r.Register<LoadingCurtain>("LoadingCurtain")
        .Field("group", &LoadingCurtain::group)
        .Field("gameScene", &LoadingCurtain::gameScene)
        .Field("fadeSeconds", &LoadingCurtain::fadeSeconds);
    // The last two have nothing to bind; their work starts from Awake.
    r.Register<NotificationWrapper>("NotificationWrapper");
    r.Register<Silencer>("Silencer");
}

}  // namespace game
