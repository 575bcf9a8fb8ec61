#include "game/levels/LevelRandom.h"

namespace game {

void LevelRandom::BeginLevel(int progressLevel) {
    _level = progressLevel;
    // Neighbouring levels must not give neighbouring streams: the reseed runs the seed through
    // SplitMix, which spreads a one-bit difference over the whole state.
    _stream.Reseed(CONTENT_SEED ^ (uint64_t(uint32_t(progressLevel)) * 0x9e3779b97f4a7c15ull));
}

engine::RandomStream LevelRandom::DressingStream(int slot) {
    return engine::RandomStream(_stream.Seed() ^ (uint64_t(uint32_t(slot) + 1u) * 0xbf58476d1ce4e5b9ull));
}

}  // namespace game
