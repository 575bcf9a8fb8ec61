/*
 * Resolves the key and the app identifier, then passes them to the shared AttributionService.
 */
#include "platform/attribution/AttributionStartup.h"

#include "platform/Deployment.h"
#include "platform/attribution/AttributionService.h"

namespace platform {

std::string AttributionStartup::StartAttribution() const {
    const Deployment& d = Deployment::Current();
    std::string key = devKey.empty() ? d.Get(Deployment::ATTRIBUTION_KEY) : devKey;
    // The component's own field wins, then the deployment value, then DEFAULT_APP_ID.
    std::string app = !appId.empty() ? appId : d.Has(APP_ID_NAME) ? d.Get(APP_ID_NAME) : DEFAULT_APP_ID;
    return AttributionService::Get().Start(key, app);
}

}  // namespace platform
