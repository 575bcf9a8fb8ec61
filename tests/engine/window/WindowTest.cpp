// The real window under a display (Xvfb when there is none), fed with SDL events as the desktop
// would send them.

#include "../render/TestDisplay.h"

#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/window/Input.h"
#include "engine/window/Window.h"
#include "engine/window/drivers/WindowNative.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

TEST(WindowWithoutDisplay, RefusesWithAClearMessage) {
    const char* display = std::getenv("DISPLAY");
    // Copied before unsetenv, which may invalidate the pointer getenv returned.
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::string error;
    EXPECT_FALSE(Window::Create({}, &error));
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    // The RealWindow tests run in the same process and may need the display, so a non-empty value
    // is put back.
    if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
}

// Opens a hidden window and drives it through SDL's own queue: the helpers push made-up events,
// and PumpEvents turns them into input and pause state. A pump also starts a new input frame, so
// signals such as TapDown and the event list cover just what was pushed since the pump before.
class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // Skipping or failing here keeps the test body from running, so the tests can use window
        // without checking it.
        if (!engine::testing::EnsureDisplay(&why)) GTEST_SKIP() << "window tests need a display: " << why;
        WindowOptions options;
        options.hidden = true;
        options.vsync = false;
        window = Window::Create(options, &why);
        ASSERT_TRUE(window) << why;
        Input::Reset();
    }
    void TearDown() override { Input::Reset(); }
    // SDL copies the event into its queue and returns 1 when it was added. A failed ASSERT leaves
    // this helper but not the calling test.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(window->native().window);
        Push(e);
    }
    // The which field tells a real mouse from SDL_TOUCH_MOUSEID, the id SDL gives to clicks it
    // makes out of touches.
    void Mouse(Uint32 type, Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // Fills in the scancode and modifiers and leaves the key symbol zero. The name also belongs to
    // the Key type, yet Key::F11 in the tests still means the type, because lookup before ::
    // passes over functions.
    void Key(SDL_Scancode sc, bool down, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        e.key.keysym.mod = mod;
        Push(e);
    }
    World world;
    std::unique_ptr<Window> window;
};

TEST_F(RealWindow, OpensPortraitWithTheGamesNameAndScreenSize) {
    EXPECT_EQ(window->Size(), glm::ivec2(540, 960));
    // On a high-density display the drawable can have more pixels than the window has units, so
    // Screen is compared with the drawable and not with Size.
    EXPECT_EQ(Screen::Width(), window->DrawableSize().x);
    EXPECT_EQ(Screen::Height(), window->DrawableSize().y);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_APP_NAME), "Houseflip");
    // The class is the desktop entry's id (its StartupWMClass), for X11 and Wayland alike.
    EXPECT_STREQ(std::getenv("SDL_VIDEO_X11_WMCLASS"), "org.example.houseflip");
    EXPECT_STREQ(std::getenv("SDL_VIDEO_WAYLAND_WMCLASS"), "org.example.houseflip");
    EXPECT_STREQ(SDL_GetWindowTitle(window->native().window), "Houseflip");
    EXPECT_FALSE(window->IsOffscreen());
}

TEST_F(RealWindow, FocusLossAndMinimisingPauseTheApplication) {
    std::vector<bool> paused;
    world.ApplicationPaused.Add([&](bool p) { paused.push_back(p); });
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    window->PumpEvents();
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // still paused: no second event
    window->PumpEvents();
    // Focus comes back while the window is still minimised, so the pause must hold; it ends when
    // neither reason is left.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    window->PumpEvents();
    EXPECT_EQ(paused, std::vector<bool>({true}));
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    window->PumpEvents();
    EXPECT_EQ(paused, std::vector<bool>({true, false}));
    EXPECT_FALSE(world.IsApplicationPaused());
}

TEST_F(RealWindow, ATouchCountsOnceNotAlsoAsItsSynthesisedClick) {
    // SDL gives finger positions as fractions of the window: (0.5, 0.25) of 540 by 960 is (270,
    // 240), the place of the synthesised click pushed next.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 5;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Push(finger);
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 270, 240);
    window->PumpEvents();
    ASSERT_EQ(Input::Events().size(), 1u);
    EXPECT_EQ(Input::Events()[0].source, TapSource::Touch);
    EXPECT_NEAR(Input::Events()[0].position.x, Screen::Width() * 0.5f, 1.0f);
    EXPECT_NEAR(Input::Events()[0].position.y, Screen::Height() * 0.25f, 1.0f);

    finger.type = SDL_FINGERUP;
    Push(finger);
    Mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 270, 240);
    Mouse(SDL_MOUSEBUTTONDOWN, 0, 100, 100);  // a real click
    window->PumpEvents();
    // The finger's release and the real click; the synthesised button release is left out, and the
    // list no longer holds the first pump's event.
    ASSERT_EQ(Input::Events().size(), 2u);
    EXPECT_EQ(Input::Events()[1].source, TapSource::Mouse);
    EXPECT_TRUE(Input::TapDown());
}

TEST_F(RealWindow, F11AndAltEnterToggleFullscreenAndKeysReachTheGame) {
    Key(SDL_SCANCODE_F11, true);
    // Down and up arrive in one pump, so a toggle on both would end up windowed again.
    Key(SDL_SCANCODE_F11, false);
    window->PumpEvents();
    EXPECT_TRUE(window->IsFullscreen());
    EXPECT_FALSE(Input::GetKeyDown(Key::F11)) << "the window's own keys are not game keys";
    Key(SDL_SCANCODE_RETURN, true, KMOD_LALT);
    window->PumpEvents();
    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_EQ(window->WindowedSize(), glm::ivec2(540, 960)) << "the windowed size is kept to be stored";

    Key(SDL_SCANCODE_LSHIFT, true);
    Key(SDL_SCANCODE_ESCAPE, true);
    Key(SDL_SCANCODE_ESCAPE, false);
    window->PumpEvents();
    EXPECT_TRUE(Input::GetKey(Key::LeftShift));
    EXPECT_TRUE(Input::BackPressed());
}

TEST_F(RealWindow, HooksCanTakeEventsAndClosingEndsTheLoop) {
    // A hook that returns true takes the event, so it does not reach Input.
    window->native().eventHooks.push_back([](const SDL_Event& e) { return e.type == SDL_MOUSEBUTTONDOWN; });
    Mouse(SDL_MOUSEBUTTONDOWN, 0, 10, 10);
    EXPECT_TRUE(window->PumpEvents());
    EXPECT_FALSE(Input::TapDown()) << "the debug panel took the click";
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(window->PumpEvents());
    EXPECT_TRUE(window->QuitRequested());
}

TEST_F(RealWindow, HotPluggedControllersTapGoBackAndMoveBetweenButtons) {
    const int device =
        SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // Attaching returns a device index, but controller events carry the instance id, which stays
    // with the device while it is connected.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    // This pump handles the device-added event, so the controller is known before its buttons are
    // used.
    window->PumpEvents();
    EXPECT_EQ(Input::ControllerCount(), 1);
    auto button = [&](Uint8 which, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = id;
        e.cbutton.button = which;
        Push(e);
    };
    button(SDL_CONTROLLER_BUTTON_A, true);
    window->PumpEvents();
    EXPECT_TRUE(Input::TapDown());
    button(SDL_CONTROLLER_BUTTON_A, false);
    button(SDL_CONTROLLER_BUTTON_B, true);
    button(SDL_CONTROLLER_BUTTON_B, false);
    window->PumpEvents();
    EXPECT_TRUE(Input::TapUp());
    EXPECT_TRUE(Input::BackPressed());
    // The D-pad, and the left stick pushed over, move between buttons; Start pauses.
    auto stick = [&](Uint8 axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = id;
        e.caxis.axis = axis;
        e.caxis.value = value;
        Push(e);
    };
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    button(SDL_CONTROLLER_BUTTON_START, true);
    window->PumpEvents();
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::DPadDown));
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::Start));
    EXPECT_FALSE(Input::TapDown()) << "only A is a tap";
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    // 30000 of 32767 is well past the press point, so the stick acts as D-pad right.
    stick(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    window->PumpEvents();
    EXPECT_TRUE(Input::GetPadButtonUp(PadButton::DPadDown));
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::DPadRight));
    stick(SDL_CONTROLLER_AXIS_LEFTX, 15000);  // easing back, not yet near the middle
    window->PumpEvents();
    EXPECT_TRUE(Input::GetPadButton(PadButton::DPadRight));
    EXPECT_FALSE(Input::GetPadButtonDown(PadButton::DPadRight)) << "no second press while it is held";
    // The hold outlasts the drop to 15000 and ends by 2000, so the release point lies somewhere
    // between the two.
    stick(SDL_CONTROLLER_AXIS_LEFTX, 2000);
    window->PumpEvents();
    EXPECT_FALSE(Input::GetPadButton(PadButton::DPadRight));

    button(SDL_CONTROLLER_BUTTON_A, true);
    window->PumpEvents();
    SDL_JoystickDetachVirtual(device);  // unplugged while A is held: the hold ends
    window->PumpEvents();
    EXPECT_EQ(Input::ControllerCount(), 0);
    EXPECT_FALSE(Input::TapHeld());
    // Start went down earlier and was not released, so unplugging must clear it as well.
    EXPECT_FALSE(Input::GetPadButton(PadButton::Start)) << "nor any other button stays held";
}

}  // namespace
}  // namespace engine
