/*
 * Removes the named scene from the world, counts the real time that takes, and ends the task only
 * after the settle wait. Load hands the routine a copy of the task it returns, so both share one
 * state.
 */
#include "game/services/loading/GameUnLoadingOperation.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace game {

LoadingTask GameUnLoadingOperation::Load(ProgressCallback onProgress) {
    LoadingTask task;
    StartRoutine(Run(std::move(onProgress), task));
    return task;
}

engine::Routine GameUnLoadingOperation::Run(ProgressCallback onProgress, LoadingTask task) {
    engine::Log::Info("<color=yellow>Unloading Loading Scene</color>");
    Report(onProgress, Delay());
    std::shared_ptr<engine::SceneOperation> op = engine::World::Instance()->UnloadSceneAsync(sceneName);
    float timer = 0.0f;
    while (!op->isDone) {
        co_await engine::NextFrame();
        timer += engine::Time::unscaledDeltaTime();
    }
    Report(onProgress, timer);
    co_await SettleWait(timer);
    // Tested only after the wait, so a failed unload also reports progress and settles before the
    // task fails.
    if (op->failed)
        task.Fail("the scene '" + sceneName + "' could not be unloaded");
    else
        task.Complete();
}

}  // namespace game
