/*
 * Measures a level's length once, then turns travelled distances into a share of it.
 */
#include "game/core/ProgressChecker.h"

#include "game/data/GameData.h"
#include "game/levels/LevelDef.h"
#include "game/levels/LevelsControl.h"

#include <algorithm>

namespace game {

void ProgressChecker::Init(const LevelsControl* levels) {
    CurrentLevel = NSGameData::GameData::Instance().ProgressLvl();
    DistanceRequired = 0.0f;
    if (levels) {
        const auto& rooms = levels->Rooms;
        const size_t n = rooms.size();
        // With five rooms the length runs from rooms[1] to rooms[3]; the first and last rooms add
        // nothing.
        if (n >= 3 && rooms[n - 2] && rooms[1])
            DistanceRequired = rooms[n - 2]->EndPointPos().x - rooms[1]->SpawnPointPos().x;
    }
    CurrentProgressNormalized = 0.0f;
}

void ProgressChecker::UpdateProgress(float distanceNow) {
    // 30 units of 120 give 0.25; the test also avoids dividing by zero.
    CurrentProgressNormalized =
        DistanceRequired > 0.0f ? std::clamp(distanceNow / DistanceRequired, 0.0f, 1.0f) : 0.0f;
}

}  // namespace game
