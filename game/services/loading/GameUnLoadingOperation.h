#pragma once
// Start-up step: unloads the loading scene (objects kept across scene unloads stay), then the
// settle wait on the time the unload took. It ends the pipeline.

#include "game/services/loading/LoadingOperation.h"

namespace game {

class GameUnLoadingOperation : public LoadingOperation {
public:
    static constexpr const char* LOADING_SCENE = "LoadingBar";

    /// The scene to unload (scene data; the loading scene unless a test says otherwise).
    std::string sceneName = LOADING_SCENE;

    std::string Description() const override { return "Подслушиваем рыбу..."; }
    float Delay() const override { return 0.1f; }
    LoadingTask Load(ProgressCallback onProgress) override;

private:
    engine::Routine Run(ProgressCallback onProgress, LoadingTask task);
};

}  // namespace game
