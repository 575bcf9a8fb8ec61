#pragma once
// The counters of the saved game (progress level, levels played, sessions) are ints a saved
// document may bring to the largest value; counting one more stays there instead of
// overflowing into a negative count.

#include <limits>

namespace game {

/// value + 1, or value itself when it is already the largest int.
constexpr int PlusOneClamped(int value) {
    return value < std::numeric_limits<int>::max() ? value + 1 : value;
}

}  // namespace game
