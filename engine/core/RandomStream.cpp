/*
 * Produces repeatable random numbers from a 128-bit state. Reseed spreads a 64-bit seed over the
 * four state words, NextUInt advances them, and a float or integer draw consumes one NextUInt,
 * except that an empty integer range consumes none.
 */
#include "engine/core/RandomStream.h"

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void RandomStream::Reseed(uint64_t seed) {
    _seed = seed;
    uint64_t x = seed;
    const uint64_t a = SplitMix(x), b = SplitMix(x);
    _s[0] = uint32_t(a);
    _s[1] = uint32_t(a >> 32);
    _s[2] = uint32_t(b);
    _s[3] = uint32_t(b >> 32);
    // An all-zero state maps to itself and would yield zero for ever, so one word is forced to 1.
    if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[0] = 1;
}

uint32_t RandomStream::NextUInt() {
    const uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    const uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

float RandomStream::Value() {
    // 24 bits give every float step in [0, 1]; dividing by 2^24 - 1 makes 1 reachable.
    return float(NextUInt() >> 8) / float((1u << 24) - 1);
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // The high 32 bits of draw * span lie in 0..span-1: for Range(10, 16), a draw of 2^31 gives
    // (2^31 * 6) >> 32 = 3, so 13.
    return int(int64_t(minInclusive) + int64_t((uint64_t(NextUInt()) * span) >> 32));
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
