#pragma once
// A development aid: while Left Shift is held, game time runs at 1 %. Off unless switched on in the
// debug panel ("Debug.SlowMotion"), so a player's Shift key does nothing. Releasing the key brings
// back the time scale that was in force when it was pressed, so a tutorial freeze or the pause
// screen (time scale 0) stays frozen.

namespace engine::ui {
class DebugOptions;
}

namespace game {

class SlowMotion {
public:
    static constexpr float SLOW_TIME_SCALE = 0.01f;

    static inline bool enabled = false;

    /// Once a frame: slows time while the key is held, restores it on release (or when switched
    /// off while held). A time scale someone else set during the hold is left alone.
    static void Update();
    /// Adds the on/off switch to the debug panel.
    static void AddDebugOption(engine::ui::DebugOptions& options);

private:
    static inline bool _slowing = false;
    static inline float _restoreScale = 1.0f;
};

}  // namespace game
