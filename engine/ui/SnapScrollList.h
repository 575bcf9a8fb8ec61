#pragma once
// A horizontal list of cells that scrolls with the pointer and comes to rest on one cell.
//
// The cells come from a data source (IScrollListDataSource). Only the cells in view (and one on
// each side) have views; views that scroll out go back to a reuse pool per template and are
// handed out again by GetCellView, so a list of any length costs a few views. Cells sit in a
// "Content" child, left to right with `spacing` between them, each as tall as the list.
//
// Motion (reference units, seconds of real time): a drag moves the content with the pointer
// (with a rubber-band pull past the ends); on release the list glides with the release speed,
// losing speed by decelerationRate (the share kept after one second), and once slower than
// snapVelocityThreshold eases onto the nearest cell's centre in snapDuration. With
// onePagePerSwipe a release faster than swipeVelocityThreshold moves exactly one cell from the
// one the drag began on. Each time the list comes to rest on a cell by snapping or by
// ScrollToCell, `snapped` is raised with the cell's index and its view. It clips what lies
// outside its rectangle and catches the pointer over its whole rectangle.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollCellView.h"
#include "engine/ui/ScrollListDataSource.h"

#include <map>
#include <vector>

namespace engine {
class Template;
}

namespace engine::ui {

class SnapScrollList : public Component, public IRaycastTarget, public IDragHandler {
public:
    float spacing = 0.0f;
    bool snapping = true;
    float snapDuration = 0.25f;
    float decelerationRate = 0.135f;
    float snapVelocityThreshold = 250.0f;
    bool onePagePerSwipe = false;
    float swipeVelocityThreshold = 600.0f;

    /// (cell index, its view)
    Event<int, ScrollCellView*> snapped;

    /// The source is not owned; it must outlive the list or be replaced first.
    void SetDataSource(IScrollListDataSource* source);
    IScrollListDataSource* DataSource() const { return _source; }
    /// Asks the source again for everything; views go back to the pool and the list stands
    /// still at scrollPositionFactor (0: the start, 1: the end of the scroll range).
    void ReloadData(float scrollPositionFactor = 0.0f);
    /// A view made from cellTemplate: one from the pool, or a new copy (under the content). Its
    /// root must carry a ScrollCellView; nullptr (logged) otherwise.
    ScrollCellView* GetCellView(const Template& cellTemplate);
    /// Calls RefreshCellView on every view in use.
    void RefreshActiveCellViews();

    /// Stands still on the cell at once (no snapped report).
    void JumpToCell(int index);
    /// Glides onto the cell over duration seconds (negative: snapDuration), then reports it.
    void ScrollToCell(int index, float duration = -1.0f);

    int NumberOfCells() const { return int(_sizes.size()); }
    /// The cell whose centre is nearest the list's centre (-1 without cells).
    int NearestCell() const;
    /// Reference units: 0 puts the first cell's left edge at the list's left edge.
    float ScrollPosition() const { return _position; }
    void SetScrollPosition(float position);
    /// The position that centres a cell.
    float CellCenterPosition(int index) const;
    bool IsMoving() const { return _motion != Motion::Idle; }
    bool IsDragging() const { return _motion == Motion::Dragging; }
    /// The view showing a cell, if it has one now.
    ScrollCellView* ViewOf(int index) const;
    std::vector<ScrollCellView*> ActiveCellViews() const;
    RectTransform* Content();

    bool IsRaycastTarget() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void Update() override;

private:
    enum class Motion { Idle, Dragging, Gliding, Snapping };
    float ViewportWidth() const;
    float MinPosition() const;
    float MaxPosition() const;
    float PointerX(const glm::vec2& px) const;
    float Rubber(float position) const;
    void StartSnap(int index, float duration, bool report);
    void Apply();
    void Recycle(ScrollCellView* view);

    IScrollListDataSource* _source = nullptr;
    Ref<RectTransform> _content;
    std::vector<float> _sizes, _offsets;
    std::map<int, Ref<ScrollCellView>> _active;
    std::map<const Template*, std::vector<Ref<ScrollCellView>>> _pool;
    float _position = 0.0f;
    Motion _motion = Motion::Idle;
    // drag
    float _dragStartPosition = 0.0f, _dragStartPointer = 0.0f;
    int _dragStartCell = 0;
    struct Sample {
        double time;
        float position;
    };
    std::vector<Sample> _samples;
    float _velocity = 0.0f;
    // snap
    float _snapFrom = 0.0f, _snapTo = 0.0f, _snapTime = 0.0f, _snapDuration = 0.0f;
    int _snapTarget = -1;
    bool _snapReport = false;
};

}  // namespace engine::ui
