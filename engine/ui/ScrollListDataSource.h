#pragma once
// What a SnapScrollList asks of the game: how many cells, how wide each is, and the view of a
// cell (usually taken from the list's reuse pool with SnapScrollList::GetCellView and bound to
// that cell's data). Asked on the main thread, during ReloadData and while the list moves.

namespace engine::ui {

class SnapScrollList;
class ScrollCellView;

class IScrollListDataSource {
public:
    virtual ~IScrollListDataSource() = default;
    virtual int GetNumberOfCells(SnapScrollList& list) = 0;
    /// The cell's width in reference units (> 0).
    virtual float GetCellViewSize(SnapScrollList& list, int dataIndex) = 0;
    /// The view for a cell, bound to its data; nullptr leaves the cell empty.
    virtual ScrollCellView* GetCellView(SnapScrollList& list, int dataIndex, int cellIndex) = 0;
};

}  // namespace engine::ui
