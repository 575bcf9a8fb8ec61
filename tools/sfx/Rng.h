#pragma once
// Seeded random numbers for the recipes: the same seed gives the same clip on every machine.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sfx {

class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
        for (int i = 0; i < 4; ++i) Next();
    }

    uint64_t Next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 2685821657736338717ull;
    }
    /// [0, 1)
    float Uniform() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
    /// [low, high)
    float Range(float low, float high) { return low + (high - low) * Uniform(); }
    /// [-1, 1)
    float Bipolar() { return 2.0f * Uniform() - 1.0f; }
    /// [0, count)
    int Int(int count) { return static_cast<int>(Uniform() * count) % count; }
    /// Normal distribution, mean 0, deviation 1.
    float Gauss() {
        float u = std::max(Uniform(), 1e-7f);
        return std::sqrt(-2.0f * std::log(u)) * std::cos(6.2831853f * Uniform());
    }

private:
    uint64_t state;
};

}  // namespace sfx
