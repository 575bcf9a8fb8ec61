/*
 * Maps names to shared materials in one process-wide table. Template values go through
 * FromDescription, where a string is looked up in the table and anything else is built as a new
 * material that is not added to it.
 */
#include "engine/render/MaterialLibrary.h"

#include <nlohmann/json.hpp>

#include <map>

namespace engine {

namespace {
// The transparent comparison std::less<> lets Find search with a string_view without building a
// string.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Names_() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> names;
    return names;
}
}  // namespace

bool MaterialLibrary::Define(const std::string& name, const nlohmann::json& description, std::string& error) {
    auto m = Material::FromDescription(description, error);
    // On failure the table is untouched, so an earlier material of that name stays.
    if (!m) return false;
    if (m->name.empty()) m->name = name;
    Add(name, std::move(m));
    return true;
}

void MaterialLibrary::Add(const std::string& name, std::shared_ptr<Material> material) {
    // Replacing an entry affects later lookups only; holders of the old pointer keep the old
    // material.
    Names_()[name] = std::move(material);
}

std::shared_ptr<Material> MaterialLibrary::Find(std::string_view name) {
    auto& names = Names_();
    auto it = names.find(name);
    return it == names.end() ? nullptr : it->second;
}

std::shared_ptr<Material> MaterialLibrary::FromDescription(const nlohmann::json& value, std::string& error) {
    if (value.is_string()) {
        auto m = Find(value.get<std::string>());
        if (!m) error = "unknown material '" + value.get<std::string>() + "'";
        return m;
    }
    return Material::FromDescription(value, error);
}

std::vector<std::string> MaterialLibrary::Names() {
    std::vector<std::string> out;
    for (auto& [name, _] : Names_()) out.push_back(name);
    return out;
}

void MaterialLibrary::Clear() {
    Names_().clear();
}

}  // namespace engine
