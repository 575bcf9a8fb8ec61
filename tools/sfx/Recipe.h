#pragma once
// A clip recipe: the file name of the clip, the function that synthesises it and its seed.
// Every clip the bank names has exactly one recipe in the table of Recipes.cpp.

#include "tools/sfx/SignalOps.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace sfx {

class Rng;

struct Recipe {
    std::string_view clip;  ///< written as "<clip>.wav"
    Signal (*make)(Rng& rng);
    uint64_t seed;  ///< variations of one recipe differ only by their seed
    bool loop;      ///< a seamless loop: its ends are left as they are
};

/// Every recipe, in a fixed order.
std::span<const Recipe> AllRecipes();

}  // namespace sfx
