#pragma once
// The economy and pacing values from the remote configuration. Each key is a static property
// over the saved game state's member of the same name, so the last fetched values survive
// restarts and a player who never reaches the service plays with the defaults.

#include "platform/remoteconfig/RemoteConfigClient.h"

#include <map>
#include <string>

namespace game::RemoteConfig {

/// The attribute records sent with every fetch.
namespace Data {
struct userAttributes {
    std::string Platform;
};
struct appAttributes {
    std::string platform = "Android";
};
}  // namespace Data

#define HF_REMOTE_KEY(Type, Name) \
    static Type Name();           \
    static void Set_##Name(Type value);

class RemoteConfigUpdater {
public:
    HF_REMOTE_KEY(std::string, ABTestName)
    HF_REMOTE_KEY(std::string, ABTestGroup)
    HF_REMOTE_KEY(float, REWARDED_PROBABLILITY)
    HF_REMOTE_KEY(int, RATEUS_FIRSTOCCURRENCE)
    HF_REMOTE_KEY(int, RATEUS_INTERVAL)
    HF_REMOTE_KEY(int, COIN_REWARD_AMOUNT)
    HF_REMOTE_KEY(int, COIN_REWARD_PERCENT)
    HF_REMOTE_KEY(bool, COIN_REWARD_ENABLED)
    HF_REMOTE_KEY(int, FIRST_BOTTLE_PRICE)
    HF_REMOTE_KEY(int, NEXT_BOTTLE_PRICE)
    HF_REMOTE_KEY(int, COIN_FRENZY_EVERY_X_LEVEL)
    HF_REMOTE_KEY(int, FLOOR_IS_LAVA_EVERY_X_LEVEL)
    HF_REMOTE_KEY(float, DOUBLE_FUN_PROBABILITY)
    HF_REMOTE_KEY(int, SHOP_COINS_AD_VALUE)
    HF_REMOTE_KEY(int, COIN_MULTYPLY_X_3)
    HF_REMOTE_KEY(int, COIN_MULTYPLY_X_5)
    HF_REMOTE_KEY(int, COIN_MULTYPLY_X_10)
    HF_REMOTE_KEY(float, SECOND_CHANCE_PROBABILITY)
    HF_REMOTE_KEY(int, TOUCHES_TO_REVIVE)

    /// True once a fetch succeeded in this process (not saved).
    static inline bool Ready = false;
    /// The stored-settings integer that marks the first successful fetch on this device.
    static constexpr const char* AB_KEY = "AB";

    /// Starts a fetch (at start, before the first scene, and from the debug options).
    static void Init();
    /// The fetch-completed listener.
    static void UpdateABGroup(const platform::ConfigResponse& response);
    /// The current values to the debug log.
    static void DisplayOnDebugger();

    /// The client; the frame polls it so answers arrive on the main thread.
    static platform::RemoteConfigClient& Client();
    /// The key names and types in the order a fetch applies them.
    static const std::map<std::string, platform::ConfigValueType>& Schema();
};

#undef HF_REMOTE_KEY

}  // namespace game::RemoteConfig
