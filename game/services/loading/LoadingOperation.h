#pragma once
// The base of every start-up step: a scene component. Its own members only report that they are
// not implemented (Description and Delay log an error and answer "" and 0, Load answers a failed
// task); every real step overrides all three.
//
// Helpers for the steps: SettleWait (a step that measured its own duration waits that many whole
// seconds more) and Report (progress through a callback that may be empty).

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/services/loading/ILoadingOperation.h"

namespace game {

class LoadingOperation : public engine::Component, public ILoadingOperation {
public:
    std::string Description() const override;
    float Delay() const override;
    LoadingTask Load(ProgressCallback onProgress) override;

    /// The whole seconds of a measured duration, rounded towards zero (2.7 -> 2, 0.9 -> 0;
    /// negative -> 0).
    static int SettleSeconds(float measuredSeconds);

protected:
    /// Waits SettleSeconds(measuredSeconds) of real time; no wait at all when that is 0.
    static engine::Routine SettleWait(float measuredSeconds);
    static void Report(const ProgressCallback& onProgress, float value) {
        if (onProgress) onProgress(value);
    }
    /// Runs body as a routine of this component and returns a task that completes when it ends.
    /// Destroying the component stops the routine and leaves the task pending (the pipeline
    /// notices the step is gone).
    LoadingTask RunAsTask(engine::Routine body);
};

}  // namespace game
