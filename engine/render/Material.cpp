/*
 * Stores a material's colours and textures in small lists searched by property name, and builds
 * materials from JSON. Setters add an entry when the name is new, while getters add nothing and
 * fall back to defaults. FromDescription fills a fresh material setting by setting and returns it
 * only when every check has passed, so a caller never receives a half-read one.
 */
#include "engine/render/Material.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/TextureRecipes.h"

#include <nlohmann/json.hpp>

#include <set>

namespace engine {

std::shared_ptr<Material> Material::Create(ShaderKind shader) {
    auto m = std::make_shared<Material>();
    m->shader = shader;
    return m;
}

// The instance owner is left out on purpose of the copied members: the copy starts with owner 0,
// and whoever makes it for a renderer has to set the owner. Texture pointers are copied, so both
// materials show the same textures.
std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->shader = shader;
    m->blend = blend;
    m->doubleSided = doubleSided;
    m->smoothness = smoothness;
    m->rim = rim;
    m->_colors = _colors;
    m->_textures = _textures;
    return m;
}

void Material::SetColor(std::string_view property, const glm::vec4& color) {
    for (auto& [name, value] : _colors)
        if (name == property) {
            value = color;
            return;
        }
    _colors.emplace_back(std::string(property), color);
}

glm::vec4 Material::GetColor(std::string_view property) const {
    for (auto& [name, value] : _colors)
        if (name == property) return value;
    // Opaque white is neutral when multiplied. Use HasColor to tell an unset colour from one set
    // to white.
    return glm::vec4(1.0f);
}

bool Material::HasColor(std::string_view property) const {
    for (auto& [name, value] : _colors)
        if (name == property) return true;
    return false;
}

Material::TextureSlot* Material::FindSlot(std::string_view property) {
    for (auto& s : _textures)
        if (s.property == property) return &s;
    return nullptr;
}
const Material::TextureSlot* Material::FindSlot(std::string_view property) const {
    for (auto& s : _textures)
        if (s.property == property) return &s;
    return nullptr;
}
Material::TextureSlot& Material::Slot(std::string_view property) {
    if (TextureSlot* s = FindSlot(property)) return *s;
    // A slot can exist before its texture does, so offset, scale and texture may be set in any
    // order. Adding a slot can move the others in memory, which ends the life of pointers and
    // references to them.
    _textures.push_back({std::string(property), nullptr, glm::vec2(0.0f), glm::vec2(1.0f)});
    return _textures.back();
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    Slot(property).texture = std::move(texture);
}
const std::shared_ptr<Texture>& Material::GetTexture(std::string_view property) const {
    // The function returns a reference, so the unset case needs an empty pointer that outlives the
    // call.
    static const std::shared_ptr<Texture> none;
    const TextureSlot* s = FindSlot(property);
    return s ? s->texture : none;
}
void Material::SetTextureOffset(std::string_view property, const glm::vec2& offset) {
    Slot(property).offset = offset;
}
glm::vec2 Material::GetTextureOffset(std::string_view property) const {
    const TextureSlot* s = FindSlot(property);
    return s ? s->offset : glm::vec2(0.0f);
}
void Material::SetTextureScale(std::string_view property, const glm::vec2& scale) {
    Slot(property).scale = scale;
}
glm::vec2 Material::GetTextureScale(std::string_view property) const {
    const TextureSlot* s = FindSlot(property);
    return s ? s->scale : glm::vec2(1.0f);
}

namespace {

bool ReadColor(const nlohmann::json& j, glm::vec4& out, std::string& error) {
    // Three forms are accepted: a string, three numbers, or four. [1, 0.5, 0] gets alpha 1 and
    // reads as (1, 0.5, 0, 1); arrays of other lengths go to the four-number parser.
    if (j.is_string()) return codec::ParseColor(j, out, error);
    if (j.is_array() && j.size() == 3) {
        out.a = 1.0f;
        return codec::ParseVec(j, &out[0], 3, error);
    }
    return codec::ParseVec(j, &out[0], 4, error);
}

}  // namespace

std::shared_ptr<Material> Material::FromDescription(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "a material is an object such as {\"shader\": \"Lit\", \"color\": \"#ffffff\"}";
        return nullptr;
    }
    static const std::set<std::string> known{
        "name",          "shader", "color",       "colors",     "texture", "textureScale",
        "textureOffset", "blend",  "doubleSided", "smoothness", "rim"};
    // Unknown keys are refused, so a misspelt setting is reported instead of silently keeping its
    // default.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!known.count(it.key())) {
            error = "unknown material setting '" + it.key() + "'";
            return nullptr;
        }
    auto m = Material::Create();
    if (j.contains("name") && j["name"].is_string()) m->name = j["name"].get<std::string>();
    if (j.contains("shader")) {
        // A value that is not a string becomes empty here, matches no shader name and ends in the
        // error below.
        const std::string s = j["shader"].is_string() ? j["shader"].get<std::string>() : "";
        if (s == "Lit")
            m->shader = ShaderKind::Lit;
        else if (s == "Wall")
            m->shader = ShaderKind::Wall;
        else if (s == "Unlit")
            m->shader = ShaderKind::Unlit;
        else {
            error = "unknown shader '" + s + "' (Lit, Wall, Unlit)";
            return nullptr;
        }
    }
    if (j.contains("blend")) {
        const std::string b = j["blend"].is_string() ? j["blend"].get<std::string>() : "";
        if (b == "Opaque")
            m->blend = BlendMode::Opaque;
        else if (b == "Transparent")
            m->blend = BlendMode::Transparent;
        else if (b == "Additive")
            m->blend = BlendMode::Additive;
        else {
            error = "unknown blend '" + b + "' (Opaque, Transparent, Additive)";
            return nullptr;
        }
    }
    if (j.contains("color")) {
        glm::vec4 c;
        std::string why;
        if (!ReadColor(j["color"], c, why)) {
            error = "'color': " + why;
            return nullptr;
        }
        // The shader must have been read by now, since it decides the property: "_MainColor" for
        // Wall, "_Color" for the others.
        m->SetColor(c);
    }
    if (j.contains("colors")) {
        if (!j["colors"].is_object()) {
            error = "'colors' must map property names to colours";
            return nullptr;
        }
        // Read after "color", so an entry here that names the main colour property replaces the
        // value set above.
        for (auto it = j["colors"].begin(); it != j["colors"].end(); ++it) {
            glm::vec4 c;
            std::string why;
            if (!ReadColor(it.value(), c, why)) {
                error = "'colors." + it.key() + "': " + why;
                return nullptr;
            }
            m->SetColor(it.key(), c);
        }
    }
    if (j.contains("texture")) {
        std::string why;
        auto t = TextureRecipes::FromDescription(j["texture"], why);
        if (!t) {
            error = "'texture': " + why;
            return nullptr;
        }
        m->SetMainTexture(t);
    }
    for (const char* key : {"textureScale", "textureOffset"}) {
        if (!j.contains(key)) continue;
        glm::vec2 v;
        std::string why;
        if (!codec::ParseVec(j[key], &v[0], 2, why)) {
            error = std::string("'") + key + "': " + why;
            return nullptr;
        }
        // Character 7 is the first one after "texture": 'S' in "textureScale", 'O' in
        // "textureOffset".
        if (key[7] == 'S')
            m->SetMainTextureScale(v);
        else
            m->SetMainTextureOffset(v);
    }
    // A missing key counts as success and leaves the member's default in place; false means that
    // error has been set.
    auto number = [&](const char* key, float& out) {
        if (!j.contains(key)) return true;
        if (!j[key].is_number()) {
            error = std::string("'") + key + "' must be a number";
            return false;
        }
        out = j[key].get<float>();
        return true;
    };
    if (!number("smoothness", m->smoothness) || !number("rim", m->rim)) return nullptr;
    if (j.contains("doubleSided")) {
        if (!j["doubleSided"].is_boolean()) {
            error = "'doubleSided' must be true or false";
            return nullptr;
        }
        m->doubleSided = j["doubleSided"].get<bool>();
    }
    return m;
}

}  // namespace engine
