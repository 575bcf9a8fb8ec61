#pragma once
// Lays the children of its object out as a grid of equal cells: `columns` per row, rows from
// the top, the whole block centred in the object's rectangle and a short last row centred too.
// Children that are inactive or being destroyed take no cell. Reference units.
// Arrange() places them at once; the grid also arranges itself every frame.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace game {

class ShopTileGrid : public engine::Component {
public:
    /// Cells per row (>= 1; smaller values count as 1).
    int columns = 3;
    glm::vec2 cellSize{300.0f, 300.0f};
    /// Gaps between columns (x) and rows (y).
    glm::vec2 spacing{20.0f, 20.0f};

    void Arrange();
    void Update() override { Arrange(); }
};

}  // namespace game
