#pragma once
// The random numbers of one level. Everything drawn while a level is built and played by its
// props (a dressing offset, the shelf's mover, a slider's time spread, the drawer that opens)
// comes from this stream, seeded by the progress level alone, so a level builds and moves the
// same way in every run and on every machine, and the route the level checker proved for it
// still wins. The game's other draws (the shatter, rewards) use engine::Random and leave this
// stream alone.

#include "engine/core/RandomStream.h"

#include <cstdint>

namespace game {

class LevelRandom {
public:
    /// Mixed with the progress level; changing it changes every level's dressing and moves.
    static constexpr uint64_t CONTENT_SEED = 0x6c6576656c726e64ull;

    /// Restarts the stream for the level about to be built (each build, a revive's too).
    static void BeginLevel(int progressLevel);
    static int Level() { return _level; }

    static engine::RandomStream& Stream() { return _stream; }
    /// A stream of its own for one piece of dressing of the level being built (slot: which one,
    /// such as a room's place in the row), seeded by the progress level and the slot. Dressing
    /// added later draws from it, so the props' draws from Stream() and the routes proven with
    /// them stay as they were.
    static engine::RandomStream DressingStream(int slot);
    static float Value() { return _stream.Value(); }
    static int Range(int minInclusive, int maxExclusive) { return _stream.Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) {
        return _stream.Range(minInclusive, maxInclusive);
    }

private:
    static inline engine::RandomStream _stream{CONTENT_SEED};
    static inline int _level = 0;
};

}  // namespace game
