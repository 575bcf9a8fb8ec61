#pragma once
// What widgets implement to take part in pointer routing (UiModule::DispatchPointer).
//
// A press goes to the top-most raycast target under the pointer; from that object upwards the
// first enabled IPointerHandler gets the press and the first enabled IDragHandler the drag that
// may follow. The target blocks the press for everything behind it even when no handler takes
// it. All calls come on the main thread, before the frame's updates.

#include <glm/glm.hpp>

namespace engine::ui {

struct PointerEvent {
    /// Window pixels, origin top left.
    glm::vec2 position{0.0f};
    /// Where the press began.
    glm::vec2 pressPosition{0.0f};
    /// Seconds of real time (Time::realtimeSinceStartup) when the event was routed.
    double time = 0.0;
};

/// A component whose rectangle catches the pointer.
class IRaycastTarget {
public:
    virtual ~IRaycastTarget() = default;
    virtual bool IsRaycastTarget() const = 0;
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    /// The pointer moved while pressed; inside: whether it is over the handler's rectangle.
    virtual void OnPointerMove(const PointerEvent&, bool /*inside*/) {}
    /// Released; inside as above (a click when true).
    virtual void OnPointerUp(const PointerEvent&, bool /*inside*/) {}
    /// The press became a drag of another widget (a list scrolled), or the object went away.
    virtual void OnPointerCancel() {}
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// true: the drag starts with the press (sliders); false: after the pointer has moved
    /// UiModule::DRAG_THRESHOLD reference units (lists).
    virtual bool DragsOnPress() const { return false; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine::ui
