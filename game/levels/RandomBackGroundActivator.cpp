/*
 * On each enabling, compares the number of prepared rooms with the progress level and leaves
 * either one drawn background active or none.
 */
#include "game/levels/RandomBackGroundActivator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/GameData.h"
#include "game/levels/LevelRandom.h"
#include "game/levels/LevelsControl.h"

namespace game {

void RandomBackGroundActivator::OnEnable() {
    const LevelsControl* levels = LevelsControl::Instance();
    // Without a level builder the count is 0, so every level from 1 up passes the test below.
    const int roomCount = levels ? levels->RoomCount() : 0;
    const int level = NSGameData::GameData::Instance().ProgressLvl();
    engine::Log::Info("<color=orange> roomCount= {} level= {}</color>", roomCount, level);
    // The comparison is strict: with 20 rooms, level 20 shows nothing and level 21 is the first to
    // show a background.
    if (ShowsBackground(roomCount, level) && !backGrounds.empty()) {
        // The draw counts empty references too; if entry k is empty, the others are still switched
        // off and nothing shows.
        const int k = LevelRandom::Range(0, int(backGrounds.size()));
        for (size_t i = 0; i < backGrounds.size(); ++i)
            if (engine::GameObject* b = backGrounds[i].Get()) {
                b->SetActive(int(i) == k);
                engine::Log::Info("IN");
            }
    } else {
        for (auto& ref : backGrounds)
            if (engine::GameObject* b = ref.Get()) {
                b->SetActive(false);
                engine::Log::Info("OUT");
            }
    }
}

}  // namespace game
