#pragma once
// The debug panel in the game window: a Dear ImGui context on the window's OpenGL context with
// ImGui's SDL2 and OpenGL 3 backends, drawn over the finished frame (RenderSystem::PostUiOverlay).
//
// F1 opens and closes the panel (the game never opens it, and never sees F1). While the panel is
// open ImGui gets the window's events, and takes the mouse and keyboard ones it wants (the game
// does not see those); while it is closed every event goes to the game. ImGui keeps its window
// settings in Window::ImGuiSettingsPath().
//
// Create after the window and the render system (the OpenGL context current), destroy before
// both: the destructor unhooks, shuts the backends down and destroys the ImGui context while the
// OpenGL context still exists. The options must outlive the host. Main thread only; one at a time.

#include "engine/core/Event.h"
#include "engine/ui/DebugPanel.h"

#include <memory>
#include <string>

struct ImGuiContext;

namespace engine {
class RenderSystem;
class Window;
}  // namespace engine

namespace engine::ui {

class DebugOptions;

class DebugPanelHost {
public:
    /// nullptr with the reason in *error when ImGui's backends cannot start or a host exists.
    static std::unique_ptr<DebugPanelHost> Create(Window& window, RenderSystem& renderer,
                                                  DebugOptions& options, std::string* error = nullptr);
    ~DebugPanelHost();
    DebugPanelHost(const DebugPanelHost&) = delete;
    DebugPanelHost& operator=(const DebugPanelHost&) = delete;

    bool IsOpen() const { return _panel.visible; }
    void SetOpen(bool open) { _panel.visible = open; }
    void Toggle() { _panel.Toggle(); }
    ImGuiContext* Context() const { return _context; }

private:
    struct EventHook;
    DebugPanelHost(Window& window, RenderSystem& renderer, DebugOptions& options);
    void DrawOverlay();

    Window& _window;
    RenderSystem& _renderer;
    DebugPanel _panel;
    ImGuiContext* _context = nullptr;
    bool _sdlBackend = false;
    bool _glBackend = false;
    bool _drewLastFrame = false;
    ListenerId _overlayListener = 0;
};

}  // namespace engine::ui
