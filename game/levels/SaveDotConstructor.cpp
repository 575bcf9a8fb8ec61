/*
 * Hands the level builder's marker template to the room on creation, provided the flag, the room
 * and the builder are all there.
 */
#include "game/levels/SaveDotConstructor.h"

#include "game/levels/LevelDef.h"
#include "game/levels/LevelsControl.h"

namespace game {

void SaveDotConstructor::Awake() {
    if (!showSaveDot || !_level) return;
    if (LevelsControl* levels = LevelsControl::Instance()) _level->AddSaveDot(levels->CheckpointPrefab);
}

}  // namespace game
