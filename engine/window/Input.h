#pragma once
// What the player does this frame, in one place for the window and for headless runs.
//
// A tap is a left click, a touch, the space bar or a controller's A button. The back key is
// Escape or a controller's B button. Every controller button is also readable by PadButton. Pointer positions
// are screen pixels (see Screen: origin at the play area's top left); the keyboard and controller taps carry
// no position.
//
// The host calls BeginFrame() before feeding a frame's events (the window does both in
// PumpEvents; tests call the Inject* helpers). "Down" and "Up" are true for the frame in which
// they happened; a tap pressed and released within one frame reads as both. With multi-touch
// off (the default) only the first finger down counts until it lifts.
// Main thread only.

#include "engine/window/Key.h"
#include "engine/window/PadButton.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <span>

namespace engine {

enum class PointerPhase { Down, Move, Up };
enum class TapSource { Mouse, Touch, Keyboard, Controller };

struct PointerInput {
    PointerPhase phase = PointerPhase::Down;
    /// 0 for the mouse, 1.. for fingers, -1 for the keyboard, -2 and lower for controllers.
    int pointerId = 0;
    TapSource source = TapSource::Mouse;
    bool hasPosition = true;
    glm::vec2 position{0.0f};  // screen pixels
};

class Input {
public:
    // ---- Reading ----
    static bool TapDown();
    static bool TapHeld();
    static bool TapUp();
    /// Where the mouse or the tracked finger was last, in screen pixels.
    static glm::vec2 PointerPosition();
    /// The same in the UI's reference space (1080 units across the screen).
    static glm::vec2 PointerReferencePosition();
    /// This frame's pointer events in the order they happened (for UI routing).
    static std::span<const PointerInput> Events();
    /// The back key (Escape, a controller's B button) was released this frame.
    static bool BackPressed();
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    /// A controller button (any controller) is held, went down or came up this frame.
    static bool GetPadButton(PadButton button);
    static bool GetPadButtonDown(PadButton button);
    static bool GetPadButtonUp(PadButton button);
    static int ControllerCount();
    /// Rumbles every controller (strengths 0..1, duration in ms); false when none can.
    static bool Rumble(float lowFrequency, float highFrequency, int milliseconds);

    // ---- Feeding (the window, or a test) ----
    static void BeginFrame();
    /// Mouse (id 0) or finger (fingerId: any number the platform gives) press and release.
    static void MouseButton(bool down, const glm::vec2& screenPosition);
    static void MouseMove(const glm::vec2& screenPosition);
    static void Finger(PointerPhase phase, int64_t fingerId, const glm::vec2& screenPosition);
    /// A key press or release (repeats of a held key are not passed).
    static void KeyEvent(Key key, bool down);
    /// Controller buttons by controller instance id.
    static void ControllerAButton(int instanceId, bool down);
    static void ControllerBButton(int instanceId, bool down);
    /// Any controller button by controller instance id; A and B also go through the two above.
    static void ControllerButton(int instanceId, PadButton button, bool down);
    static void SetControllerCount(int count);
    using RumbleHandler = std::function<bool(float low, float high, int milliseconds)>;
    static void SetRumbleHandler(RumbleHandler handler);

    /// A whole tap (press and release) at a screen position this frame.
    static void InjectTap(const glm::vec2& screenPosition);
    static void InjectBack();
    /// Forgets everything, held keys included (tests).
    static void Reset();
};

}  // namespace engine
