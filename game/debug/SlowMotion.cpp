/*
 * Turns the held key into two one-time transitions, tracked by _slowing, so the earlier scale is
 * saved once per hold.
 */
#include "game/debug/SlowMotion.h"

#include "engine/core/Time.h"
#include "engine/ui/DebugOptions.h"
#include "engine/window/Input.h"

namespace game {

void SlowMotion::Update() {
    const bool held = enabled && engine::Input::GetKey(engine::Key::LeftShift);
    if (held && !_slowing) {
        // Must be read before SetTimeScale; otherwise 0.01 would be saved and releasing the key
        // would leave the game slow.
        _restoreScale = engine::Time::timeScale();
        _slowing = true;
        engine::Time::SetTimeScale(SLOW_TIME_SCALE);
    } else if (!held && _slowing) {
        _slowing = false;
        if (engine::Time::timeScale() == SLOW_TIME_SCALE) engine::Time::SetTimeScale(_restoreScale);
    }
}

void SlowMotion::AddDebugOption(engine::ui::DebugOptions& options) {
    options.AddBool(
        "Debug.SlowMotion", "Debug", "Slow Motion (hold Left Shift)", [] { return enabled; },
        [](bool on) { enabled = on; });
}

}  // namespace game
