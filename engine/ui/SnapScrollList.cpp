/*
 * Scrolls a row of cells horizontally while keeping views only for those near the viewport.
 * ReloadData asks the source for the sizes and lays out the offsets; after that one number, the
 * scroll position, drives everything. Dragging, gliding, snapping and direct jumps each change
 * that position and then call Apply, which moves the content, recycles views that left and
 * requests those that came in. The motion state decides what Update does, and a drag ends in a
 * snap, a glide or rest.
 */
#include "engine/ui/SnapScrollList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/detail/Layout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
// How far back before the release the drag samples count towards the swipe speed.
constexpr double VELOCITY_WINDOW_SECONDS = 0.1;
}

// Created on first use. It is pinned to the list's left edge with its pivot on its own left side,
// so anchoredPosition.x is directly the shift of the content.
RectTransform* SnapScrollList::Content() {
    if (RectTransform* c = _content.Get()) return c;
    GameObject* o = gameObject().world().CreateObject("Content", &transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 1};
    rt->pivot = {0, 0.5f};
    rt->sizeDelta = {0, 0};
    _content = rt;
    return rt;
}

// Only stores the pointer; sizes and offsets stay those of the last ReloadData, so call that next.
// The source must outlive its use here, as Apply asks it for views while the list moves.
void SnapScrollList::SetDataSource(IScrollListDataSource* source) {
    _source = source;
}

float SnapScrollList::ViewportWidth() const {
    return detail::ResolveFrame(gameObject()).local.width;
}

// The scroll position that centres a cell, which may be negative. With a viewport of 300, cells of
// 100 and spacing 10, cell 0 gives 0 + 50 - 150 = -100 and cell 1 gives 110 + 50 - 150 = 10.
float SnapScrollList::CellCenterPosition(int index) const {
    if (_sizes.empty()) return 0.0f;
    index = std::clamp(index, 0, NumberOfCells() - 1);
    return _offsets[size_t(index)] + _sizes[size_t(index)] * 0.5f - ViewportWidth() * 0.5f;
}

float SnapScrollList::MinPosition() const {
    if (_sizes.empty()) return 0.0f;
    return snapping ? CellCenterPosition(0) : 0.0f;
}

float SnapScrollList::MaxPosition() const {
    if (_sizes.empty()) return 0.0f;
    if (snapping) return CellCenterPosition(NumberOfCells() - 1);
    return std::max(0.0f, _offsets.back() + _sizes.back() - ViewportWidth());
}

int SnapScrollList::NearestCell() const {
    if (_sizes.empty()) return -1;
    const float center = _position + ViewportWidth() * 0.5f;
    int best = 0;
    float bestDistance = INFINITY;
    for (int i = 0; i < NumberOfCells(); ++i) {
        const float d = std::abs(_offsets[size_t(i)] + _sizes[size_t(i)] * 0.5f - center);
        // The strict comparison gives a tie to the lower index.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

ScrollCellView* SnapScrollList::ViewOf(int index) const {
    auto it = _active.find(index);
    return it == _active.end() ? nullptr : it->second.Get();
}

std::vector<ScrollCellView*> SnapScrollList::ActiveCellViews() const {
    std::vector<ScrollCellView*> out;
    for (auto& [i, v] : _active)
        if (v) out.push_back(v.Get());
    return out;
}

void SnapScrollList::RefreshActiveCellViews() {
    // Walks a copy, so a refresh that changes the active cells does not upset the loop.
    for (ScrollCellView* v : ActiveCellViews()) v->RefreshCellView();
}

ScrollCellView* SnapScrollList::GetCellView(const Template& cellTemplate) {
    // Pools are keyed by the template's address, so views are reused only for the same template
    // object.
    auto& pool = _pool[&cellTemplate];
    while (!pool.empty()) {
        ScrollCellView* v = pool.back().Get();
        pool.pop_back();
        if (!v || v->IsBeingDestroyed()) continue;
        // A reused view still carries what it showed before; the caller has to bind it to its new
        // cell.
        v->gameObject().SetActive(true);
        return v;
    }
    World& world = gameObject().world();
    GameObject* o = world.Instantiate(cellTemplate, &Content()->transform());
    if (!o) return nullptr;
    auto* view = o->GetComponent<ScrollCellView>();
    if (!view) {
        Log::Error("ui: the cell template '{}' of list '{}' has no cell view component on its root",
                   cellTemplate.Path(), gameObject().name);
        world.Destroy(o);
        return nullptr;
    }
    view->_template = &cellTemplate;
    return view;
}

// Leaves the entry in _active alone, so callers must erase or clear it themselves.
void SnapScrollList::Recycle(ScrollCellView* view) {
    view->dataIndex = -1;
    view->gameObject().SetActive(false);
    _pool[view->_template].push_back(view);
}

void SnapScrollList::ReloadData(float scrollPositionFactor) {
    // Views go back to the pool before Apply runs, so the new cells can reuse them.
    for (auto& [i, v] : _active)
        if (ScrollCellView* view = v.Get()) Recycle(view);
    _active.clear();
    _sizes.clear();
    _offsets.clear();
    const int count = _source ? std::max(0, _source->GetNumberOfCells(*this)) : 0;
    float x = 0;
    for (int i = 0; i < count; ++i) {
        const float size = std::max(1.0f, _source->GetCellViewSize(*this, i));
        _offsets.push_back(x);
        _sizes.push_back(size);
        // Sizes 100 and 50 with spacing 10 give offsets 0 and 110; Apply's total is then 160, with
        // no spacing after the last cell.
        x += size + spacing;
    }
    _motion = Motion::Idle;
    _position = glm::mix(MinPosition(), MaxPosition(), std::clamp(scrollPositionFactor, 0.0f, 1.0f));
    Apply();
}

// The position is taken as given, without clamping, and any running snap is dropped without
// raising snapped.
void SnapScrollList::SetScrollPosition(float position) {
    _position = position;
    _motion = Motion::Idle;
    Apply();
}

void SnapScrollList::JumpToCell(int index) {
    if (_sizes.empty()) return;
    SetScrollPosition(CellCenterPosition(index));
}

void SnapScrollList::ScrollToCell(int index, float duration) {
    if (_sizes.empty()) return;
    StartSnap(std::clamp(index, 0, NumberOfCells() - 1), duration < 0 ? snapDuration : duration, true);
}

void SnapScrollList::StartSnap(int index, float duration, bool report) {
    _snapFrom = _position;
    // A negative index means no cell: the list only returns to the nearer end of its range, and
    // nothing is reported.
    _snapTo = index >= 0 ? CellCenterPosition(index) : std::clamp(_position, MinPosition(), MaxPosition());
    _snapTarget = index;
    _snapReport = report && index >= 0;
    _snapTime = 0.0f;
    _snapDuration = std::max(0.0f, duration);
    _motion = Motion::Snapping;
    if (_snapDuration <= 0.0f) {
        _position = _snapTo;
        _motion = Motion::Idle;
        Apply();
        // Raised last, so a scroll started by a handler is not overwritten here.
        if (_snapReport) snapped.Invoke(_snapTarget, ViewOf(_snapTarget));
    }
}

void SnapScrollList::Apply() {
    RectTransform* content = Content();
    const float total = _offsets.empty() ? 0.0f : _offsets.back() + _sizes.back();
    content->anchoredPosition = {-_position, 0.0f};
    content->sizeDelta = {total, 0.0f};
    if (_sizes.empty()) return;

    // The cells in view, and one more on each side so a drag never shows an empty edge.
    const float width = ViewportWidth();
    int first = NumberOfCells(), last = -1;
    for (int i = 0; i < NumberOfCells(); ++i) {
        // With the viewport of 300 at -100, cells of 100 and spacing 10, cells 0 and 1 overlap the
        // span -100 to 200; the extra cell then adds cell 2.
        if (_offsets[size_t(i)] + _sizes[size_t(i)] > _position && _offsets[size_t(i)] < _position + width) {
            first = std::min(first, i);
            last = std::max(last, i);
        }
    }
    // Nothing overlaps when the position is far past an end or the viewport lies within a gap.
    if (last < 0) first = last = NearestCell();
    first = std::max(0, first - 1);
    last = std::min(NumberOfCells() - 1, last + 1);

    // Leaving views are recycled before new ones are requested, so the source can get the same
    // views back from the pool.
    for (auto it = _active.begin(); it != _active.end();) {
        ScrollCellView* v = it->second.Get();
        if (!v || it->first < first || it->first > last) {
            if (v) Recycle(v);
            it = _active.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = first; i <= last; ++i) {
        ScrollCellView* v = ViewOf(i);
        if (!v && _source) {
            v = _source->GetCellView(*this, i, i);
            // No entry is stored for an empty cell, so the source is asked again on the next
            // Apply.
            if (!v) continue;
            if (v->transform().Parent() != &content->transform())
                v->transform().SetParent(&content->transform(), false);
            _active[i] = v;
        }
        if (!v) continue;
        v->dataIndex = i;
        RectTransform* rt = v->gameObject().GetComponent<RectTransform>();
        if (!rt) rt = v->gameObject().AddComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 1};
        rt->pivot = {0, 0.5f};
        rt->anchoredPosition = {_offsets[size_t(i)], 0};
        rt->sizeDelta = {_sizes[size_t(i)], 0};
    }
}

float SnapScrollList::PointerX(const glm::vec2& px) const {
    return detail::ResolveFrame(gameObject()).FromPixels(px).x;
}

float SnapScrollList::Rubber(float position) const {
    const float lo = MinPosition(), hi = MaxPosition(), width = std::max(1.0f, ViewportWidth());
    // The pull grows ever more slowly and stays below the viewport width: at width 300, 100 units
    // past the end show as about 46, and 300 as about 106.
    auto pull = [width](float over) { return (1.0f - 1.0f / (over * 0.55f / width + 1.0f)) * width; };
    if (position < lo) return lo - pull(lo - position);
    if (position > hi) return hi + pull(position - hi);
    return position;
}

void SnapScrollList::OnBeginDrag(const PointerEvent& e) {
    _motion = Motion::Dragging;
    _dragStartPosition = _position;
    // Measured from the press, not from where the drag was recognised, so the content catches up
    // with the movement made in between.
    _dragStartPointer = PointerX(e.pressPosition);
    _dragStartCell = std::max(0, NearestCell());
    _samples.clear();
    _samples.push_back({e.time, _position});
    OnDrag(e);
}

void SnapScrollList::OnDrag(const PointerEvent& e) {
    // A reload or a jump during the drag changes the motion, and later moves are then ignored.
    if (_motion != Motion::Dragging) return;
    _position = Rubber(_dragStartPosition - (PointerX(e.position) - _dragStartPointer));
    _samples.push_back({e.time, _position});
    while (_samples.size() > 2 && _samples.front().time < e.time - VELOCITY_WINDOW_SECONDS)
        _samples.erase(_samples.begin());
    Apply();
}

void SnapScrollList::OnEndDrag(const PointerEvent& e) {
    // Adds a sample at the release time, so a pointer that rested longer than the window before
    // release yields no speed.
    OnDrag(e);
    float velocity = 0.0f;
    const Sample* from = nullptr;
    // Takes the oldest sample within the window, since trimming always leaves two that may be
    // older. Moving 40 units in 0.08 seconds gives 500 units per second.
    for (const Sample& s : _samples)
        if (s.time >= e.time - VELOCITY_WINDOW_SECONDS - 1e-9) {
            from = &s;
            break;
        }
    if (from && e.time - from->time > 1e-6)
        velocity = float((_position - from->position) / (e.time - from->time));
    _samples.clear();
    if (_sizes.empty()) {
        _motion = Motion::Idle;
        return;
    }
    const bool outside = _position < MinPosition() || _position > MaxPosition();
    if (snapping && onePagePerSwipe && std::abs(velocity) > swipeVelocityThreshold) {
        // Pages from the cell where the drag began, however far it went. Dragging left raises the
        // position, so a positive velocity means the next cell.
        StartSnap(std::clamp(_dragStartCell + (velocity > 0 ? 1 : -1), 0, NumberOfCells() - 1), snapDuration,
                  true);
    } else if (outside || std::abs(velocity) < snapVelocityThreshold) {
        if (snapping)
            StartSnap(NearestCell(), snapDuration, true);
        else
            StartSnap(-1, snapDuration, false);
    } else {
        _velocity = velocity;
        _motion = Motion::Gliding;
    }
}

void SnapScrollList::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (_motion == Motion::Gliding) {
        // The rate is the share of speed kept per second, so slowing does not depend on frame
        // rate: at 0.25, half the speed is left after 0.5 seconds.
        _velocity *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        _position += _velocity * dt;
        const bool outside = _position < MinPosition() || _position > MaxPosition();
        if (outside || std::abs(_velocity) < snapVelocityThreshold) {
            if (snapping)
                StartSnap(NearestCell(), snapDuration, true);
            else if (outside)
                StartSnap(-1, snapDuration, false);
            else
                _motion = Motion::Idle;
        }
        Apply();
    } else if (_motion == Motion::Snapping) {
        _snapTime += dt;
        const float t = std::min(1.0f, _snapTime / std::max(_snapDuration, 1e-6f));
        // Cubic ease-out: halfway through the time, 0.875 of the way is done.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        _position = glm::mix(_snapFrom, _snapTo, eased);
        Apply();
        if (t >= 1.0f) {
            // Set before the event so that a handler can start a new scroll and have it last.
            _motion = Motion::Idle;
            if (_snapReport) snapped.Invoke(_snapTarget, ViewOf(_snapTarget));
        }
    }
}

}  // namespace engine::ui
