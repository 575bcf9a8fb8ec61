/*
 * Supplies the fallback answers of a step and two helpers: SettleWait pauses for the whole seconds
 * of a measured time, and RunAsTask ties the end of a routine to a LoadingTask.
 */
#include "game/services/loading/LoadingOperation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <cmath>

namespace game {

std::string LoadingOperation::Description() const {
    engine::Log::Error("{}: the loading step does not implement Description", gameObject().name);
    return {};
}

float LoadingOperation::Delay() const {
    engine::Log::Error("{}: the loading step does not implement Delay", gameObject().name);
    return 0.0f;
}

LoadingTask LoadingOperation::Load(ProgressCallback) {
    return LoadingTask::Failed("the loading step '" + gameObject().name + "' does not implement Load");
}

int LoadingOperation::SettleSeconds(float measuredSeconds) {
    // Written as a negated test so that NaN also gives 0 and never reaches the int conversion.
    if (!(measuredSeconds > 0.0f)) return 0;
    return int(std::floor(measuredSeconds));
}

engine::Routine LoadingOperation::SettleWait(float measuredSeconds) {
    const int seconds = SettleSeconds(measuredSeconds);
    if (seconds > 0) co_await engine::WaitMilliseconds(seconds * 1000.0);
}

namespace {
// Knows only that the body ended, not how, so a step that can fail needs to hold the task itself
// and call Fail on it.
engine::Routine CompleteAfter(engine::Routine body, LoadingTask task) {
    co_await std::move(body);
    task.Complete();
}
}  // namespace

LoadingTask LoadingOperation::RunAsTask(engine::Routine body) {
    LoadingTask task;
    StartRoutine(CompleteAfter(std::move(body), task));
    return task;
}

}  // namespace game
