#pragma once
// Start-up step: the attribution service, started through its start-up component; the step then
// always takes one more second.

#include "engine/core/Object.h"
#include "game/services/loading/LoadingOperation.h"

namespace platform {
class AttributionStartup;
}

namespace game {

class AttributionSdkInit : public LoadingOperation {
public:
    /// The attribution service's start-up component (scene data).
    engine::Ref<platform::AttributionStartup> attributionObjectScript;

    std::string Description() const override { return "Гладим котов..."; }
    float Delay() const override { return 0.1f; }
    /// Fails at once when the start-up component is missing or the service refuses to start.
    LoadingTask Load(ProgressCallback onProgress) override;

private:
    engine::Routine Run(ProgressCallback onProgress);
};

}  // namespace game
