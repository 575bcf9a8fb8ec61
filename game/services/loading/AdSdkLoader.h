#pragma once
// Start-up step: the ad service. Gives it its key and starts it, then waits for the ads
// controller's AdSdkLoaded for at most TIME_LIMIT seconds, then the settle wait on the measured
// time. When the service never starts, rewarded videos stay unavailable and the start-up goes on.

#include "engine/core/Event.h"
#include "game/services/loading/LoadingOperation.h"

namespace game {

class AdSdkLoader : public LoadingOperation {
public:
    static constexpr float TIME_LIMIT = 10.0f;

    std::string Description() const override { return "Кормим хомячков..."; }
    float Delay() const override { return 0.5f; }
    LoadingTask Load(ProgressCallback onProgress) override;

    /// The ad service has started (AdSdkLoaded was raised).
    bool loaded = false;

    void OnSdkInitialized();
    void OnDestroy() override;

private:
    engine::Routine Run(ProgressCallback onProgress);
    engine::ListenerId _listener = 0;
};

}  // namespace game
