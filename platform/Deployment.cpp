/*
 * Keeps the deployment's settings as texts by name in one shared object. Load applies the defaults
 * file, then the overrides file, then the command line, and a later source replaces an earlier
 * value of the same name.
 */
#include "platform/Deployment.h"

#include "engine/core/FileText.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace platform {

Deployment& Deployment::Current() {
    static Deployment d;
    return d;
}

// Looks only at the end of the name, in capitals: "ADS_KEY" is masked, "ADS_KEY_ID" is not.
bool Deployment::IsSecret(std::string_view name) {
    return name.ends_with("_KEY");
}

std::string Deployment::ApplyJson(const std::string& text, std::string_view source) {
    // The false turns parse exceptions off; bad JSON comes back as a discarded value instead.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return std::string(source) + ": expected a JSON object of texts";
    std::string errors;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // A value of another type is reported and skipped, while the remaining ones still apply.
        if (!it->is_string()) {
            errors += std::string(source) + ": '" + it.key() + "' must be a text; ";
            continue;
        }
        _values[it.key()] = it->get<std::string>();
    }
    return errors;
}

void Deployment::Load(const std::string& defaultsFile, const std::string& overridesFile,
                      const std::vector<std::pair<std::string, std::string>>& commandLine) {
    for (const std::string& file : {defaultsFile, overridesFile}) {
        if (file.empty()) continue;
        const engine::FileText::Result text = engine::FileText::Read(file);
        // Either file may be absent without a message; one that exists but cannot be read is
        // logged.
        if (text.status == engine::FileText::Status::Missing) continue;
        if (!text) {
            engine::Log::Error("deployment settings: {}; its values are not used", text.error);
            continue;
        }
        std::string error = ApplyJson(text.text, file);
        if (!error.empty()) engine::Log::Error("deployment settings: {}", error);
    }
    for (auto& [k, v] : commandLine) Set(k, v);
}

void Deployment::Set(std::string_view name, std::string value) {
    _values[std::string(name)] = std::move(value);
}

std::string Deployment::Get(std::string_view name) const {
    auto it = _values.find(name);
    // An unset name and one set to an empty text look alike here; Has tells them apart.
    return it == _values.end() ? std::string() : it->second;
}

bool Deployment::Has(std::string_view name) const {
    return _values.find(name) != _values.end();
}

std::string Deployment::Masked(std::string_view name) const {
    std::string v = Get(name);
    if (!IsSecret(name)) return v;
    if (v.empty()) return "(unset)";
    // A 10-character value ending in "yz" gives "(10 characters, ending yz)". Values of one or two
    // characters show only their length, as the ending would be the whole value.
    return "(" + std::to_string(v.size()) + " characters, ending " +
           (v.size() > 2 ? v.substr(v.size() - 2) : "") + ")";
}

}  // namespace platform
