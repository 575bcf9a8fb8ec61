/*
 * Collects mouse, touch, keyboard and controller input into one shared State that the getters
 * read. The feeding methods compare each press or release with what is already held and drop
 * repeats, and taps from every source go through Push, which keeps the event list and the tap
 * flags in step. Held state lasts across frames, while BeginFrame wipes the edges and events, so
 * it must run before a frame's input is fed and not again until that input has been read.
 */
#include "engine/window/Input.h"

#include "engine/render/Screen.h"

#include <array>
#include <map>
#include <set>
#include <vector>

namespace engine {

namespace {

struct State {
    // held lasts until the release; down and up mark changes since BeginFrame.
    std::array<bool, size_t(Key::Count)> held{}, down{}, up{};
    bool tapDown = false, tapUp = false, back = false;
    bool mouseHeld = false;
    // Controllers now holding A, by instance id, so a tap stays held until the last of them lets
    // go.
    std::set<int> controllerA;
    // Per button: the controllers holding it; went down or up this frame.
    std::array<std::set<int>, size_t(PadButton::Count)> padHeld;
    std::array<bool, size_t(PadButton::Count)> padDown{}, padUp{};
    std::map<int64_t, int> fingers;  // platform finger id -> pointer id
    int nextFingerId = 1;
    bool multiTouch = false;
    glm::vec2 pointer{0.0f};
    std::vector<PointerInput> events;
    int controllers = 0;
    Input::RumbleHandler rumble;
};

// Built on first use and shared by all the static methods.
State& S() {
    static State s;
    return s;
}

// Move events are listed but leave the tap flags alone.
void Push(PointerPhase phase, int id, TapSource source, bool hasPosition, glm::vec2 pos) {
    State& s = S();
    s.events.push_back({phase, id, source, hasPosition, pos});
    if (phase == PointerPhase::Down) s.tapDown = true;
    if (phase == PointerPhase::Up) s.tapUp = true;
}

}  // namespace

bool Input::TapDown() {
    return S().tapDown;
}
bool Input::TapUp() {
    return S().tapUp;
}
bool Input::TapHeld() {
    const State& s = S();
    // Sources overlap: releasing the mouse while space is down sets TapUp, yet this stays true.
    return s.mouseHeld || !s.fingers.empty() || s.held[size_t(Key::Space)] || !s.controllerA.empty();
}
glm::vec2 Input::PointerPosition() {
    return S().pointer;
}
glm::vec2 Input::PointerReferencePosition() {
    return Screen::ScreenToReference(S().pointer);
}
std::span<const PointerInput> Input::Events() {
    // A view into the live vector: a later Push, BeginFrame or Reset can invalidate it, so do not
    // keep it.
    return S().events;
}
bool Input::BackPressed() {
    return S().back;
}

bool Input::GetKey(Key key) {
    // The range check also keeps Key::Count itself from indexing past the array.
    return key < Key::Count && S().held[size_t(key)];
}
bool Input::GetKeyDown(Key key) {
    return key < Key::Count && S().down[size_t(key)];
}
bool Input::GetKeyUp(Key key) {
    return key < Key::Count && S().up[size_t(key)];
}

bool Input::MultiTouchEnabled() {
    return S().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    // Affects new touches only; fingers already followed stay until they lift.
    S().multiTouch = enabled;
}
bool Input::GetPadButton(PadButton button) {
    return button < PadButton::Count && !S().padHeld[size_t(button)].empty();
}
bool Input::GetPadButtonDown(PadButton button) {
    return button < PadButton::Count && S().padDown[size_t(button)];
}
bool Input::GetPadButtonUp(PadButton button) {
    return button < PadButton::Count && S().padUp[size_t(button)];
}
int Input::ControllerCount() {
    return S().controllers;
}
void Input::SetControllerCount(int count) {
    S().controllers = count < 0 ? 0 : count;
}
void Input::SetRumbleHandler(RumbleHandler handler) {
    S().rumble = std::move(handler);
}
bool Input::Rumble(float low, float high, int ms) {
    const State& s = S();
    // Without a handler this is false; otherwise the handler gets strengths within 0..1 and no
    // negative duration.
    return s.rumble && s.rumble(glm::clamp(low, 0.0f, 1.0f), glm::clamp(high, 0.0f, 1.0f), ms < 0 ? 0 : ms);
}

void Input::BeginFrame() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.padDown.fill(false);
    s.padUp.fill(false);
    s.tapDown = s.tapUp = s.back = false;
    s.events.clear();
}

void Input::MouseButton(bool down, const glm::vec2& pos) {
    State& s = S();
    s.pointer = pos;
    // The position is stored even for a repeat, but a second press without a release adds no
    // event.
    if (down == s.mouseHeld) return;
    s.mouseHeld = down;
    Push(down ? PointerPhase::Down : PointerPhase::Up, 0, TapSource::Mouse, true, pos);
}

void Input::MouseMove(const glm::vec2& pos) {
    State& s = S();
    s.pointer = pos;
    // Hovering only updates the pointer; Move events are for drags.
    if (s.mouseHeld) Push(PointerPhase::Move, 0, TapSource::Mouse, true, pos);
}

void Input::Finger(PointerPhase phase, int64_t fingerId, const glm::vec2& pos) {
    State& s = S();
    auto it = s.fingers.find(fingerId);
    if (phase == PointerPhase::Down) {
        if (it != s.fingers.end()) return;
        if (!s.multiTouch && !s.fingers.empty()) return;  // one finger at a time
        // Ids count up while any finger is down. With multi-touch, two fingers get 1 and 2; if the
        // first lifts and another lands, it gets 3. Once all have lifted, the next is 1 again.
        const int id = s.nextFingerId++;
        s.fingers[fingerId] = id;
        s.pointer = pos;
        Push(phase, id, TapSource::Touch, true, pos);
        return;
    }
    if (it == s.fingers.end()) return;  // a finger we are not following
    // Copied first, because erasing the finger below invalidates the iterator.
    const int id = it->second;
    s.pointer = pos;
    if (phase == PointerPhase::Up) {
        s.fingers.erase(it);
        if (s.fingers.empty()) s.nextFingerId = 1;
    }
    Push(phase, id, TapSource::Touch, true, pos);
}

void Input::KeyEvent(Key key, bool down) {
    // Unknown is dropped so that unmapped keys do not share one held slot.
    if (key >= Key::Count || key == Key::Unknown) return;
    State& s = S();
    const size_t k = size_t(key);
    if (s.held[k] == down) return;
    s.held[k] = down;
    (down ? s.down : s.up)[k] = true;
    if (key == Key::Space)
        Push(down ? PointerPhase::Down : PointerPhase::Up, -1, TapSource::Keyboard, false, s.pointer);
    if (key == Key::Escape && !down) s.back = true;  // on release, as a phone's back key
}

void Input::ControllerAButton(int instanceId, bool down) {
    State& s = S();
    const bool was = s.controllerA.count(instanceId) > 0;
    if (was == down) return;
    if (down)
        s.controllerA.insert(instanceId);
    else
        s.controllerA.erase(instanceId);
    // Gives each controller its own pointer id clear of the mouse's 0 and the keyboard's -1:
    // instance 0 becomes -2, instance 3 becomes -5.
    Push(down ? PointerPhase::Down : PointerPhase::Up, -2 - instanceId, TapSource::Controller, false,
         s.pointer);
}

void Input::ControllerBButton(int, bool down) {
    // Acts on release, like Escape; the press does nothing here.
    if (!down) S().back = true;
}

void Input::ControllerButton(int instanceId, PadButton button, bool down) {
    if (button >= PadButton::Count) return;
    State& s = S();
    std::set<int>& held = s.padHeld[size_t(button)];
    const bool was = held.count(instanceId) > 0;
    // Also drops a release whose press was never seen, so a stray B release through here does not
    // go back.
    if (was == down) return;
    if (down)
        held.insert(instanceId);
    else
        held.erase(instanceId);
    // The button counts as down or up when the first controller presses it or the last lets go.
    if (down && held.size() == 1) s.padDown[size_t(button)] = true;
    if (!down && held.empty()) s.padUp[size_t(button)] = true;
    // Taps are per controller: a second one pressing A while the first holds it adds its own Down
    // event, though padDown is not set again.
    if (button == PadButton::A) ControllerAButton(instanceId, down);
    if (button == PadButton::B) ControllerBButton(instanceId, down);
}

// Both edges stay readable until BeginFrame. If the mouse is already held, the press is dropped as
// a repeat and only the release is recorded.
void Input::InjectTap(const glm::vec2& pos) {
    MouseButton(true, pos);
    MouseButton(false, pos);
}

void Input::InjectBack() {
    S().back = true;
}

void Input::Reset() {
    State& s = S();
    // The rumble handler is moved aside because the assignment below would wipe it. All else
    // returns to its defaults, including multi-touch off and no controllers.
    RumbleHandler keep = std::move(s.rumble);
    s = State{};
    s.rumble = std::move(keep);
}

}  // namespace engine
