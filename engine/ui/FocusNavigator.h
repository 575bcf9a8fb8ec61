#pragma once
// Moving between the controls of a screen with the keyboard or a game controller, and pressing
// the one in focus.
//
// Which controls take part is the game's call: the scope provider names the roots whose
// Selectables count (the top screen, an overlay) and, optionally, the control to start on.
// A control counts when it is active, interactable, navigable, drawn (no CanvasGroup above it at
// alpha 0) and at least partly on screen, its centre inside every clipping list or mask above it
// (so the tiles of a list's other pages wait until that page is in view).
//
// Keys, read from Input once per frame (Update, before the pointer is routed):
//   arrows, D-pad     move to the nearest control in that direction (SpatialNeighbour); a
//                     focused Slider takes left and right to change its value by SLIDER_STEP of
//                     its range; inside a SnapScrollList, left and right move among the list's
//                     controls, then scroll it one cell and focus the control of the new cell
//                     nearest the side we came from, and only at the list's ends leave it
//   Tab, Shift+Tab,   the next or previous control in the roots' order, wrapping around
//   shoulder buttons
//   Enter             presses the focused control (a Button clicks, a Toggle flips); with
//                     nothing in focus it focuses the start control
//   Space, A          the same while a control is in focus, and then the tap is taken (no
//                     other widget sees it); with nothing in focus they stay a plain tap
// The first of these keys shows the highlight; a mouse click or a touch hides it and clears the
// focus (UiModule::DispatchPointer calls Clear), so pointer players never see it. While the keys are in use,
// a new scope (another screen, another page) starts on its start control: the provider's choice, else the
// largest control; a scope with nothing to move over (play) puts the keys away. The highlight is a ring
// (FOCUS_RING_NAME) made as the last child of the focused control, so it moves, scales and clips with it and
// draws above it. Main thread only.

#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::ui {

class Selectable;
class SnapScrollList;
struct UiRect;

class FocusNavigator {
public:
    enum class Direction { Up, Down, Left, Right };

    struct Scope {
        /// Objects whose Selectables (themselves and below) take part, in order.
        std::vector<GameObject*> roots;
        /// Where a fresh scope starts; nullptr: the largest control.
        Selectable* start = nullptr;
    };
    using ScopeProvider = std::function<Scope()>;

    /// Share of a slider's range one left or right press moves it.
    static constexpr float SLIDER_STEP = 0.1f;
    static constexpr const char* FOCUS_RING_NAME = "FocusRing";
    /// Reference units the ring stands out of the control, and its width.
    static constexpr float RING_GAP = 12.0f;
    static constexpr float RING_WIDTH = 12.0f;

    /// Without a provider nothing takes part.
    void SetScopeProvider(ScopeProvider provider) { _provider = std::move(provider); }

    /// Reads this frame's keys and controller buttons and acts on them. Returns whether this
    /// frame's tap without a place (Space, A) pressed the focused control and so is taken.
    bool Update();

    /// The actions behind the keys, for tests and hosts.
    void Move(Direction direction);
    void Step(int delta);
    /// Presses the focused control; false (nothing done) without one.
    bool Submit();

    Selectable* Focused() const;
    /// Focuses a control (nullptr clears) and shows the highlight.
    void SetFocused(Selectable* control);
    /// Hides the highlight and forgets the focus (a pointer press does this).
    void Clear();
    /// Whether the keys are in use: the highlight shows on the focused control.
    bool IsNavigating() const { return _navigating; }

    /// The controls that take part now, in the roots' order.
    std::vector<Selectable*> Candidates() const;

    /// The candidate nearest `from` (window pixels) in a direction, or -1: only controls whose
    /// centre lies ahead of from's centre count; a control that overlaps from across the
    /// direction of travel (in the same row for left and right) wins over one that does not, then
    /// the distance ahead plus twice the distance across decides.
    static int SpatialNeighbour(const UiRect& from, Direction direction, std::span<const UiRect> candidates);

private:
    Scope CurrentScope() const;
    bool Takes(const Selectable& control) const;
    void EnsureValidFocus(const Scope& scope);
    Selectable* StartOf(const Scope& scope, const std::vector<Selectable*>& candidates) const;
    void ShowRing();
    void HideRing();
    bool ScrollList(SnapScrollList& list, Direction direction);
    void FinishPendingScroll();

    ScopeProvider _provider;
    Ref<Selectable> _focused;
    bool _navigating = false;
    std::vector<ObjectId> _lastRoots;
    Ref<GameObject> _ring;
    // A list scrolled by a move at its edge: once it rests, focus goes to its control nearest
    // the list's edge we came in from.
    Ref<SnapScrollList> _pendingList;
    Direction _pendingDirection = Direction::Right;
    float _pendingY = 0.0f;
};

}  // namespace engine::ui
