/*
 * Starts the attribution service and ends the step early as failed if that does not work;
 * otherwise a routine supplies the closing wait.
 */
#include "game/services/loading/AttributionSdkInit.h"

#include "engine/core/Log.h"
#include "platform/attribution/AttributionStartup.h"

namespace game {

LoadingTask AttributionSdkInit::Load(ProgressCallback onProgress) {
    engine::Log::Info("Initialize attribution");
    Report(onProgress, Delay());
    platform::AttributionStartup* startup = attributionObjectScript.Get();
    if (!startup) return LoadingTask::Failed("the attribution step has no attribution start-up component");
    // An empty string means the service started; other text becomes the task's failure message,
    // and Run is not entered.
    if (std::string error = startup->StartAttribution(); !error.empty()) return LoadingTask::Failed(error);
    return RunAsTask(Run(std::move(onProgress)));
}

engine::Routine AttributionSdkInit::Run(ProgressCallback onProgress) {
    Report(onProgress, 1.0f);
    co_await engine::WaitMilliseconds(1000.0);
}

}  // namespace game
