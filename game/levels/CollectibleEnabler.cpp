/*
 * Settles at creation whether the linked coin shows. The coin is hidden first, then shown if the
 * percentage draw, a frenzy level without lava or the double-fun draw allows it.
 */
#include "game/levels/CollectibleEnabler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/GameData.h"
#include "game/debug/DebugManager.h"
#include "game/levels/BonusLevels.h"
#include "game/levels/CollectibleCoin.h"

#include <exception>

namespace game {

void CollectibleEnabler::Awake() {
    try {
        Decide();
    } catch (const std::exception& e) {
        engine::Log::Error("WTF: {}", e.what());
    }
}

void CollectibleEnabler::Decide() {
    SetCoinShown(false);
    const auto& data = NSGameData::GameData::Instance();
    if (!data.COIN_REWARD_ENABLED || collected) return;
    const int n = engine::Random::Range(1, 101);
    // With COIN_REWARD_PERCENT at 30, a draw of 30 shows the coin and 31 leaves it hidden.
    if (data.COIN_REWARD_PERCENT >= n) SetCoinShown(true);
    // A level that is both frenzy and lava falls through to DoubleFun; a coin already shown by the
    // percentage stays shown either way.
    if (BonusLevels::IsCoinFrenzy() && !BonusLevels::IsLava()) {
        SetCoinShown(true);
        DebugManager::Log("Coin Frenzy!");
    } else if (BonusLevels::DoubleFun()) {
        SetCoinShown(true);
        DebugManager::Log("DoubleFun!");
    }
}

void CollectibleEnabler::Disable() {
    collected = true;
    SetCoinShown(false);
}

void CollectibleEnabler::SetCoinShown(bool shown) {
    if (CollectibleCoin* coin = collectibleCoin.Get()) coin->gameObject().SetActive(shown);
}

}  // namespace game
