/*
 * Keeps the table of component types and turns JSON values into typed field values. Add owns each
 * description and files the same pointer under its name and its C++ type, which the lookups then
 * read. The parsers return false with a reason in error, and ParseVec relies on ParseFloat for
 * each element. References are handled apart: ResolvePath goes from a path to an object,
 * ObjectName from an id to a name.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    if (auto it = _byName.find(type->name); it != _byName.end()) {
        // Re-registration replaces the description in place, so pointers held by templates stay valid.
        *it->second = std::move(*type);
        _byType[it->second->type] = it->second;
        return *it->second;
    }
    // Taken before the move empties type. The description stays at its heap address while _types
    // grows, so both maps can hold the pointer.
    ComponentType* raw = type.get();
    _types.push_back(std::move(type));
    _byName[raw->name] = raw;
    _byType[raw->type] = raw;
    return *raw;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::FindByType(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() const {
    std::vector<const ComponentType*> out;
    for (auto& t : _types) out.push_back(t.get());
    return out;
}

namespace codec {

bool ParseFloat(const nlohmann::json& j, double& out, std::string& error) {
    if (!j.is_number()) {
        error = "expected a number";
        return false;
    }
    out = j.get<double>();
    // Every number field is a float: a double beyond its range would turn into an infinity.
    if (!(std::fabs(out) <= std::numeric_limits<float>::max())) {
        error = j.dump() + " is beyond the range of a float";
        return false;
    }
    return true;
}

bool ParseInt(const nlohmann::json& j, int64_t& out, std::string& error) {
    // The range is checked before any conversion: an unsigned beyond int64 would wrap, and a
    // double beyond it (1e30) has no defined conversion at all.
    if (j.is_number_unsigned()) {
        // The JSON library stores a parsed 5 as unsigned, so plain non-negative numbers pass here
        // and -5 takes the next branch.
        if (j.get<uint64_t>() <= uint64_t(std::numeric_limits<int64_t>::max())) {
            out = int64_t(j.get<uint64_t>());
            return true;
        }
        error = j.dump() + " is beyond the range of a whole number";
        return false;
    }
    if (j.is_number_integer()) {
        out = j.get<int64_t>();
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // The upper bound is exclusive because 2^63 is one above the largest int64_t, while -2^63
        // fits exactly. The negated test also refuses NaN.
        if (!(d >= -0x1p63 && d < 0x1p63)) {
            error = j.dump() + " is beyond the range of a whole number";
            return false;
        }
        // 3.0 is accepted as 3; 3.5 falls through to the error.
        if (d == std::trunc(d)) {
            out = int64_t(d);
            return true;
        }
    }
    error = "expected a whole number";
    return false;
}

// out needs room for n floats. They are written as they are parsed, so a failure at the third
// leaves the first two changed.
bool ParseVec(const nlohmann::json& j, float* out, int n, std::string& error) {
    if (!j.is_array() || int(j.size()) != n) {
        error = "expected a list of " + std::to_string(n) + " numbers";
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) {
            error = "expected a list of " + std::to_string(n) + " numbers";
            return false;
        }
        double v = 0;
        if (!ParseFloat(j[i], v, error)) return false;
        out[i] = static_cast<float>(v);
    }
    return true;
}

bool ParseColor(const nlohmann::json& j, glm::vec4& out, std::string& error) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    if (s.size() != 6 && s.size() != 8) {
        error = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
        return false;
    }
    // strtol would stop quietly at a bad digit, so each character is checked first.
    for (char ch : s)
        if (!std::isxdigit(static_cast<unsigned char>(ch))) {
            error = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
            return false;
        }
    // i counts channels, not characters: in "ff8000", byte(1) reads "80", which is 128 / 255,
    // about 0.5.
    auto byte = [&](int i) { return float(std::strtol(s.substr(i * 2, 2).c_str(), nullptr, 16)) / 255.0f; };
    out = {byte(0), byte(1), byte(2), s.size() == 8 ? byte(3) : 1.0f};
    return true;
}

GameObject* ResolvePath(const std::string& path, const ResolveContext& ctx) {
    GameObject* o = ctx.findObject ? ctx.findObject(path) : nullptr;
    if (!o) Log::Error("{}: no object at path '{}'", ctx.file, path);
    return o;
}

// A component yields its object's name. dynamic_cast passes a null through, so an id that finds
// nothing gives an empty text.
std::string ObjectName(ObjectId id) {
    Object* o = Object::Find(id);
    if (auto* g = dynamic_cast<GameObject*>(o)) return g->name;
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject().name;
    return {};
}

}  // namespace codec
}  // namespace engine
