/*
 * Gathers the children that are active, not being destroyed and have a RectTransform, then
 * overwrites their anchors, pivot, size and position. A value set on such a child elsewhere lasts
 * only until the next call.
 */
#include "game/ui/shop/ShopTileGrid.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace game {

void ShopTileGrid::Arrange() {
    std::vector<engine::ui::RectTransform*> cells;
    for (engine::Transform* child : transform().Children()) {
        engine::GameObject& o = child->gameObject();
        if (!o.activeSelf() || o.IsBeingDestroyed()) continue;
        if (auto* rt = o.GetComponent<engine::ui::RectTransform>()) cells.push_back(rt);
    }
    if (cells.empty()) return;
    const int perRow = std::max(1, columns);
    const int count = int(cells.size());
    const int rows = (count + perRow - 1) / perRow;
    const float blockHeight = rows * cellSize.y + (rows - 1) * spacing.y;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int inRow = std::min(perRow, count - row * perRow);
        // Width of this row alone, which is what centres a short last row. With the defaults and 5
        // cells, row 1 holds 2 cells and is 620 wide, so they sit at x -160 and 160, and the two
        // rows at y 160 and -160.
        const float rowWidth = inRow * cellSize.x + (inRow - 1) * spacing.x;
        const int col = i % perRow;
        engine::ui::RectTransform* rt = cells[size_t(i)];
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = cellSize;
        rt->anchoredPosition = {-rowWidth * 0.5f + cellSize.x * 0.5f + col * (cellSize.x + spacing.x),
                                blockHeight * 0.5f - cellSize.y * 0.5f - row * (cellSize.y + spacing.y)};
    }
}

}  // namespace game
