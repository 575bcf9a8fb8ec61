/*
 * Copies remote configuration answers into the saved GameData through one key table. Keys() pairs
 * each remote name with a GameData member; Schema() derives the value types from it, UpdateABGroup
 * writes an answer through it and DisplayOnDebugger reads it back. Init registers the listener and
 * the schema before it starts the fetch, and the answer comes back through UpdateABGroup. The
 * accessors, the fetch and the debug print all work on the one GameData instance, so there is no
 * second copy to keep in step.
 */
#include "game/services/RemoteConfigUpdater.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/GameData.h"
#include "game/debug/DebugManager.h"
#include "game/services/AppAnalytics.h"
#include "platform/Deployment.h"

#include <cmath>
#include <variant>
#include <vector>

namespace game::RemoteConfig {

using NSGameData::GameData;
using platform::ConfigValueType;

namespace {

using Member = std::variant<std::string GameData::*, int GameData::*, float GameData::*, bool GameData::*>;
// A remote name and the GameData member it fills. The variant's alternative carries the member's
// type, so the std::visit calls below can pick the matching getter or text form. A new setting
// needs a row in Keys() besides its two macro lines; without the row a fetch never writes it.
struct Key {
    const char* name;
    Member member;
};

// The keys in the order a fetch applies them.
const std::vector<Key>& Keys() {
    static const std::vector<Key> keys = {
        {"ABTestName", &GameData::ABTestName},
        {"ABTestGroup", &GameData::ABTestGroup},
        {"REWARDED_PROBABLILITY", &GameData::REWARDED_PROBABLILITY},
        {"RATEUS_FIRSTOCCURRENCE", &GameData::RATEUS_FIRSTOCCURRENCE},
        {"RATEUS_INTERVAL", &GameData::RATEUS_INTERVAL},
        {"COIN_REWARD_AMOUNT", &GameData::COIN_REWARD_AMOUNT},
        {"COIN_REWARD_PERCENT", &GameData::COIN_REWARD_PERCENT},
        {"COIN_REWARD_ENABLED", &GameData::COIN_REWARD_ENABLED},
        {"FIRST_BOTTLE_PRICE", &GameData::FIRST_BOTTLE_PRICE},
        {"NEXT_BOTTLE_PRICE", &GameData::NEXT_BOTTLE_PRICE},
        {"COIN_FRENZY_EVERY_X_LEVEL", &GameData::COIN_FRENZY_EVERY_X_LEVEL},
        {"FLOOR_IS_LAVA_EVERY_X_LEVEL", &GameData::FLOOR_IS_LAVA_EVERY_X_LEVEL},
        {"DOUBLE_FUN_PROBABILITY", &GameData::DOUBLE_FUN_PROBABILITY},
        {"SHOP_COINS_AD_VALUE", &GameData::SHOP_COINS_AD_VALUE},
        {"COIN_MULTYPLY_X_3", &GameData::COIN_MULTYPLY_X_3},
        {"COIN_MULTYPLY_X_5", &GameData::COIN_MULTYPLY_X_5},
        {"COIN_MULTYPLY_X_10", &GameData::COIN_MULTYPLY_X_10},
        {"SECOND_CHANCE_PROBABILITY", &GameData::SECOND_CHANCE_PROBABILITY},
        {"TOUCHES_TO_REVIVE", &GameData::TOUCHES_TO_REVIVE},
    };
    return keys;
}

// The value as C# would print it by default: floats without trailing zeros, bools as True/False.
std::string DefaultText(const GameData& d, const Member& m) {
    return std::visit(
        [&](auto member) -> std::string {
            const auto& v = d.*member;
            using V = std::decay_t<decltype(v)>;
            // bool needs its own branch ahead of the general one, because fmt would print it in
            // lower case, as true or false.
            if constexpr (std::is_same_v<V, std::string>)
                return v;
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "True" : "False";
            else
                return fmt::format("{}", v);
        },
        m);
}

}  // namespace

// Defines the accessor pair of one key. The getter returns a copy of the GameData member. The
// setter changes the member in memory and does not call Save(), so a caller that wants the change
// stored has to save GameData itself.
#define HF_REMOTE_KEY_IMPL(Type, Name)                 \
    Type RemoteConfigUpdater::Name() {                 \
        return GameData::Instance().Name;              \
    }                                                  \
    void RemoteConfigUpdater::Set_##Name(Type value) { \
        GameData::Instance().Name = value;             \
    }

HF_REMOTE_KEY_IMPL(std::string, ABTestName)
HF_REMOTE_KEY_IMPL(std::string, ABTestGroup)
HF_REMOTE_KEY_IMPL(float, REWARDED_PROBABLILITY)
HF_REMOTE_KEY_IMPL(int, RATEUS_FIRSTOCCURRENCE)
HF_REMOTE_KEY_IMPL(int, RATEUS_INTERVAL)
HF_REMOTE_KEY_IMPL(int, COIN_REWARD_AMOUNT)
HF_REMOTE_KEY_IMPL(int, COIN_REWARD_PERCENT)
HF_REMOTE_KEY_IMPL(bool, COIN_REWARD_ENABLED)
HF_REMOTE_KEY_IMPL(int, FIRST_BOTTLE_PRICE)
HF_REMOTE_KEY_IMPL(int, NEXT_BOTTLE_PRICE)
HF_REMOTE_KEY_IMPL(int, COIN_FRENZY_EVERY_X_LEVEL)
HF_REMOTE_KEY_IMPL(int, FLOOR_IS_LAVA_EVERY_X_LEVEL)
HF_REMOTE_KEY_IMPL(float, DOUBLE_FUN_PROBABILITY)
HF_REMOTE_KEY_IMPL(int, SHOP_COINS_AD_VALUE)
HF_REMOTE_KEY_IMPL(int, COIN_MULTYPLY_X_3)
HF_REMOTE_KEY_IMPL(int, COIN_MULTYPLY_X_5)
HF_REMOTE_KEY_IMPL(int, COIN_MULTYPLY_X_10)
HF_REMOTE_KEY_IMPL(float, SECOND_CHANCE_PROBABILITY)
HF_REMOTE_KEY_IMPL(int, TOUCHES_TO_REVIVE)
#undef HF_REMOTE_KEY_IMPL

platform::RemoteConfigClient& RemoteConfigUpdater::Client() {
    // Made on the first call and kept for the rest of the run, so that Init, the polling and the
    // listener all work with the same client.
    static platform::RemoteConfigClient client;
    return client;
}

const std::map<std::string, ConfigValueType>& RemoteConfigUpdater::Schema() {
    // Built once from Keys(). The map sorts by name, so ABTestGroup comes before ABTestName here
    // although Keys() lists them the other way round; the order of application lives in Keys()
    // alone.
    static const std::map<std::string, ConfigValueType> schema = [] {
        std::map<std::string, ConfigValueType> s;
        for (const Key& k : Keys())
            s[k.name] = std::visit(
                [](auto member) {
                    using V = std::decay_t<decltype(GameData::Instance().*member)>;
                    // The decltype above is not evaluated, so building the schema reads no game
                    // state. COIN_REWARD_ENABLED is a bool and gives Bool, FIRST_BOTTLE_PRICE is
                    // an int and gives Int; float is the one type left for the last branch.
                    if constexpr (std::is_same_v<V, std::string>)
                        return ConfigValueType::Text;
                    else if constexpr (std::is_same_v<V, bool>)
                        return ConfigValueType::Bool;
                    else if constexpr (std::is_same_v<V, int>)
                        return ConfigValueType::Int;
                    else
                        return ConfigValueType::Float;
                },
                k.member);
        return s;
    }();
    return schema;
}

void RemoteConfigUpdater::Init() {
    DebugManager::Log("platform Android");
    platform::RemoteConfigClient& client = Client();
    // Set before the fetch starts, so that an answer always finds its handler.
    client.SetFetchCompletedListener(&RemoteConfigUpdater::UpdateABGroup);
    const platform::Deployment& deployment = platform::Deployment::Current();
    client.SetEnvironmentID(deployment.Get(platform::Deployment::REMOTE_CONFIG_ENVIRONMENT));
    const std::string address = deployment.Get(platform::Deployment::REMOTE_CONFIG_URL);
    client.SetAddress(address);
    // A build without a service is not a failure: nothing is fetched and nothing is wrong for the
    // player. The failure lines are kept for an address that does not answer as it should.
    if (address.empty()) {
        engine::Log::Info(
            "remote configuration: no address is configured ({}); not fetching, the saved "
            "values stand",
            platform::Deployment::REMOTE_CONFIG_URL);
        return;
    }
    // Also ahead of the fetch, so that the client has the type of every key before an answer can
    // come.
    client.SetSchema(Schema());
    Data::userAttributes user;
    Data::appAttributes app;
    client.FetchConfigs({{"Platform", user.Platform}}, {{"platform", app.platform}});
}

void RemoteConfigUpdater::UpdateABGroup(const platform::ConfigResponse& response) {
    // A failed fetch returns before anything is written: the values in memory and in the save stay
    // as they are. Ready is not cleared either, so it remains true if an earlier fetch in this
    // process succeeded.
    if (response.status != platform::ConfigRequestStatus::Success) {
        engine::Log::Error("UPDATE FAILDED");
        engine::Log::Error("response.status{}", platform::ConfigRequestStatusName(response.status));
        if (!response.error.empty()) engine::Log::Info("remote configuration: {}", response.error);
        return;
    }
    GameData& data = GameData::Instance();
    const platform::RemoteConfigClient& client = Client();
    for (const Key& k : Keys()) {
        std::visit(
            [&](auto member) {
                // A reference to the member itself, so the assignments below change the live game
                // state. Each getter is also given the current value as its fallback.
                auto& field = data.*member;
                using V = std::decay_t<decltype(field)>;
                // Floats alone get a check, since NaN or an infinity would spoil later arithmetic
                // and comparisons. If a probability holds 0.5 and the answer is NaN, 0.5 stays, a
                // warning names the key and the loop goes on with the next one.
                if constexpr (std::is_same_v<V, std::string>)
                    field = client.GetString(k.name, field);
                else if constexpr (std::is_same_v<V, bool>)
                    field = client.GetBool(k.name, field);
                else if constexpr (std::is_same_v<V, int>)
                    field = client.GetInt(k.name, field);
                else if (const float value = client.GetFloat(k.name, field); std::isfinite(value))
                    field = value;
                else
                    engine::Log::Warning("remote configuration: '{}' is {}; {} stays", k.name, value, field);
            },
            k.member);
    }
    Ready = true;
    DebugManager::Log("<color=red>UPDATE COMPLITE</color>");
    DebugManager::Log("<color=red>ABTestGroup</color> " + data.ABTestGroup);
    DebugManager::Log("<color=red>ABTestName</color> " + data.ABTestName);
    // One save after the loop stores the whole answer together. It stands before the AB step
    // because that step may be skipped.
    data.Save();
    engine::Prefs* prefs = engine::Prefs::Global();
    // The marker reads 0 until a fetch has succeeded with the stored settings at hand. It is then
    // set to 1 and flushed, so later fetches and launches skip the call. Without a Prefs object
    // nothing is marked, and the next successful fetch tries again.
    if (prefs && prefs->GetInt(AB_KEY, 0) == 0) {
        AppAnalytics::ABGroupSend(data.ABTestGroup, data.ABTestName);
        prefs->SetInt(AB_KEY, 1);
        prefs->Flush();
    }
}

void RemoteConfigUpdater::DisplayOnDebugger() {
    GameData& data = GameData::Instance();
    DebugManager::Log("ABTestName " + data.ABTestName);
    DebugManager::Log("ABTestGroup " + data.ABTestGroup);
    for (const Key& k : Keys()) {
        // These two were printed above. Wrapping the name in a string_view compares the
        // characters; comparing two plain char pointers would compare addresses.
        if (std::string_view(k.name) == "ABTestName" || std::string_view(k.name) == "ABTestGroup") continue;
        DebugManager::Log(std::string(k.name) + " " + DefaultText(data, k.member));
    }
    DebugManager::Log(std::string("Ready ") + (Ready ? "True" : "False"));
}

}  // namespace game::RemoteConfig
