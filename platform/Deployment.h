#pragma once
// Values that belong to a deployment, not to the code: service addresses, identifiers, keys and
// the web pages the game links to.
//
// Read from assets/deployment.json (defaults), then $XDG_CONFIG_HOME/houseflip/deployment.json
// (a player's or packager's overrides), then command-line overrides, each layer replacing the
// keys it names. Secrets (names ending in "_KEY") are never logged in the clear: Masked() shows
// only their length and last two characters.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Deployment {
public:
    // Known names (a file may hold others; they are kept and readable too).
    static constexpr const char* REMOTE_CONFIG_URL = "REMOTE_CONFIG_URL";
    static constexpr const char* REMOTE_CONFIG_ENVIRONMENT = "REMOTE_CONFIG_ENVIRONMENT";
    static constexpr const char* AD_SERVICE_KEY = "AD_SERVICE_KEY";
    static constexpr const char* REWARDED_AD_UNIT = "REWARDED_AD_UNIT";
    static constexpr const char* ATTRIBUTION_KEY = "ATTRIBUTION_KEY";
    static constexpr const char* ANALYTICS_KEY = "ANALYTICS_KEY";
    static constexpr const char* PRIVACY_POLICY_URL = "PRIVACY_POLICY_URL";
    static constexpr const char* SOCIAL_PAGE_URL = "SOCIAL_PAGE_URL";
    static constexpr const char* STORE_PAGE_URL = "STORE_PAGE_URL";

    /// The process-wide values (empty until Load is called).
    static Deployment& Current();

    /// Loads the layers; a missing file is skipped, a malformed one is logged (naming the file)
    /// and skipped, so the layers below it stand.
    void Load(const std::string& defaultsFile, const std::string& overridesFile,
              const std::vector<std::pair<std::string, std::string>>& commandLine = {});
    /// Applies one JSON document of string values; returns an error text, empty on success.
    std::string ApplyJson(const std::string& text, std::string_view source);
    void Set(std::string_view name, std::string value);

    /// The value, or empty when unset.
    std::string Get(std::string_view name) const;
    bool Has(std::string_view name) const;
    /// The value as it may be logged: secrets masked.
    std::string Masked(std::string_view name) const;
    static bool IsSecret(std::string_view name);

private:
    std::map<std::string, std::string, std::less<>> _values;
};

}  // namespace platform
