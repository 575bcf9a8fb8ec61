#pragma once
// The holder of a room's coin: when the room copy is created it decides whether the coin shows
// (a per-coin chance, all coins on frenzy levels and on double-fun levels).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CollectibleCoin;

class CollectibleEnabler : public engine::Component {
public:
    engine::Ref<CollectibleCoin> collectibleCoin;
    /// True once the coin was taken.
    bool collected = false;

    /// Marks the coin taken and hides it.
    void Disable();

    void Awake() override;

private:
    void SetCoinShown(bool shown);
    void Decide();
};

}  // namespace game
