#pragma once
// What a carrying platform is, which decides its sounds.

#include <cstdint>

namespace game {

enum class MoverType : int32_t { Skate = 0, Shelf = 1, Bike = 2 };

}  // namespace game
