/*
 * Forwards each call to one process-wide stream, created on first use with that stream's default
 * seed. Callers share its state, so one extra draw anywhere changes the numbers later callers get.
 */
#include "engine/core/Random.h"

#include "engine/core/RandomStream.h"

namespace engine {
namespace {

RandomStream& TheStream() {
    static RandomStream stream;
    return stream;
}

}  // namespace

void Random::InitState(uint64_t seed) {
    TheStream().Reseed(seed);
}
uint64_t Random::Seed() {
    return TheStream().Seed();
}
uint32_t Random::NextUInt() {
    return TheStream().NextUInt();
}
float Random::Value() {
    return TheStream().Value();
}
int Random::Range(int minInclusive, int maxExclusive) {
    return TheStream().Range(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
    return TheStream().Range(minInclusive, maxInclusive);
}

}  // namespace engine
