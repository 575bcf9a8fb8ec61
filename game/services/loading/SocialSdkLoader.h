#pragma once
// Start-up step: the social service. Waits for its start-up answer for at most TIME_LIMIT
// seconds, then the settle wait on the measured time.

#include "game/services/loading/LoadingOperation.h"

namespace game {

class SocialSdkLoader : public LoadingOperation {
public:
    static constexpr float TIME_LIMIT = 5.0f;

    std::string Description() const override { return "Догоняем гепардов..."; }
    float Delay() const override { return 0.1f; }
    LoadingTask Load(ProgressCallback onProgress) override;

    /// Waiting for the service's answer.
    bool startTimer = false;
    /// Real seconds waited for the answer.
    float timer = 0.0f;

private:
    engine::Routine Run(ProgressCallback onProgress);
};

}  // namespace game
