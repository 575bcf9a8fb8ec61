#pragma once
// Start-up step: loads the game scene beside the loaded ones and makes it the active scene (so
// objects made later without a parent belong to it), then the settle wait on the time the load
// took. Fails (after the load ends) when the scene could not be loaded.

#include "game/services/loading/LoadingOperation.h"

namespace game {

class GameLoadingOperation : public LoadingOperation {
public:
    static constexpr const char* GAME_SCENE = "MainScene";

    /// The scene to add (scene data; the game scene unless a test says otherwise).
    std::string sceneName = GAME_SCENE;

    std::string Description() const override { return "Откапываем кротов..."; }
    float Delay() const override { return 0.1f; }
    LoadingTask Load(ProgressCallback onProgress) override;

private:
    engine::Routine Run(ProgressCallback onProgress, LoadingTask task);
};

}  // namespace game
