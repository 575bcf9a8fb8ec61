#pragma once
// One entry of the composite level catalog: the room pieces of a level, in the order they are
// laid out. Each number indexes the full list of composite pieces (CompositeLevels::prefabs,
// all room types together).

#include <cstdint>
#include <utility>
#include <vector>

namespace game {

struct CompositeLevel {
    explicit CompositeLevel(std::vector<int32_t> nums) : levelsNums(std::move(nums)) {}

    std::vector<int32_t> levelsNums;

    friend bool operator==(const CompositeLevel&, const CompositeLevel&) = default;
};

}  // namespace game
