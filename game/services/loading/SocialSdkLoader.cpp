/*
 * Starts the social service and holds its task open until the service answers or the time limit
 * passes; both ways complete the task, so a silent service does not stop the start-up.
 */
#include "game/services/loading/SocialSdkLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/social/SocialService.h"

namespace game {

LoadingTask SocialSdkLoader::Load(ProgressCallback onProgress) {
    return RunAsTask(Run(std::move(onProgress)));
}

engine::Routine SocialSdkLoader::Run(ProgressCallback onProgress) {
    engine::Log::Info("Initialize social service");
    Report(onProgress, Delay());
    // Set before Initialize, so an answer given during that call clears it and the loop is
    // skipped.
    startTimer = true;
    // The answer may come after this component is gone, so the callback holds a Ref and tests it.
    engine::Ref<SocialSdkLoader> self(this);
    platform::SocialService::Get().Initialize([self] {
        engine::Log::Info("social service initialized");
        if (SocialSdkLoader* step = self.Get()) step->startTimer = false;
    });
    while (startTimer) {
        co_await engine::NextFrame();
        timer += engine::Time::unscaledDeltaTime();
        if (timer >= TIME_LIMIT) break;
    }
    co_await SettleWait(timer);
    Report(onProgress, timer);
}

}  // namespace game
