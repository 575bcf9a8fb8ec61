#pragma once
// One seedable stream of random numbers (xoshiro128**, our own implementation). `Random` is the
// game's global stream; other streams (one per level build, say) draw apart from it so that what
// they make does not depend on how many numbers the rest of the game drew.

#include <cstdint>

namespace engine {

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0x686f757365666c69ull) { Reseed(seed); }

    void Reseed(uint64_t seed);
    uint64_t Seed() const { return _seed; }

    uint32_t NextUInt();
    /// Uniform in [0, 1].
    float Value();
    /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);

private:
    uint32_t _s[4] = {};
    uint64_t _seed = 0;
};

}  // namespace engine
