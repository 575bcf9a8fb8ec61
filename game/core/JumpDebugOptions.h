#pragma once
// The bottle's jump tuning in the debug panel: the first and further kicks, the number of kicks
// per flight, the flip's overshoot and the flight gravity, read and written on the live bottle
// (the next jump uses them; nothing is saved).

namespace engine::ui {
class DebugOptions;
}

namespace game {

void AddJumpDebugOptions(engine::ui::DebugOptions& options);

}  // namespace game
