/*
 * Starts the ad service and waits, frame by frame, until the AdSdkLoaded listener sets loaded or
 * the time limit passes.
 */
#include "game/services/loading/AdSdkLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/services/AdsController.h"
#include "platform/Deployment.h"
#include "platform/ads/HouseAdNetwork.h"

namespace game {

LoadingTask AdSdkLoader::Load(ProgressCallback onProgress) {
    return RunAsTask(Run(std::move(onProgress)));
}

void AdSdkLoader::OnSdkInitialized() {
    loaded = true;
    engine::Log::Info("ad service initialized");
    AdsController::AdSdkLoaded.Remove(std::exchange(_listener, 0));
}

void AdSdkLoader::OnDestroy() {
    // The listener captures this, so it must not outlive the component. The exchange zeroes the
    // id, so it is removed once.
    if (_listener) AdsController::AdSdkLoaded.Remove(std::exchange(_listener, 0));
}

engine::Routine AdSdkLoader::Run(ProgressCallback onProgress) {
    engine::Log::Info("Initialize ad service");
    Report(onProgress, Delay());
    // Added before InitializeSdk so that an event raised during that call is not missed; the loop
    // is then skipped and count stays 0.
    if (!_listener) _listener = AdsController::AdSdkLoaded.Add([this] { OnSdkInitialized(); });
    auto& network = platform::ads::HouseAdNetwork::Get();
    network.SetSdkKey(platform::Deployment::Current().Get(platform::Deployment::AD_SERVICE_KEY));
    network.InitializeSdk();
    float count = 0.0f;
    while (!loaded) {
        co_await engine::NextFrame();
        count += engine::Time::unscaledDeltaTime();
        if (count >= TIME_LIMIT) {
            engine::Log::Warning("the ad service did not start within {} s", TIME_LIMIT);
            break;
        }
    }
    Report(onProgress, count);
    co_await SettleWait(count);
}

}  // namespace game
