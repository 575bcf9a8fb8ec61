#pragma once
// Engine-internal access to the window's SDL handles, for code that must talk to SDL itself
// (the Dear ImGui backends). Game code never includes this.

#include "engine/window/Window.h"

#include <SDL.h>

#include <functional>
#include <vector>

namespace engine {

struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext glContext = nullptr;
    /// Called with every SDL event before the game sees it; a hook returning true takes the
    /// event (the game's input does not see it), as the debug panel does while it has the mouse.
    std::vector<std::function<bool(const SDL_Event&)>> eventHooks;
};

}  // namespace engine
