/*
 * Runs the debug panel on top of the game: it owns the ImGui context, starts the SDL2 and OpenGL 3
 * backends, and ties them to the window's events and the renderer's overlay event. Input arrives
 * through EventHook, which also toggles the panel on F1, and DrawOverlay runs one whole ImGui
 * frame per overlay event while the panel is visible. The destructor uses both the window and the
 * renderer, so the host must be destroyed before them.
 */
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/DebugPanelHost.h"
#include "engine/window/Window.h"
#include "engine/window/drivers/WindowNative.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>

namespace engine::ui {

namespace {
// The one live host: Create refuses a second while this is set, and the destructor clears it.
DebugPanelHost* g_host = nullptr;
constexpr const char* GLSL_VERSION = "#version 330 core";
}  // namespace

// The window's event hook; a named type so the host can find and remove exactly its own hook.
struct DebugPanelHost::EventHook {
    DebugPanelHost* host;

    bool operator()(const SDL_Event& e) const {
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F1) {
            // Key repeats are claimed but ignored, so holding F1 toggles once instead of
            // flickering.
            if (!e.key.repeat) host->Toggle();
            return true;
        }
        if (e.type == SDL_KEYUP && e.key.keysym.scancode == SDL_SCANCODE_F1) return true;
        // Closed, ImGui sees nothing: its input would pile up without frames to use it.
        if (!host->IsOpen()) return false;
        ImGui::SetCurrentContext(host->_context);
        ImGui_ImplSDL2_ProcessEvent(&e);
        // ImGui works out the capture flags in NewFrame, so they describe the last drawn frame,
        // not this event.
        const ImGuiIO& io = ImGui::GetIO();
        switch (e.type) {
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEWHEEL:
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                return io.WantCaptureMouse;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
            case SDL_TEXTINPUT:
                return io.WantCaptureKeyboard;
            // Other events, such as window changes, reach ImGui but are never claimed.
            default:
                return false;
        }
    }
};

DebugPanelHost::DebugPanelHost(Window& window, RenderSystem& renderer, DebugOptions& options)
    : _window(window), _renderer(renderer), _panel(options) {}

std::unique_ptr<DebugPanelHost> DebugPanelHost::Create(Window& window, RenderSystem& renderer,
                                                       DebugOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    if (g_host) return fail("a debug panel host already exists");
    Window::Native& native = window.native();
    if (!native.window || !native.glContext) return fail("the window has no OpenGL context");

    std::unique_ptr<DebugPanelHost> host(new DebugPanelHost(window, renderer, options));
    // From here on a failed return destroys the host, and its destructor frees the slot again and
    // shuts down just the backends whose flags were set.
    g_host = host.get();
    IMGUI_CHECKVERSION();
    host->_context = ImGui::CreateContext();
    ImGui::SetCurrentContext(host->_context);
    ImGui::StyleColorsDark();
    DebugPanel::UseConfigIni(host->_context);
    SDL_GL_MakeCurrent(native.window, native.glContext);
    if (!ImGui_ImplSDL2_InitForOpenGL(native.window, native.glContext))
        return fail("Dear ImGui's SDL2 backend could not start");
    host->_sdlBackend = true;
    if (!ImGui_ImplOpenGL3_Init(GLSL_VERSION)) return fail("Dear ImGui's OpenGL 3 backend could not start");
    host->_glBackend = true;

    // The hook holds a plain pointer to the host, which is why the destructor has to take it out.
    native.eventHooks.push_back(EventHook{host.get()});
    host->_overlayListener = renderer.PostUiOverlay.Add([h = host.get()] { h->DrawOverlay(); });
    return host;
}

DebugPanelHost::~DebugPanelHost() {
    _renderer.PostUiOverlay.Remove(_overlayListener);
    Window::Native& native = _window.native();
    std::erase_if(native.eventHooks, [this](const std::function<bool(const SDL_Event&)>& hook) {
        // target gives null for a hook of another type, so hooks added by others stay in the list.
        const EventHook* mine = hook.target<EventHook>();
        return mine && mine->host == this;
    });
    if (_context) {
        ImGui::SetCurrentContext(_context);
        // Deleting the backend's GL objects needs their GL context to be current.
        if (native.window && native.glContext) SDL_GL_MakeCurrent(native.window, native.glContext);
        // Backends go before the context, since they keep their data in it.
        if (_glBackend) ImGui_ImplOpenGL3_Shutdown();
        if (_sdlBackend) ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(_context);  // writes the window settings file
    }
    if (g_host == this) g_host = nullptr;
}

void DebugPanelHost::DrawOverlay() {
    if (!_panel.visible) {
        // ImGui may have left a resize or text cursor behind.
        if (_drewLastFrame) SDL_SetCursor(SDL_GetDefaultCursor());
        _drewLastFrame = false;
        return;
    }
    ImGui::SetCurrentContext(_context);
    ImGui_ImplOpenGL3_NewFrame();
    // Has to precede ImGui::NewFrame, which needs the display size and time step set here.
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // The close button may clear visible in here; this frame is still finished, and the next call
    // takes the hidden branch.
    _panel.Draw(_context);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    _drewLastFrame = true;
}

}  // namespace engine::ui
