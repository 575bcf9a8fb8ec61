#pragma once
// The build's feature switches, set in the template that carries this component
// (assets/data/GameSettings.json holds this build's values). A GameSettings becomes Instance()
// when it is created (Awake) and keeps its top-level object across scene unloads, so one
// instance serves the whole run whichever scene it starts in. The switches are read-only at run
// time.

#include "engine/core/Component.h"

namespace game {

class GameSettings : public engine::Component {
public:
    /// The one created last, or nullptr before any and after it is destroyed.
    static GameSettings* Instance();

    /// A second chance after a failure may be offered.
    bool ReviveEnabled() const { return reviveEnabled; }
    /// Nothing reads it.
    bool NotificationsEnabled() const { return notificationsEnabled; }
    /// The result screen may offer its rewarded-video button.
    bool LevelOverRewardEnabled() const { return levelOverRewardEnabled; }
    /// Rewarded videos are set up once the ad service has started.
    bool RewardedEnabled() const { return rewardedEnabled; }
    /// The shop has its page of premium skins.
    bool PremiumPageEnabled() const { return premiumPageEnabled; }
    /// The VIP mode toggle takes effect.
    bool VipModeEnabled() const { return vipModeEnabled; }

    void Awake() override;
    void OnDestroy() override;

private:
    friend void RegisterDataComponents();

    // Off unless the template switches them on.
    bool reviveEnabled = false;
    bool notificationsEnabled = false;
    bool levelOverRewardEnabled = false;
    bool rewardedEnabled = false;
    bool premiumPageEnabled = false;
    bool vipModeEnabled = false;
};

}  // namespace game
