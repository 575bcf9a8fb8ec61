/*
 * Draws one offset per axis and moves the object by it on Awake.
 */
#include "game/levels/PosRandomizer.h"

#include "engine/core/Transform.h"
#include "game/levels/LevelRandom.h"

#include <algorithm>

namespace game {

void PosRandomizer::Awake() {
    glm::vec3 offset;
    // The bounds are sorted for each draw, so a from of 2 and a to of -1 draw between -1 and 2.
    for (int i = 0; i < 3; ++i)
        offset[i] =
            LevelRandom::Range(std::min(offsetFrom[i], offsetTo[i]), std::max(offsetFrom[i], offsetTo[i]));
    transform().Translate(offset);
}

}  // namespace game
