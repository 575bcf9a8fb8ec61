#pragma once
// The attribution service's start-up component, placed in the loading scene: it holds the
// service's developer key and app identifier and starts the service when asked. Empty fields
// fall back to the deployment values ATTRIBUTION_KEY and ATTRIBUTION_APP_ID.

#include "engine/core/Component.h"

#include <string>

namespace platform {

class AttributionStartup : public engine::Component {
public:
    static constexpr const char* APP_ID_NAME = "ATTRIBUTION_APP_ID";
    static constexpr const char* DEFAULT_APP_ID = "org.houseflip.game";

    std::string devKey;
    std::string appId;

    /// Starts the service; returns an error text, empty on success.
    std::string StartAttribution() const;
};

}  // namespace platform
