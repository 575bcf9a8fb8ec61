#pragma once
// The root component of a cell template of a SnapScrollList. Derive from it for the game's cell
// views; the list sets dataIndex (the cell's place in the data) when it shows the view.

#include "engine/core/Component.h"

namespace engine {
class Template;
}

namespace engine::ui {

class SnapScrollList;

class ScrollCellView : public Component {
public:
    /// The cell this view shows, -1 while it waits in the reuse pool.
    int dataIndex = -1;
    /// Called by SnapScrollList::RefreshActiveCellViews.
    virtual void RefreshCellView() {}

private:
    friend class SnapScrollList;
    const Template* _template = nullptr;  // the template it was made from (its reuse pool)
};

}  // namespace engine::ui
