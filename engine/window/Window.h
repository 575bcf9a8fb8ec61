#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, portrait 540 x 960 by default,
// resizable, high-DPI aware (the screen size is the drawable size), borderless fullscreen on F11
// and Alt+Enter, vsync (adaptive where the driver has it, else on) and the target frame rate.
//
// PumpEvents turns the platform's events into Input and Screen state once per frame (a game
// controller's buttons by PadButton, its left stick pushed over as the D-pad) and raises the
// application's pause when the window loses focus or is minimised (resume when it is back).
// Present shows the frame. Create the RenderSystem after the window and destroy it before.
// One window at a time. Main thread only.

#include "engine/core/Event.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct WindowOptions {
    std::string title = "Houseflip";
    /// Window size in window coordinates (the windowed size; remembered by the app).
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    /// No visible window (tests draw offscreen).
    bool hidden = false;
    /// Allows running without a display (SDL's offscreen driver); otherwise Create refuses.
    bool allowNoDisplay = false;
    bool vsync = true;
    /// The window's icon for the taskbar and the window switcher: a square picture of iconSize
    /// pixels, RGBA8 with straight alpha, top row first. Empty: the desktop's default.
    std::vector<uint8_t> iconRgba;
    int iconSize = 0;
};

class Window {
public:
    /// The window's class (X11 WM_CLASS, Wayland app id): the desktop entry's id, so desktops
    /// match the window to its menu entry and icon (the entry's StartupWMClass says the same).
    static constexpr const char* APP_ID = HF_DESKTOP_ID;
    static constexpr int MIN_WIDTH = 180;
    static constexpr int MIN_HEIGHT = 320;

    /// nullptr with a message in *error when there is no display (and allowNoDisplay is off),
    /// SDL cannot start, or no OpenGL 3.3 core context can be made.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
    /// The open window, or nullptr (headless runs, tests without one).
    static Window* Active();
    /// Whether a display seems to be there (DISPLAY or WAYLAND_DISPLAY set); why not in *why.
    static bool DisplayAvailable(std::string* why = nullptr);
    ~Window();

    /// Handles every pending event; false once the player has asked to close the window.
    bool PumpEvents();
    /// Shows the frame; waits as needed so frames come no faster than Time::targetFrameRate().
    void Present();
    /// Seconds the last Present waited for Time::targetFrameRate (0 without a cap).
    double LastPaceWaitSeconds() const { return _lastPaceWait; }

    bool QuitRequested() const { return _quit; }
    /// Window coordinates.
    glm::ivec2 Size() const;
    /// The last size the window had while not fullscreen: store it to open at that size again.
    glm::ivec2 WindowedSize() const { return _windowedSize; }
    void SetSize(int width, int height);
    glm::ivec2 DrawableSize() const;
    bool IsFullscreen() const { return _fullscreen; }
    void SetFullscreen(bool fullscreen);
    /// Moves the window out of the way (to the task bar), as a phone moves the app to the back.
    void Minimize();
    void ToggleFullscreen() { SetFullscreen(!_fullscreen); }
    /// 0 off, 1 on, -1 adaptive.
    int SwapInterval() const { return _swapInterval; }
    /// Whether SDL fell back to an offscreen surface (allowed by allowNoDisplay).
    bool IsOffscreen() const { return _offscreen; }

    /// Where Dear ImGui keeps its settings: imgui.ini in the config folder (made if missing).
    static std::string ImGuiSettingsPath();

    /// Raised with the new drawable size after the window changed size.
    Event<int, int> Resized;
    /// Raised after the window went fullscreen (true) or back to its window (false), whoever
    /// asked (F11, Alt+Enter, SetFullscreen); the app stores it to open the same way next time.
    Event<bool> FullscreenChanged;

    struct Native;
    Native& native() { return *_native; }

private:
    Window();
    void RefreshScreen();
    void UpdatePause();

    std::unique_ptr<Native> _native;
    bool _quit = false;
    bool _fullscreen = false;
    bool _offscreen = false;
    bool _focused = true;
    bool _minimized = false;
    bool _paused = false;
    int _swapInterval = 0;
    glm::ivec2 _windowedSize{540, 960};
    uint64_t _lastPresent = 0;
    double _lastPaceWait = 0.0;
};

}  // namespace engine
