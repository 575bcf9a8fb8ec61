/*
 * Opens the game's one SDL window with an OpenGL 3.3 core context, turns SDL events into engine
 * input and paces frames. Create checks for a display, starts SDL, builds the window and context,
 * and only then publishes the window as the active one; the destructor undoes this. PumpEvents
 * drains the event queue, feeding Input, Screen and the World's pause state, and Present swaps
 * buffers and waits out the frame. The open controllers live in a map shared by the event loop,
 * the rumble handler and the destructor.
 */
#include "engine/window/Window.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/window/Input.h"
#include "engine/window/drivers/WindowNative.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

namespace engine {

namespace {

// Non-owning: the caller holds the unique_ptr. It is set once Create can no longer fail and
// cleared by the destructor, and while it is set Create refuses a second window.
Window* g_window = nullptr;

// Letters, 1 to 9 and F1 to F12 are mapped by offset, so those Key enumerators must stay
// consecutive and in SDL's order: F5 is 4 past F1 in both. Scancodes name physical positions, so
// the keyboard layout does not matter.
Key ToKey(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return Key(int(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return Key(int(Key::Num1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return Key(int(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        // SDL places 0 after 9, outside the run from 1 to 9 handled above, so it needs its own
        // case.
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        // The keypad's Enter is folded into Return, so game code has one key to test.
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_INSERT:
            return Key::Insert;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_PAGEUP:
            return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return Key::PageDown;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_MINUS:
            return Key::Minus;
        case SDL_SCANCODE_EQUALS:
            return Key::Equals;
        case SDL_SCANCODE_COMMA:
            return Key::Comma;
        case SDL_SCANCODE_PERIOD:
            return Key::Period;
        case SDL_SCANCODE_SLASH:
            return Key::Slash;
        case SDL_SCANCODE_GRAVE:
            return Key::Grave;
        default:
            return Key::Unknown;
    }
}

// Buttons without a PadButton counterpart, such as the stick clicks, give nullopt, and the event
// loop then drops them.
std::optional<PadButton> ToPadButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DPadRight;
        default:
            return std::nullopt;
    }
}

// The left stick pushed well over to one side counts as that D-pad button held, so menus can be
// walked with either; it lets go once the stick is back near the middle (a gap between the two,
// so a stick resting near the threshold does not chatter).
constexpr Sint16 STICK_PRESS = 20000, STICK_RELEASE = 12000;

// Handles one axis event by itself, keeping no state between calls. With rightward values, 21000
// presses right, 15000 changes nothing for right because it lies between the two thresholds, and
// 11000 releases it. SDL's vertical axis grows downwards, so low values mean up.
void StickAsDPad(SDL_JoystickID id, Uint8 axis, Sint16 value) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
    const PadButton low = horizontal ? PadButton::DPadLeft : PadButton::DPadUp;
    const PadButton high = horizontal ? PadButton::DPadRight : PadButton::DPadDown;
    const int v = value;
    if (v <= -STICK_PRESS) Input::ControllerButton(id, low, true);
    if (v >= STICK_PRESS) Input::ControllerButton(id, high, true);
    // Releases are tested separately from presses, so a jump from -25000 to 25000 in one event
    // presses high and also lets go of low. They are sent whether or not the button was held.
    if (v > -STICK_RELEASE) Input::ControllerButton(id, low, false);
    if (v < STICK_RELEASE) Input::ControllerButton(id, high, false);
}

// Open pads by joystick instance id. The map owns the handles: each is closed when its pad is
// unplugged, or by the window's destructor.
std::map<SDL_JoystickID, SDL_GameController*>& Controllers() {
    static std::map<SDL_JoystickID, SDL_GameController*> c;
    return c;
}

// Lets callers pass a null error when they don't want the message.
void Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
}

}  // namespace

Window::Window() : _native(std::make_unique<Native>()) {}

// Looks only at the environment and does not try to connect. A variable that is set but empty
// counts as unset, and why is written only when the answer is false.
bool Window::DisplayAvailable(std::string* why) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 && *x11) || (wayland && *wayland)) return true;
    if (why) *why = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

// Returns null on failure, with the reason in error if given. The order matters: environment and
// hints come before SDL_Init, GL attributes before the window, and the window before its context.
std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    if (g_window) {
        Fail(error, "a window is already open");
        return nullptr;
    }
    std::string why;
    const bool display = DisplayAvailable(&why);
    if (!display && !options.allowNoDisplay) {
        Fail(error, why + ". Start the game with --headless, or inside a desktop session (or xvfb-run).");
        return nullptr;
    }
    // The window class and application name are the game's id, so desktops group and name it.
    setenv("SDL_VIDEO_X11_WMCLASS", APP_ID, 0);
    // The final 0 means do not overwrite, so a value already in the user's environment wins.
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", APP_ID, 0);
    SDL_SetHint(SDL_HINT_APP_NAME, "Houseflip");
    SDL_SetHint("SDL_VIDEO_X11_WMCLASS", APP_ID);
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Stops SDL from also reporting mouse clicks as touches, which the finger events would count a
    // second time.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Must come before SDL_Init, which picks the video driver. A driver the user has already
    // chosen in the environment is kept.
    if (!display) setenv("SDL_VIDEODRIVER", "offscreen", 0);

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        Fail(error, std::string("SDL could not start: ") + SDL_GetError());
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // A display variable may be set and SDL may still end up on a driver that shows nothing, so
    // the driver actually in use is checked as well.
    const bool offscreen =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (offscreen && !options.allowNoDisplay) {
        SDL_Quit();
        Fail(error, std::string("no display: SDL fell back to its '") + driver +
                        "' video driver, which shows nothing. Start the game with --headless, or inside a "
                        "desktop session.");
        return nullptr;
    }

    // SDL uses these attributes when it creates the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // the renderer draws straight in when it can
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    std::unique_ptr<Window> w(new Window());
    w->_offscreen = offscreen;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    const int width = std::max(options.width, MIN_WIDTH), height = std::max(options.height, MIN_HEIGHT);
    w->_native->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->_native->window) {
        // The SDL error is read before SDL_Quit, since shutting down may lose the message.
        Fail(error, std::string("could not open a window: ") + SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->_native->window, MIN_WIDTH, MIN_HEIGHT);
    // The buffer must hold exactly four bytes per pixel of a square icon, so a 64-pixel icon needs
    // 16384 bytes; otherwise the icon is skipped and the window still opens. The cast to size_t
    // makes the product unsigned and wide.
    if (options.iconSize > 0 && options.iconRgba.size() == size_t(options.iconSize) * options.iconSize * 4) {
        // SDL copies the pixels, so the surface only borrows the caller's buffer for this call.
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(options.iconRgba.data()),
                                                               options.iconSize, options.iconSize, 32,
                                                               options.iconSize * 4, SDL_PIXELFORMAT_RGBA32);
        if (icon) {
            SDL_SetWindowIcon(w->_native->window, icon);
            SDL_FreeSurface(icon);
        }
    }
    w->_native->glContext = SDL_GL_CreateContext(w->_native->window);
    if (!w->_native->glContext) {
        Fail(error, std::string("could not make an OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(w->_native->window);
        // w is destroyed on return and its destructor destroys a non-null window, so the pointer
        // is cleared to avoid destroying it twice.
        w->_native->window = nullptr;
        SDL_Quit();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->_native->window, w->_native->glContext);
    w->_swapInterval = 0;
    if (options.vsync) {
        // An interval of -1 asks for adaptive sync, where a late frame is swapped at once instead
        // of waiting for the next refresh. Not every driver supports it, so plain sync is tried
        // next; if both are refused, _swapInterval stays 0.
        if (SDL_GL_SetSwapInterval(-1) == 0)
            w->_swapInterval = -1;
        else if (SDL_GL_SetSwapInterval(1) == 0)
            w->_swapInterval = 1;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    w->_windowedSize = {width, height};
    g_window = w.get();
    // The handler captures nothing and reads the map on each call, so pads plugged in later rumble
    // too. Strengths are expected in 0 to 1: 0.5 becomes 32767 of 65535. The |= does not
    // short-circuit, so every pad is tried, and the result is true if at least one accepted.
    Input::SetRumbleHandler([](float low, float high, int ms) {
        bool any = false;
        for (auto& [id, gc] : Controllers())
            any |= SDL_GameControllerRumble(gc, Uint16(low * 0xffff), Uint16(high * 0xffff), Uint32(ms)) == 0;
        return any;
    });
    if (options.fullscreen) w->SetFullscreen(true);
    // Needed even after SetFullscreen, which skips its own refresh when the switch fails.
    w->RefreshScreen();
    // Gives the first Present a starting point for measuring its frame.
    w->_lastPresent = SDL_GetPerformanceCounter();
    return w;
}

// The rumble handler goes first because it walks the controllers closed next. The context is
// deleted before its window, and SDL_Quit comes last because the calls above still need SDL. It
// also runs for a window that Create gave up on, hence the null checks.
Window::~Window() {
    Input::SetRumbleHandler({});
    for (auto& [id, gc] : Controllers()) SDL_GameControllerClose(gc);
    Controllers().clear();
    Input::SetControllerCount(0);
    if (_native->glContext) SDL_GL_DeleteContext(_native->glContext);
    if (_native->window) SDL_DestroyWindow(_native->window);
    if (g_window == this) g_window = nullptr;
    SDL_Quit();
}

glm::ivec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_native->window, &w, &h);
    return {w, h};
}

// In pixels, while Size is in window units; the two differ on high-density displays.
glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_native->window, &w, &h);
    return {w, h};
}

// Leaves fullscreen first, so the size applies to an ordinary window, and raises either side that
// is below the minimum.
void Window::SetSize(int width, int height) {
    if (_fullscreen) SetFullscreen(false);
    SDL_SetWindowSize(_native->window, std::max(width, MIN_WIDTH), std::max(height, MIN_HEIGHT));
    RefreshScreen();
}

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == _fullscreen) return;
    // Taken before the switch, while Size still gives the windowed size.
    if (fullscreen) _windowedSize = Size();
    if (SDL_SetWindowFullscreen(_native->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Could not switch fullscreen {}: {}", fullscreen ? "on" : "off", SDL_GetError());
        return;
    }
    // Set only after SDL succeeds, and before RefreshScreen, which would otherwise record the
    // fullscreen size as the windowed one. Listeners are told last, once Screen is up to date.
    _fullscreen = fullscreen;
    RefreshScreen();
    FullscreenChanged.Invoke(fullscreen);
}

// Null until Create succeeds and again after the window is destroyed. The caller does not own the
// result.
Window* Window::Active() {
    return g_window;
}

void Window::RefreshScreen() {
    const glm::ivec2 size = Size(), drawable = DrawableSize();
    // Pixels per window unit: a drawable 1600 wide in a window 800 wide gives 2. A zero width
    // falls back to 1 rather than dividing by zero.
    const float ppp = size.x > 0 ? float(drawable.x) / float(size.x) : 1.0f;
    Screen::SetDrawableSize(drawable.x, drawable.y, ppp);
    if (!_fullscreen) _windowedSize = size;
}

// The game pauses while the window is unfocused or minimized, so regaining focus alone does not
// resume it if it is still minimized. The World is told only when the combined state changes.
void Window::UpdatePause() {
    const bool paused = !_focused || _minimized;
    if (paused == _paused) return;
    _paused = paused;
    if (World* world = World::Instance()) {
        world->SetApplicationFocused(!paused);
        world->SetApplicationPaused(paused);
    }
}

// Handles all queued events and returns false once a quit has been requested. A quit does not cut
// the loop short, so events behind it are still processed.
bool Window::PumpEvents() {
    Input::BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        bool taken = false;
        // The hook is called before the || so that every hook sees the event, even when an earlier
        // one has taken it.
        for (auto& hook : _native->eventHooks) taken = hook(e) || taken;
        switch (e.type) {
            case SDL_QUIT:
                _quit = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        // Screen is updated before Resized fires, so listeners that read it get
                        // the new size.
                        RefreshScreen();
                        const glm::ivec2 d = DrawableSize();
                        Resized.Invoke(d.x, d.y);
                        break;
                    }
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        _focused = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        _focused = false;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        _minimized = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        _minimized = false;
                        break;
                    default:
                        break;
                }
                UpdatePause();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                // Repeats are skipped here so that holding F11 does not keep flipping the mode.
                // The shortcut ignores taken, so it works even when a hook claims the key.
                if (down && !e.key.repeat) {
                    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                    if (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                        (alt && (e.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                                 e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER))) {
                        ToggleFullscreen();
                        break;  // not a key the game sees
                    }
                }
                if (!taken && !e.key.repeat) Input::KeyEvent(ToKey(e.key.keysym.scancode), down);
                if (taken && !down) Input::KeyEvent(ToKey(e.key.keysym.scancode), false);  // never stuck
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // A touch also arrives as a synthesised click; the finger events already count it.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                // Only a taken press is withheld. The release goes through, so a button pressed
                // before a hook took the mouse does not stay down.
                if (taken && e.type == SDL_MOUSEBUTTONDOWN) break;
                Input::MouseButton(e.type == SDL_MOUSEBUTTONDOWN,
                                   Screen::WindowToScreen({float(e.button.x), float(e.button.y)}));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::MouseMove(Screen::WindowToScreen({float(e.motion.x), float(e.motion.y)}));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (taken && e.type == SDL_FINGERDOWN) break;
                // SDL gives finger positions as fractions of the window, so 0.5 across a window
                // 800 wide becomes 400 before the conversion to screen coordinates.
                const glm::ivec2 size = Size();
                const glm::vec2 p =
                    Screen::WindowToScreen({e.tfinger.x * float(size.x), e.tfinger.y * float(size.y)});
                const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                           : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                    : PointerPhase::Move;
                Input::Finger(phase, int64_t(e.tfinger.fingerId), p);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which)) {
                    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
                    // Here cdevice.which is a device index, while the removal event carries an
                    // instance id, so the id is looked up from the handle. Opening a pad twice
                    // only adds a reference in SDL, and the extra one is given back.
                    if (Controllers().count(id))
                        SDL_GameControllerClose(gc);
                    else
                        Controllers()[id] = gc;
                    Input::SetControllerCount(int(Controllers().size()));
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (auto it = Controllers().find(e.cdevice.which); it != Controllers().end()) {
                    // An unplugged pad sends no more releases, so each button is let go before the
                    // handle is closed. The loop relies on PadButton values running from 0 up to
                    // Count.
                    for (int b = 0; b < int(PadButton::Count); ++b)
                        Input::ControllerButton(it->first, PadButton(b), false);
                    SDL_GameControllerClose(it->second);
                    Controllers().erase(it);
                    Input::SetControllerCount(int(Controllers().size()));
                }
                break;
            case SDL_CONTROLLERAXISMOTION:
                StickAsDPad(e.caxis.which, e.caxis.axis, e.caxis.value);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                if (const std::optional<PadButton> button = ToPadButton(e.cbutton.button))
                    Input::ControllerButton(e.cbutton.which, *button, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            }
            default:
                break;
        }
    }
    return !_quit;
}

void Window::Minimize() {
    if (_native && _native->window) SDL_MinimizeWindow(_native->window);
}

// Swaps, then holds the frame until the target time since the previous Present has passed. A
// target of 0 or less means no limit.
void Window::Present() {
    SDL_GL_SwapWindow(_native->window);
    const int fps = Time::targetFrameRate();
    const uint64_t freq = SDL_GetPerformanceFrequency();
    const uint64_t swapped = SDL_GetPerformanceCounter();
    if (fps > 0) {
        const uint64_t frameTicks = freq / uint64_t(fps);
        for (;;) {
            const uint64_t now = SDL_GetPerformanceCounter();
            const uint64_t elapsed = now - _lastPresent;
            if (elapsed >= frameTicks) break;
            const uint64_t msLeft = (frameTicks - elapsed) * 1000 / freq;
            // Sleeps for all but the last millisecond and spins through the rest, since SDL_Delay
            // can overshoot. At 60 fps with a 1 GHz counter a frame is 16666666 ticks; after
            // 10000000, msLeft is 6 and it sleeps 5 ms.
            if (msLeft > 1) SDL_Delay(Uint32(msLeft - 1));
        }
    }
    // Read after the wait, so a slow frame is not made up for by shortening the next one. The pace
    // wait is in seconds and leaves out time spent inside the swap.
    _lastPresent = SDL_GetPerformanceCounter();
    _lastPaceWait = double(_lastPresent - swapped) / double(freq);
}

// The path is returned even if the folder cannot be made; that case is only logged.
std::string Window::ImGuiSettingsPath() {
    const std::string dir = Paths::ConfigDir();
    std::string error;
    if (!Paths::EnsureDir(dir, &error)) Log::Warning("Debug panel settings will not be kept: {}", error);
    return dir + "/imgui.ini";
}

}  // namespace engine
