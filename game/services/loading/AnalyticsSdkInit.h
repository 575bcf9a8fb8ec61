#pragma once
// Start-up step: the analytics services. Runs the analytics dependency check and waits for its
// completion step, which applies the stored analytics answer (with none yet, events wait for
// the consent screen's) and, on a device that never started a level, sends the two first-launch revenue
// events. No time limit: the step lasts as long as the check.

#include "game/services/loading/LoadingOperation.h"

namespace game {

class AnalyticsSdkInit : public LoadingOperation {
public:
    static constexpr const char* FIRST_LAUNCH_EVENT_1 = "fib_low_value_0_01";
    static constexpr const char* FIRST_LAUNCH_EVENT_2 = "fib_low_value_0_05";

    std::string Description() const override { return "Снимаем с деревьев панд..."; }
    float Delay() const override { return 0.1f; }
    LoadingTask Load(ProgressCallback onProgress) override;

    /// The completion step of the dependency check (it may run on a worker thread): applies the
    /// saved analytics consent when the player has answered and sends the first-launch events
    /// when no level was ever started and the check found everything available.
    /// failureReason: empty when available.
    static void OnDependenciesChecked(const std::string& failureReason);

private:
    engine::Routine Run(ProgressCallback onProgress);
};

}  // namespace game
