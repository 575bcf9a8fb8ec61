/*
 * Works out bonus levels afresh on each call from the session count and the configured periods,
 * while the double-fun draw stays the same until the next Roll.
 */
#include "game/levels/BonusLevels.h"

#include "engine/core/Random.h"
#include "game/data/GameData.h"

#include <cstdlib>

namespace game {

namespace {
NSGameData::GameData& Data() {
    return NSGameData::GameData::Instance();
}
}  // namespace

bool BonusLevels::IsMultiple(int g, int period) {
    if (period == 0) return false;
    // With period 5, g = 4 gives 5 % 5 == 0, a hit; g = 5 gives 6 % 5 == 1, a miss.
    return (g + 1) % std::abs(period) == 0;
}

bool BonusLevels::IsCoinFrenzy() {
    const int g = Data().GamesInSession;
    return g != 0 && IsMultiple(g, Data().COIN_FRENZY_EVERY_X_LEVEL);
}

bool BonusLevels::IsLava() {
    const int g = Data().GamesInSession;
    return overrideLava || (g != 0 && IsMultiple(g, Data().FLOOR_IS_LAVA_EVERY_X_LEVEL));
}

bool BonusLevels::DoubleFun() {
    return IsCoinFrenzy() && IsLava() && roll <= Data().DOUBLE_FUN_PROBABILITY;
}

void BonusLevels::Roll() {
    roll = engine::Random::Value();
}

}  // namespace game
