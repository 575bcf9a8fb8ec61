/*
 * Moves component fields between JSON and live values in two steps. Parse checks a JSON value and
 * turns it into a Stored form that depends on no object; Apply later writes that form into a field
 * of one copy, with ResolveContext supplying what references need. ToJson goes the other way, from
 * a live field. The codec is picked from the field's type at compile time, and the list codec
 * builds on the codec of its element type.
 */
#pragma once
// How each kind of component field is read from a template's JSON and set on a copy.
// Supported: bool, int/int64/uint32, float/double, std::string, glm::vec2/3/4 (colours are vec4:
// [r,g,b,a] or "#rrggbb[aa]"), glm::quat (Euler degrees [x,y,z]), registered enumerations (by name
// or value), Ref<GameObject> and Ref<SomeComponent> (a '/'-path inside the template), TemplateRef
// (another template by file), and std::vector of any of these.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Template;
class TemplateLibrary;

/// What a field needs to resolve references while a copy is being made.
struct ResolveContext {
    std::function<GameObject*(std::string_view path)> findObject;
    TemplateLibrary* templates = nullptr;
    std::string file;  // for messages
};

/// A reference to another template by its file ("props/Shard.json"); loaded on first use.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string path) : _path(std::move(path)) {}
    const std::string& Path() const { return _path; }
    bool IsEmpty() const { return _path.empty(); }
    /// The template, or nullptr (logged once by the library) when it cannot be loaded.
    const Template* Get() const;
    // A default or freshly made reference has a null library, so binding has to follow every
    // assignment from a path, as the codec's Apply does.
    void Bind(TemplateLibrary* library) { _library = library; }

private:
    std::string _path;
    TemplateLibrary* _library = nullptr;
};

// ---- Enumeration names ----
template <typename E>
struct EnumNames {
    // One table per enumeration type, shared by the whole program. It is empty until RegisterEnum
    // runs, and until then Parse accepts only numbers.
    static inline std::vector<std::pair<std::string, int64_t>> entries;
};
template <typename E>
void RegisterEnum(std::vector<std::pair<std::string, int64_t>> entries) {
    // Replaces the whole table; a second call for the same type does not add to the first.
    EnumNames<E>::entries = std::move(entries);
}

namespace codec {
// The codecs pass a false from these parsers straight on to their own caller, so the error text
// must be complete by then.
bool ParseFloat(const nlohmann::json& j, double& out, std::string& error);
bool ParseInt(const nlohmann::json& j, int64_t& out, std::string& error);
bool ParseVec(const nlohmann::json& j, float* out, int n, std::string& error);
bool ParseColor(const nlohmann::json& j, glm::vec4& out, std::string& error);
// Apply treats a null result as a reference that stays empty and logs nothing itself.
GameObject* ResolvePath(const std::string& path, const ResolveContext& ctx);
std::string ObjectName(ObjectId id);
}  // namespace codec

// Each specialization offers Stored, Kind, Parse, Apply and ToJson. Enable exists so that whole
// families of types, such as all integers, can be matched by a condition.
template <typename F, typename Enable = void>
struct FieldCodec;  // unsupported field types fail to compile here

template <>
struct FieldCodec<bool> {
    using Stored = bool;
    static const char* Kind() { return "bool"; }
    static bool Parse(const nlohmann::json& j, Stored& out, std::string& error) {
        if (!j.is_boolean()) {
            error = "expected true or false";
            return false;
        }
        out = j.get<bool>();
        return true;
    }
    static void Apply(const Stored& s, bool& f, const ResolveContext&) { f = s; }
    static nlohmann::json ToJson(const bool& v) { return v; }
};

// bool counts as integral in C++, so it is excluded here and keeps its own codec, which refuses 0
// and 1.
template <typename F>
struct FieldCodec<F, std::enable_if_t<std::is_integral_v<F> && !std::is_same_v<F, bool>>> {
    using Stored = F;
    static const char* Kind() { return "int"; }
    static bool Parse(const nlohmann::json& j, Stored& out, std::string& error) {
        // Checked before any conversion: a double beyond int64 (1e30) or an unsigned beyond it
        // would not convert to a defined value, and a value beyond F would wrap.
        const bool fitsInt64 =
            j.is_number_unsigned()
                ? j.get<uint64_t>() <= uint64_t(std::numeric_limits<int64_t>::max())
                : !j.is_number_float() || (j.get<double>() >= -0x1p63 && j.get<double>() < 0x1p63);
        // Stays 0 when the value does not fit int64, since ParseInt is then skipped and the next
        // check reports the error. For a uint32 field, 1e30 fails that way, while -1 is parsed
        // first and then refused by in_range. Values that are not numbers count as fitting, so
        // that ParseInt can reject them with its own message.
        int64_t v = 0;
        if (fitsInt64 && !codec::ParseInt(j, v, error)) return false;
        if (!fitsInt64 || !std::in_range<F>(v)) {
            error = j.dump() + " is out of range (a whole number from " +
                    std::to_string(std::numeric_limits<F>::min()) + " to " +
                    std::to_string(std::numeric_limits<F>::max()) + ")";
            return false;
        }
        out = static_cast<F>(v);
        return true;
    }
    static void Apply(const Stored& s, F& f, const ResolveContext&) { f = s; }
    static nlohmann::json ToJson(const F& v) { return v; }
};

template <typename F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    using Stored = F;
    static const char* Kind() { return "float"; }
    static bool Parse(const nlohmann::json& j, Stored& out, std::string& error) {
        // Set only when ParseFloat succeeds, so it must not be read before that check. Parsing is
        // done in double and narrowed to F at the end.
        double v;
        if (!codec::ParseFloat(j, v, error)) return false;
        out = static_cast<F>(v);
        return true;
    }
    static void Apply(const Stored& s, F& f, const ResolveContext&) { f = s; }
    static nlohmann::json ToJson(const F& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    using Stored = std::string;
    static const char* Kind() { return "string"; }
    static bool Parse(const nlohmann::json& j, Stored& out, std::string& error) {
        if (!j.is_string()) {
            error = "expected a text";
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
    static void Apply(const Stored& s, std::string& f, const ResolveContext&) { f = s; }
    static nlohmann::json ToJson(const std::string& v) { return v; }
};

// Shared body for the three vector sizes; the specializations below only derive from it.
template <int N>
struct VecCodec {
    using V = glm::vec<N, float, glm::defaultp>;
    using Stored = V;
    static const char* Kind() { return N == 2 ? "vec2" : N == 3 ? "vec3" : "vec4"; }
    static bool Parse(const nlohmann::json& j, Stored& out, std::string& error) {
        // Must be decided at compile time: ParseColor takes a vec4, so this call would not compile
        // for the smaller sizes.
        if constexpr (N == 4) {
            if (j.is_string()) return codec::ParseColor(j, out, error);
        }
        // Writes through a pointer to the first component, relying on glm keeping the N floats
        // next to each other.
        return codec::ParseVec(j, &out[0], N, error);
    }
    static void Apply(const Stored& s, V& f, const ResolveContext&) { f = s; }
    static nlohmann::json ToJson(const V& v) {
        auto a = nlohmann::json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};
template <>
struct FieldCodec<glm::vec2> : VecCodec<2> {};
template <>
struct FieldCodec<glm::vec3> : VecCodec<3> {};
template <>
struct FieldCodec<glm::vec4> : VecCodec<4> {};

template <>
struct FieldCodec<glm::quat> {
    using Stored = glm::quat;
    static const char* Kind() { return "rotation"; }
    static bool Parse(const nlohmann::json& j, Stored& out, std::string& error) {
        glm::vec3 e;
        if (!codec::ParseVec(j, &e[0], 3, error)) return false;
        // Converted once here, so every Apply just copies a finished quaternion.
        out = Transform::EulerToQuat(e);
        return true;
    }
    static void Apply(const Stored& s, glm::quat& f, const ResolveContext&) { f = s; }
    // Several sets of angles can describe one rotation, so the result may differ from the angles
    // that were parsed.
    static nlohmann::json ToJson(const glm::quat& q) {
        glm::vec3 e = Transform::QuatToEuler(q);
        return nlohmann::json::array({e.x, e.y, e.z});
    }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using Stored = E;
    static const char* Kind() { return "enum"; }
    static bool Parse(const nlohmann::json& j, Stored& out, std::string& error) {
        const auto& entries = EnumNames<E>::entries;
        if (j.is_string()) {
            // Searched in registration order, so if a name is listed twice the first entry wins.
            // The match is exact, including case.
            for (auto& [name, value] : entries)
                if (name == j.get<std::string>()) {
                    out = static_cast<E>(value);
                    return true;
                }
            error = "unknown value '" + j.get<std::string>() + "'";
            return false;
        }
        int64_t v;
        if (!codec::ParseInt(j, v, error)) return false;
        // Checks against the underlying type, not against the registered entries. With a uint8_t
        // enumeration 300 is refused, but 200 is accepted even if no entry has that value.
        if (!std::in_range<std::underlying_type_t<E>>(v)) {
            error = j.dump() + " is out of range for " + Kind();
            return false;
        }
        out = static_cast<E>(v);
        return true;
    }
    static void Apply(const Stored& s, E& f, const ResolveContext&) { f = s; }
    static nlohmann::json ToJson(const E& v) {
        // When several names share a value, the first one registered is written. A value without a
        // name is written as a number, which Parse also accepts.
        for (auto& [name, value] : EnumNames<E>::entries)
            if (value == static_cast<int64_t>(v)) return name;
        return static_cast<int64_t>(v);
    }
};

// Keeps the path rather than a pointer, because the object it names differs for each copy; Apply
// looks it up in the copy at hand.
template <typename T>
struct FieldCodec<Ref<T>> {
    using Stored = std::string;  // path inside the template; empty for none
    static const char* Kind() { return "ref"; }
    static bool Parse(const nlohmann::json& j, Stored& out, std::string& error) {
        // Leaves out as it was, so null means no reference only if the caller passes an empty
        // string, as the list codec does.
        if (j.is_null()) return true;
        if (!j.is_string()) {
            error = "expected an object path such as \"Frame/Door\"";
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
    static void Apply(const Stored& path, Ref<T>& f, const ResolveContext& ctx) {
        // Cleared first, so an empty path or one that does not resolve leaves no reference instead
        // of the field's earlier target.
        f.Reset();
        if (path.empty()) return;
        GameObject* o = codec::ResolvePath(path, ctx);
        if (!o) return;
        // A GameObject reference takes the object itself; for any other T the first matching
        // component on that object is used.
        if constexpr (std::is_same_v<T, GameObject>) {
            f = o;
        } else {
            T* c = o->GetComponent<T>();
            // Only logs; the null is still assigned below, and making the copy goes on.
            if (!c) Log::Error("{}: '{}' has no component of the referenced type", ctx.file, path);
            f = c;
        }
    }
    // The field does not hold the path it was set from, so the target is described through its
    // object id.
    static nlohmann::json ToJson(const Ref<T>& r) {
        if (!r) return nullptr;
        return codec::ObjectName(r.Id());
    }
};

// Apply stores only the path and the library and loads nothing, so setting the field stays cheap.
template <>
struct FieldCodec<TemplateRef> {
    using Stored = std::string;
    static const char* Kind() { return "template"; }
    static bool Parse(const nlohmann::json& j, Stored& out, std::string& error) {
        if (j.is_null()) return true;
        if (!j.is_string()) {
            error = "expected a template file such as \"props/Shard.json\"";
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
    static void Apply(const Stored& path, TemplateRef& f, const ResolveContext& ctx) {
        // The assignment replaces the whole reference, including its library, so Bind has to come
        // after it.
        f = TemplateRef(path);
        f.Bind(ctx.templates);
    }
    static nlohmann::json ToJson(const TemplateRef& r) { return r.Path(); }
};

// Works for nested lists too, since the element codec may itself be a list codec.
template <typename E>
struct FieldCodec<std::vector<E>> {
    using Inner = FieldCodec<E>;
    using Stored = std::vector<typename Inner::Stored>;
    // Built at run time from the element's kind, hence a std::string where the other codecs return
    // a literal: a list of lists of int gives "list<list<int>>".
    static std::string Kind() { return std::string("list<") + Inner::Kind() + ">"; }
    static bool Parse(const nlohmann::json& j, Stored& out, std::string& error) {
        if (!j.is_array()) {
            error = "expected a list";
            return false;
        }
        out.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            // A fresh, empty value for each item. Codecs that leave out untouched on null then
            // yield an empty reference rather than the previous item's.
            typename Inner::Stored s{};
            if (!Inner::Parse(j[i], s, error)) {
                // Each level adds its own index in front, so a bad entry in a nested list reads
                // "item 0: item 2: expected a text". Items before the bad one remain in out, so
                // the caller must not use it after a false.
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
            out.push_back(std::move(s));
        }
        return true;
    }
    static void Apply(const Stored& s, std::vector<E>& f, const ResolveContext& ctx) {
        f.clear();
        // Sized before the loop, so the elements do not move while Apply fills them. The clear
        // above makes each start from its default and not from an old value.
        f.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) Inner::Apply(s[i], f[i], ctx);
    }
    static nlohmann::json ToJson(const std::vector<E>& v) {
        auto a = nlohmann::json::array();
        for (auto& e : v) a.push_back(Inner::ToJson(e));
        return a;
    }
};

}  // namespace engine
