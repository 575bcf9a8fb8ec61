#pragma once
// The game's one seedable random source (xoshiro128**, our own implementation), so a run with
// the same seed is the same run on every machine.

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    /// Uniform in [0, 1].
    static float Value();
    /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static uint32_t NextUInt();
    static uint64_t Seed();
};

}  // namespace engine
