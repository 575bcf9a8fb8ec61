#pragma once
// The rewarded-video gateway, as far as the session needs it: until the ad service is started
// no video is ever loaded.

namespace game {

class AdsController {
public:
    /// The one gateway of the run; never null.
    static AdsController* Instance();
    /// Whether a rewarded video is ready to show. An unstarted service has none.
    bool IsRewardedLoaded() const { return _rewardedLoaded; }
    /// Stands in for the ad service's load result (tests and the debug options).
    void SetRewardedLoaded(bool loaded) { _rewardedLoaded = loaded; }

private:
    bool _rewardedLoaded = false;
};

}  // namespace game
