/*
 * Moves a keyboard and gamepad focus between the Selectables under the current scope's roots and
 * marks the focused one with a ring object. Update drives it: it first repairs the focus, then
 * completes a list scroll begun earlier, then reads the keys, which end in Move, Step or Submit,
 * and finally shows or hides the ring. A control is focused on screen only while _navigating is
 * set and _focused still resolves, so the two are read together. Candidates are gathered afresh
 * when needed, because visibility, clipping and interactability can change between calls.
 */
#include "engine/ui/FocusNavigator.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SnapScrollList.h"
#include "engine/ui/UiScreen.h"
#include "engine/window/Input.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::ui {

namespace {

constexpr glm::vec4 RING_COLOR{1.0f, 0.78f, 0.18f, 1.0f};
constexpr glm::vec4 RING_SHADE{0.1f, 0.08f, 0.2f, 0.55f};
// A rectangular control's ring follows a button's usual corners; a square one becomes a circle.
constexpr float RING_CORNER = 48.0f;

// Window pixels grow downwards, so Up is negative y.
glm::vec2 Unit(FocusNavigator::Direction d) {
    switch (d) {
        case FocusNavigator::Direction::Up:
            return {0.0f, -1.0f};
        case FocusNavigator::Direction::Down:
            return {0.0f, 1.0f};
        case FocusNavigator::Direction::Left:
            return {-1.0f, 0.0f};
        case FocusNavigator::Direction::Right:
            return {1.0f, 0.0f};
    }
    // Reached only by a value outside the enum; the zero vector puts no candidate ahead, so
    // SpatialNeighbour returns -1.
    return {0.0f, 0.0f};
}

UiRect ScreenRectOf(const Selectable& s) {
    const auto* rt = s.gameObject().GetComponent<RectTransform>();
    return rt ? rt->ScreenRect() : UiRect{};
}

// Whether a point (window pixels) lies inside every clipping list or mask above the object.
bool InsideClips(const GameObject& o, const glm::vec2& px) {
    // Starts at the parent, so a mask or list on the control's own object doesn't clip it.
    for (const Transform* t = o.transform().Parent(); t; t = t->Parent()) {
        const GameObject& g = t->gameObject();
        const auto* mask = g.GetComponent<RectMask>();
        const auto* list = g.GetComponent<SnapScrollList>();
        if (!(mask && mask->enabled()) && !(list && list->enabled())) continue;
        const auto* rt = g.GetComponent<RectTransform>();
        // A clipping object without a RectTransform has no area to test against and is passed
        // over.
        if (rt && !rt->ScreenRect().Contains(px)) return false;
    }
    return true;
}

// Includes the object itself. One enabled group at alpha 0.01 or less anywhere up the chain is
// enough to hide it; the alphas are compared one by one, not multiplied.
bool Drawn(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->Parent())
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled() && g->alpha <= 0.01f) return false;
    return true;
}

// Depth first, parent before children, siblings in order. Step walks the controls in this order,
// so the hierarchy decides the Tab sequence. An inactive object cuts off its whole subtree.
void Collect(GameObject& o, std::vector<Selectable*>& out) {
    if (!o.activeInHierarchy() || o.IsBeingDestroyed()) return;
    for (Selectable* s : o.GetComponents<Selectable>()) out.push_back(s);
    for (Transform* child : o.transform().Children()) Collect(child->gameObject(), out);
}

// Finds the nearest enabled list, so a control in a nested list belongs to the inner one. Move and
// FinishPendingScroll compare the result to tell which controls are in a given list.
SnapScrollList* ListAbove(const GameObject& o) {
    for (const Transform* t = o.transform().Parent(); t; t = t->Parent())
        if (auto* list = t->gameObject().GetComponent<SnapScrollList>(); list && list->enabled()) return list;
    return nullptr;
}

bool AnyKeyDown(std::initializer_list<Key> keys) {
    return std::any_of(keys.begin(), keys.end(), [](Key k) { return Input::GetKeyDown(k); });
}

}  // namespace

// Picks the candidate ahead with the lowest score, but one that overlaps the starting row or
// column beats one that doesn't. Going right from a 100x100 box at (0,0), a same-sized box at
// (400,0) scores 400 and one at (110,110) scores 110 + 2 * 110 = 330; the first still wins, since
// it shares the row. Returns an index into candidates, or -1.
int FocusNavigator::SpatialNeighbour(const UiRect& from, Direction direction,
                                     std::span<const UiRect> candidates) {
    const glm::vec2 d = Unit(direction);
    // Unit axis at right angles to the travel: (0,1) for left and right, (1,0) for up and down.
    // Being non-negative, it keeps low below high in the projections.
    const glm::vec2 across(std::abs(d.y), std::abs(d.x));
    const glm::vec2 c0 = from.Center();
    // The extent of `from` across the direction of travel.
    const float fromLow = glm::dot(from.Min(), across), fromHigh = glm::dot(from.Max(), across);
    int best = -1;
    bool bestOverlaps = false;
    float bestScore = 0.0f;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const UiRect& r = candidates[i];
        const glm::vec2 delta = r.Center() - c0;
        const float ahead = glm::dot(delta, d);
        // Centres level with the start or behind it don't count; the pixel of slack absorbs
        // rounding in the layout.
        if (ahead <= 1.0f) continue;
        const float side = std::abs(glm::dot(delta, across));
        const float low = glm::dot(r.Min(), across), high = glm::dot(r.Max(), across);
        // Inclusive, so boxes whose edges just touch count as sharing the row.
        const bool overlaps = low <= fromHigh && high >= fromLow;
        const float score = ahead + 2.0f * side;
        // The strict comparison leaves a tie with the earlier candidate.
        if (best < 0 || (overlaps && !bestOverlaps) || (overlaps == bestOverlaps && score < bestScore)) {
            best = int(i);
            bestOverlaps = overlaps;
            bestScore = score;
        }
    }
    return best;
}

Selectable* FocusNavigator::Focused() const {
    return _focused.Get();
}

FocusNavigator::Scope FocusNavigator::CurrentScope() const {
    return _provider ? _provider() : Scope{};
}

// Decides whether a control may hold the focus right now. Partly off screen is acceptable, but the
// centre must lie inside the clips above it, so a list tile scrolled more than halfway out is
// refused.
bool FocusNavigator::Takes(const Selectable& s) const {
    if (!s.navigable || !s.IsActiveAndEnabled() || !s.IsInteractable()) return false;
    const UiRect r = ScreenRectOf(s);
    if (r.width < 1.0f || r.height < 1.0f) return false;  // folded away (scale 0) or no rectangle
    const glm::ivec2 screen = UiScreen::Size();
    if (r.Intersect({0, 0, float(screen.x), float(screen.y)}).IsEmpty()) return false;
    return InsideClips(s.gameObject(), r.Center()) && Drawn(s.gameObject());
}

std::vector<Selectable*> FocusNavigator::Candidates() const {
    std::vector<Selectable*> all;
    for (GameObject* root : CurrentScope().roots)
        if (root) Collect(*root, all);
    std::vector<Selectable*> out;
    // Roots may overlap, for instance a panel and its own child; without the search Step would
    // visit a control twice.
    for (Selectable* s : all)
        if (Takes(*s) && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    return out;
}

// Prefers the scope's own start if it can take the focus, otherwise the largest control. Returns
// nullptr only when there are no candidates.
Selectable* FocusNavigator::StartOf(const Scope& scope, const std::vector<Selectable*>& candidates) const {
    if (scope.start && std::find(candidates.begin(), candidates.end(), scope.start) != candidates.end())
        return scope.start;
    Selectable* best = nullptr;
    float bestArea = -1.0f;
    for (Selectable* s : candidates) {
        const UiRect r = ScreenRectOf(*s);
        // The half-pixel margin keeps the earlier of two practically equal areas, so float noise
        // doesn't change the choice.
        if (r.width * r.height > bestArea + 0.5f) {
            best = s;
            bestArea = r.width * r.height;
        }
    }
    return best;
}

// Null switches navigation off and hides the ring. Any waiting list scroll is dropped, so it can't
// later pull the focus away from this control.
void FocusNavigator::SetFocused(Selectable* control) {
    _focused = Ref<Selectable>(control);
    _navigating = control != nullptr;
    _pendingList.Reset();
    ShowRing();
}

void FocusNavigator::Clear() {
    _focused.Reset();
    _navigating = false;
    _pendingList.Reset();
    HideRing();
}

// Keeps, drops or replaces the focus after the screen has changed. The order of the roots counts
// as well: the same roots in another order are treated as a new scope.
void FocusNavigator::EnsureValidFocus(const Scope& scope) {
    std::vector<ObjectId> roots;
    for (GameObject* r : scope.roots)
        if (r) roots.push_back(r->Id());
    const bool changed = roots != _lastRoots;
    // Stored before any return, so a change of scope is acted on once.
    _lastRoots = std::move(roots);
    Selectable* focused = _focused.Get();
    if (!changed && focused && Takes(*focused)) return;
    if (!changed && _pendingList) return;  // the focused tile scrolls out while its list moves
    _pendingList.Reset();
    // Without key navigation a new scope gets no focus of its own; the first key picks one through
    // Step.
    if (!_navigating) {
        _focused.Reset();
        return;
    }
    std::vector<Selectable*> candidates = Candidates();
    // A control focused from outside (SetFocused) before the scope was first read stays.
    if (focused && std::find(candidates.begin(), candidates.end(), focused) != candidates.end()) return;
    if (candidates.empty()) {
        // Nothing to move over (play): the keys are put away, so the next screen starts as a
        // pointer player's, and a space bar there is still a tap, not a press of its largest button.
        Clear();
        return;
    }
    // Assigned directly, without SetFocused; the ring follows at the end of Update.
    _focused = Ref<Selectable>(StartOf(scope, candidates));
}

// Returns true when a press without a position was spent on the focused control, so the caller can
// keep it from also acting as a tap.
bool FocusNavigator::Update() {
    // A press with a place clears the focus where the UI routes it (UiModule::DispatchPointer).
    bool placelessPress = false;
    for (const PointerInput& e : Input::Events())
        if (e.phase == PointerPhase::Down && !e.hasPosition) placelessPress = true;
    // Both steps must precede the keys, so that Move and Step start from a control that is still
    // valid and, after a scroll, from the new cell.
    EnsureValidFocus(CurrentScope());
    FinishPendingScroll();

    const bool shift = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
    struct Arrow {
        Key key;
        PadButton pad;
        Direction direction;
    };
    static constexpr Arrow ARROWS[] = {{Key::Up, PadButton::DPadUp, Direction::Up},
                                       {Key::Down, PadButton::DPadDown, Direction::Down},
                                       {Key::Left, PadButton::DPadLeft, Direction::Left},
                                       {Key::Right, PadButton::DPadRight, Direction::Right}};
    for (const Arrow& a : ARROWS)
        if (Input::GetKeyDown(a.key) || Input::GetPadButtonDown(a.pad)) Move(a.direction);
    if (Input::GetKeyDown(Key::Tab)) Step(shift ? -1 : 1);
    if (Input::GetPadButtonDown(PadButton::RightShoulder)) Step(1);
    if (Input::GetPadButtonDown(PadButton::LeftShoulder)) Step(-1);
    // With nothing to submit, Return only brings up the focus, as the first arrow key does.
    if (AnyKeyDown({Key::Return}) && !Submit()) Step(0);

    bool taken = false;
    if (placelessPress && _navigating && Focused()) taken = Submit();
    // Checked again because a submitted control's handler may have cleared the focus or destroyed
    // the control.
    if (_navigating && Focused())
        ShowRing();
    else
        HideRing();
    return taken;
}

// Tries the possible meanings of an arrow in turn: reveal the focus, change a slider, move within
// a list, scroll the list, then move to the nearest control in that direction.
void FocusNavigator::Move(Direction direction) {
    Selectable* focused = Focused();
    if (!_navigating || !focused) {
        Step(0);
        return;
    }
    // Left and right never leave a slider; up and down do.
    if (auto* slider = dynamic_cast<Slider*>(focused);
        slider && (direction == Direction::Left || direction == Direction::Right)) {
        const float range = slider->maxValue - slider->minValue;
        float step = range * SLIDER_STEP;
        // At least 1, since a small range could otherwise round to a step of 0 and the slider
        // would not move.
        if (slider->wholeNumbers) step = std::max(1.0f, std::round(step));
        slider->SetValue(slider->value + (direction == Direction::Right ? step : -step));
        return;
    }
    std::vector<Selectable*> candidates = Candidates();
    std::erase(candidates, focused);
    auto moveAmong = [&](const std::vector<Selectable*>& among) {
        std::vector<UiRect> rects;
        for (Selectable* s : among) rects.push_back(ScreenRectOf(*s));
        const int next = SpatialNeighbour(ScreenRectOf(*focused), direction, rects);
        if (next >= 0) SetFocused(among[size_t(next)]);
        return next >= 0;
    };
    // Sideways inside a list (the shop's pages): its own controls first, then its next cell, and
    // only at its ends the controls beside it.
    SnapScrollList* list = ListAbove(focused->gameObject());
    if (list && (direction == Direction::Left || direction == Direction::Right)) {
        std::vector<Selectable*> inList;
        for (Selectable* s : candidates)
            if (ListAbove(s->gameObject()) == list) inList.push_back(s);
        // A scroll that starts leaves the focus where it is; FinishPendingScroll moves it once the
        // list has stopped.
        if (moveAmong(inList) || ScrollList(*list, direction)) return;
    }
    moveAmong(candidates);
}

// Moves through the candidates in hierarchy order, wrapping at both ends. A delta of 0 shows the
// current focus, or picks a start if there is none.
void FocusNavigator::Step(int delta) {
    const std::vector<Selectable*> candidates = Candidates();
    if (candidates.empty()) return;
    Selectable* focused = Focused();
    auto it = std::find(candidates.begin(), candidates.end(), focused);
    if (!_navigating || it == candidates.end() || delta == 0) {
        // The first key only shows where the focus is.
        Selectable* start =
            _navigating && it != candidates.end() ? focused : StartOf(CurrentScope(), candidates);
        SetFocused(start);
        return;
    }
    const int n = int(candidates.size());
    const int i = int(it - candidates.begin());
    // C++ remainders keep the sign, hence the added n: from index 0 of 5 with delta -1, -1 % 5 is
    // -1, plus 5 gives 4, the last control.
    SetFocused(candidates[size_t(((i + delta) % n + n) % n)]);
}

bool FocusNavigator::Submit() {
    Selectable* focused = Focused();
    // Takes is asked again because EnsureValidFocus lets a tile keep the focus while its list is
    // scrolling, even when it is out of sight.
    if (!_navigating || !focused || !Takes(*focused)) return false;
    focused->Submit();
    return true;
}

// Needs a focused control, which Move has checked. Returns false at the list's ends: left from
// cell 0 gives -1, and Move then looks outside the list.
bool FocusNavigator::ScrollList(SnapScrollList& list, Direction direction) {
    const int target = list.NearestCell() + (direction == Direction::Right ? 1 : -1);
    if (target < 0 || target >= list.NumberOfCells()) return false;
    // Read before the scroll starts, because the control moves with its cell.
    _pendingY = ScreenRectOf(*Focused()).Center().y;
    list.ScrollToCell(target);
    _pendingList = Ref<SnapScrollList>(&list);
    _pendingDirection = direction;
    return true;
}

// Called on every Update and does nothing until the list comes to rest. A list destroyed meanwhile
// resolves to null and ends the wait.
void FocusNavigator::FinishPendingScroll() {
    SnapScrollList* list = _pendingList.Get();
    if (!list || list->IsMoving()) return;
    _pendingList.Reset();
    const auto* listRect = list->gameObject().GetComponent<RectTransform>();
    if (!listRect) return;
    // Filled in step, so an index into rects also names the control in inside.
    std::vector<Selectable*> inside;
    std::vector<UiRect> rects;
    for (Selectable* s : Candidates())
        if (ListAbove(s->gameObject()) == list) {
            inside.push_back(s);
            rects.push_back(ScreenRectOf(*s));
        }
    const UiRect box = listRect->ScreenRect();
    // Enter the new cell from the side we came from, in the row we left.
    const float x = _pendingDirection == Direction::Right ? box.x - 2.0f : box.x + box.width + 2.0f;
    const int next = SpatialNeighbour({x, _pendingY, 0.0f, 0.0f}, _pendingDirection, rects);
    // If the new cell has nothing to focus, the old control stays until the next EnsureValidFocus,
    // which replaces it if it is out of view.
    if (next >= 0) SetFocused(inside[size_t(next)]);
}

// Keeps a single ring and hangs it under the focused control, so it moves and scales with that
// control.
void FocusNavigator::ShowRing() {
    Selectable* focused = Focused();
    if (!focused || !_navigating) {
        HideRing();
        return;
    }
    GameObject& target = focused->gameObject();
    GameObject* ring = _ring.Get();
    // The ring is a child of its last control and goes down with it; a dying one is replaced, not
    // moved.
    if (ring && ring->IsBeingDestroyed()) ring = nullptr;
    if (ring && ring->transform().Parent() == &target.transform()) {
        if (!ring->activeSelf()) ring->SetActive(true);
        return;
    }
    const auto* targetRect = target.GetComponent<RectTransform>();
    const glm::vec2 size = targetRect ? targetRect->Size() : glm::vec2(100.0f);
    // Sides within 5% count as square: 100x96 gets a radius of 50 plus the gap, while 200x60 gets
    // 30 and 300x200 the limit of 48, plus the gap.
    const bool round = std::abs(size.x - size.y) <= 0.05f * std::max(size.x, size.y);
    const float corner =
        (round ? size.x * 0.5f : std::min(RING_CORNER, std::min(size.x, size.y) * 0.5f)) + RING_GAP;
    // Builds the sprite name from whole numbers: radius 30.4 and width 4 give
    // "rounded_outline:30:4".
    auto sprite = [](float radius, float width) {
        return "rounded_outline:" + std::to_string(int(std::lround(radius))) + ":" +
               std::to_string(int(std::lround(width)));
    };
    if (!ring) {
        ring = target.world().CreateObject(FOCUS_RING_NAME, &target.transform());
        ring->AddComponent<RectTransform>();
        auto* face = ring->AddComponent<Image>();
        // The ring lies over the control and would otherwise catch the pointer presses meant for
        // it.
        face->raycastTarget = false;
        face->type = ImageType::Sliced;
        face->color = RING_COLOR;
        GameObject* shade = target.world().CreateObject("Shade", &ring->transform());
        auto* shadeRect = shade->AddComponent<RectTransform>();
        shadeRect->Stretch(-4.0f, -4.0f, -4.0f, -4.0f);
        auto* shadeImage = shade->AddComponent<Image>();
        shadeImage->raycastTarget = false;
        shadeImage->type = ImageType::Sliced;
        shadeImage->color = RING_SHADE;
        _ring = Ref<GameObject>(ring);
    } else {
        ring->transform().SetParent(&target.transform(), false);
        ring->SetActive(true);
    }
    ring->transform().SetLocalScale(glm::vec3(1.0f));
    ring->transform().SetLocalPosition(glm::vec3(0.0f));
    auto* rt = ring->GetComponent<RectTransform>();
    rt->Stretch(-RING_GAP, -RING_GAP, -RING_GAP, -RING_GAP);
    ring->GetComponent<Image>()->sprite = sprite(corner, RING_WIDTH);
    // Relies on the shade being the ring's first child. It reaches 4 further out on each side, so
    // its radius grows by 4 to keep the curves parallel.
    if (!ring->transform().Children().empty())
        if (auto* shade = ring->transform().Children().front()->gameObject().GetComponent<Image>())
            shade->sprite = sprite(corner + 4.0f, 4.0f);
}

// Only deactivates the ring, leaving it under its last control, where ShowRing can switch it back
// on without rebuilding it.
void FocusNavigator::HideRing() {
    if (GameObject* ring = _ring.Get(); ring && !ring->IsBeingDestroyed() && ring->activeSelf())
        ring->SetActive(false);
}

}  // namespace engine::ui
