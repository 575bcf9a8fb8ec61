#pragma once
// One step of the start-up pipeline, as the ads controller sees it.

#include "game/services/loading/LoadingTask.h"

#include <functional>
#include <string>

namespace game {

class ILoadingOperation {
public:
    using ProgressCallback = std::function<void(float)>;

    virtual ~ILoadingOperation() = default;
    /// A line describing the step for a loading screen.
    virtual std::string Description() const = 0;
    /// The progress value the step reports when it begins (0..1).
    virtual float Delay() const = 0;
    /// Starts the step on the main thread; the task completes (or fails) when the step is done.
    /// onProgress may be empty; the step reports progress values through it.
    virtual LoadingTask Load(ProgressCallback onProgress) = 0;
};

}  // namespace game
