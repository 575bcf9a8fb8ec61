#pragma once
// The player's wish for less motion on screen (an accessibility switch): effects that fill the
// screen with movement (bursts of confetti, flying coins, shakes) ask here and tone themselves
// down. Off by default; the game sets it from its stored settings. Main thread only.

namespace engine::ui {

class MotionPreference {
public:
    /// How much of an effect's particles are kept while reduced motion is on.
    static constexpr float REDUCED_SHARE = 0.2f;

    static bool Reduced() { return _reduced; }
    static void SetReduced(bool reduced) { _reduced = reduced; }
    /// count as it should be shown now: all of it normally, REDUCED_SHARE of it (at least one
    /// when count is positive) while motion is reduced.
    static int Scaled(int count) {
        if (!_reduced || count <= 0) return count;
        const int kept = int(float(count) * REDUCED_SHARE);
        return kept < 1 ? 1 : kept;
    }

private:
    static inline bool _reduced = false;
};

}  // namespace engine::ui
