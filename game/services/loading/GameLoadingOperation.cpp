#include "game/services/loading/GameLoadingOperation.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace game {

LoadingTask GameLoadingOperation::Load(ProgressCallback onProgress) {
    LoadingTask task;
    StartRoutine(Run(std::move(onProgress), task));
    return task;
}

engine::Routine GameLoadingOperation::Run(ProgressCallback onProgress, LoadingTask task) {
    engine::Log::Info("<color=yellow>Initialize Game Scene</color>");
    Report(onProgress, Delay());
    engine::World* world = engine::World::Instance();
    std::shared_ptr<engine::SceneOperation> op =
        world->LoadSceneAsync(sceneName, engine::World::LoadMode::Additive);
    // Objects made without a parent go into the active scene; they must belong to the game
    // scene, not to the loading scene that is unloaded next. With no active scene the added
    // scene becomes active before its objects are created.
    const std::string previousActive = world->ActiveScene() ? world->ActiveScene()->Name() : std::string{};
    world->SetActiveScene(nullptr);
    op->completed.Add([world, name = sceneName] {
        if (engine::World::Instance() != world) return;
        if (engine::Scene* scene = world->GetScene(name)) world->SetActiveScene(scene);
    });
    float timer = 0.0f;
    while (!op->isDone) {
        co_await engine::NextFrame();
        timer += engine::Time::unscaledDeltaTime();
    }
    if (op->failed && !world->ActiveScene()) world->SetActiveScene(world->GetScene(previousActive));
    Report(onProgress, timer);
    co_await SettleWait(timer);
    if (op->failed)
        task.Fail("the scene '" + sceneName + "' could not be loaded");
    else
        task.Complete();
}

}  // namespace game
