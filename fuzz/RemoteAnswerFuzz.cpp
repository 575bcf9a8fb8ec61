// The remote configuration answer: any body is taken or refused against the game's schema,
// never a crash, and every value taken for a key the game knows has the type its schema names.

#include "fuzz/FuzzSupport.h"
#include "game/services/RemoteConfigUpdater.h"
#include "platform/remoteconfig/RemoteConfigClient.h"

#include <cstdlib>

namespace {

bool HasType(const platform::ConfigValue& value, platform::ConfigValueType type) {
    switch (type) {
        case platform::ConfigValueType::Text:
            return std::holds_alternative<std::string>(value);
        case platform::ConfigValueType::Int:
            return std::holds_alternative<int>(value);
        case platform::ConfigValueType::Float:
            return std::holds_alternative<float>(value);
        case platform::ConfigValueType::Bool:
            return std::holds_alternative<bool>(value);
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto& schema = []() -> const std::map<std::string, platform::ConfigValueType>& {
        fuzz::QuietLog();
        return game::RemoteConfig::RemoteConfigUpdater::Schema();
    }();
    std::string error;
    const auto values =
        platform::RemoteConfigClient::ParseAnswer(std::string(fuzz::AsText(data, size)), schema, error);
    if (!values) return 0;
    for (const auto& [key, value] : *values) {
        const auto it = schema.find(key);
        if (it == schema.end()) continue;  // kept as it came, unchecked
        if (!HasType(value, it->second)) std::abort();
    }
    return 0;
}
