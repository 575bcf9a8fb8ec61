#pragma once
// Named shared materials, so several templates can use one material by name
// ("material": "Wallpaper" in a MeshRenderer). Define them before loading the templates that use
// them. Main thread only.

#include "engine/render/Material.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class MaterialLibrary {
public:
    /// Adds or replaces a named material made from a description (see Material::FromDescription).
    /// false and error set when the description is not understood.
    static bool Define(const std::string& name, const nlohmann::json& description, std::string& error);
    static void Add(const std::string& name, std::shared_ptr<Material> material);
    /// The shared material of that name, or nullptr.
    static std::shared_ptr<Material> Find(std::string_view name);
    /// A material from a template value: a name from this library or a description.
    static std::shared_ptr<Material> FromDescription(const nlohmann::json& value, std::string& error);
    static std::vector<std::string> Names();
    /// Forgets every name (tests).
    static void Clear();
};

}  // namespace engine
