/*
 * Turns JSON text into trees of TemplateNode and keeps the results by path. Load checks the cache
 * and the failed paths, then goes through LoadFile and LoadFromJson to a Loader, which parses one
 * document and calls Load again for each nested template. Errors are gathered rather than thrown,
 * and a single one makes the whole document fail. The _loading stack holds the names being parsed,
 * so a cycle is caught before it recurses. PeekRootComponent and ReadText go past this machinery
 * and read files directly.
 */
#include "engine/core/Template.h"

#include "engine/core/FileText.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <algorithm>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

size_t CountNodes(const TemplateNode& n) {
    size_t c = 1;
    for (auto& ch : n.children) c += CountNodes(ch);
    return c;
}

// With one root the path starts below it: in a template rooted at Room, "Door/Handle" is a
// grandchild of Room, and "." is Room itself. With several roots the first segment picks the root,
// as in "Room/Door/Handle". Returns null as soon as a segment has no match.
const TemplateNode* FindNode(const std::vector<TemplateNode>& roots, std::string_view path) {
    // Cuts the first segment off p: "a/b/c" returns "a" and leaves "b/c". The last segment leaves
    // p empty, which is what ends the walk below.
    auto next = [](std::string_view& p) {
        size_t slash = p.find('/');
        std::string_view head = p.substr(0, slash);
        p = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
        return head;
    };
    const TemplateNode* cur = nullptr;
    if (roots.size() == 1) {
        cur = &roots[0];
        if (path == ".") return cur;
    } else {
        std::string_view head = next(path);
        for (auto& r : roots)
            if (r.name == head) cur = &r;
        if (!cur) return nullptr;
    }
    while (!path.empty()) {
        std::string_view head = next(path);
        const TemplateNode* found = nullptr;
        // Among children that share a name, the first in document order is taken.
        for (auto& c : cur->children)
            if (c.name == head) {
                found = &c;
                break;
            }
        if (!found) return nullptr;
        cur = found;
    }
    return cur;
}

}  // namespace

size_t Template::ObjectCount() const {
    size_t c = 0;
    for (auto& r : _roots) c += CountNodes(r);
    return c;
}

// fields and fieldNames run in parallel, so an index found by name selects the applier. The
// context finds no object at all, so this cannot connect a reference to another object. The result
// says whether the template sets that field, not whether its value had an effect.
bool TemplateComponent::ApplyFieldTo(Component& target, std::string_view field) const {
    ResolveContext nothing;
    nothing.findObject = [](std::string_view) -> GameObject* { return nullptr; };
    bool found = false;
    for (size_t i = 0; i < fields.size() && i < fieldNames.size(); ++i) {
        if (fieldNames[i] != field) continue;
        fields[i](target, nothing);
        found = true;
    }
    return found;
}

const Template* TemplateRef::Get() const {
    if (_path.empty() || !_library) return nullptr;
    return _library->Load(_path);
}

// ---- Loader ----

struct TemplateLibrary::Loader {
    TemplateLibrary& library;
    std::string file;
    std::vector<std::string> errors;
    struct PendingRef {
        std::string object, field, path;
    };
    std::vector<PendingRef> refs;

    // Builds messages such as "room.json: object 'Room/Door', field 'tag': expected a text"; empty
    // parts are left out. Recording an error does not stop the parse, so one load can report
    // several mistakes.
    void Error(const std::string& object, const std::string& field, const std::string& message) {
        std::string where = file;
        if (!object.empty()) where += ": object '" + object + "'";
        if (!field.empty()) where += ", field '" + field + "'";
        errors.push_back(where + ": " + message);
    }

    // A missing key counts as success and leaves out untouched, which is how a node copied from a
    // nested template keeps its own position or scale.
    bool ReadVec3(const json& j, const char* key, glm::vec3& out, const std::string& obj) {
        if (!j.contains(key)) return true;
        std::string err;
        if (!codec::ParseVec(j[key], &out[0], 3, err)) {
            Error(obj, key, err);
            return false;
        }
        return true;
    }

    // Converts each JSON field to an applier now, so wrong values are reported at load, and the
    // applier runs later against a real component. A bad field is skipped and the rest are still
    // checked. The component is added to the node even then, because the recorded error already
    // rejects the document.
    void ParseComponent(const json& j, TemplateNode& node, const std::string& obj) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            Error(obj, "components", "each component needs a \"type\" text");
            return;
        }
        std::string typeName = j["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::Get().Find(typeName);
        if (!type) {
            Error(obj, "type", "unknown component type '" + typeName + "'");
            return;
        }
        TemplateComponent tc;
        tc.type = type;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") continue;
            if (key == "enabled") {
                if (!it->is_boolean())
                    Error(obj, typeName + ".enabled", "expected true or false");
                else
                    tc.enabled = it->get<bool>();
                continue;
            }
            const FieldInfo* field = type->FindField(key);
            if (!field) {
                Error(obj, typeName + "." + key, "unknown field of " + typeName);
                continue;
            }
            std::string err;
            FieldApplier applier = field->parse(*it, err);
            if (!applier) {
                Error(obj, typeName + "." + key, err);
                continue;
            }
            tc.fields.push_back(std::move(applier));
            // Pushed together with the applier: ApplyFieldTo relies on both lists having the same
            // order and length.
            tc.fieldNames.push_back(key);
            CollectReferences(*it, *field, obj, typeName + "." + key);
        }
        node.components.push_back(std::move(tc));
    }

    // Object paths are only stored here, since the target may be a sibling that has not been
    // parsed yet; Parse checks them once the tree is complete. Template paths are checked at once,
    // but only for existence and without loading, so two templates may refer to each other through
    // fields. The cache counts too, because a template added from text may have no file.
    void CollectReferences(const json& value, const FieldInfo& field, const std::string& obj,
                           const std::string& name) {
        const bool isRef = field.kind == "ref" || field.kind == "list<ref>";
        const bool isTemplate = field.kind == "template" || field.kind == "list<template>";
        if (!isRef && !isTemplate) return;
        std::vector<std::string> values;
        if (value.is_string()) values.push_back(value.get<std::string>());
        if (value.is_array())
            for (auto& v : value)
                if (v.is_string()) values.push_back(v.get<std::string>());
        for (auto& v : values) {
            if (v.empty()) continue;
            if (isRef) refs.push_back({obj, name, v});
            if (isTemplate && !library.Resolve(v) && !library._cache.contains(v))
                Error(obj, name, "template file '" + v + "' does not exist");
        }
    }

    // The nested copy's own components (those not already inside a deeper copy) now resolve
    // from this node.
    static void ScopeToNestedRoot(TemplateNode& node) {
        // The walk stops at deeper nested roots, whose components were marked when their own
        // template was loaded. The top flag lets it enter the starting node even if that is
        // already a nested root, as happens when a template's root is itself made from another
        // template.
        auto mark = [](auto& self, TemplateNode& n, bool top) -> void {
            if (!top && n.nestedRoot) return;
            for (auto& c : n.components) c.nestedScope = true;
            for (auto& ch : n.children) self(self, ch, false);
        };
        mark(mark, node, true);
        node.nestedRoot = true;
    }

    // Fills node from j, on top of a nested template's root when one is named. Returns false only
    // when the node cannot be built, and each such return has recorded an error first. Other
    // mistakes are recorded and parsing goes on.
    bool ParseNode(const json& j, TemplateNode& node, const std::string& parentPath) {
        if (!j.is_object()) {
            Error(parentPath, "", "an object must be a JSON object");
            return false;
        }
        // A nested template: start from a copy of its root.
        if (j.contains("template")) {
            if (!j["template"].is_string()) {
                Error(parentPath, "template", "expected a template file");
                return false;
            }
            std::string nested = j["template"].get<std::string>();
            // If a includes b and b includes a, _loading holds a and b when b asks for a, so b
            // fails here and a then reports that it cannot load b. Without this check Load would
            // recurse without end, as neither is in the cache yet.
            if (std::find(library._loading.begin(), library._loading.end(), nested) !=
                library._loading.end()) {
                Error(parentPath, "template", "'" + nested + "' includes itself");
                return false;
            }
            const Template* t = library.Load(nested);
            if (!t) {
                Error(parentPath, "template", "cannot load '" + nested + "'");
                return false;
            }
            // The copy replaces one node, so there must be exactly one root to take.
            if (t->Roots().size() != 1) {
                Error(parentPath, "template", "'" + nested + "' must have exactly one root object");
                return false;
            }
            // A copy, so the keys below change this node and not the cached template. Keys that
            // are absent keep the nested values, while components and children listed here are
            // appended to the copied ones. Scoping must come first, so that it marks the copied
            // components and not those this document adds.
            node = t->Roots()[0];
            ScopeToNestedRoot(node);
        }
        if (j.contains("name")) {
            if (!j["name"].is_string()) {
                Error(parentPath, "name", "expected a text");
                return false;
            }
            node.name = j["name"].get<std::string>();
        }
        if (node.name.empty()) node.name = "Object";
        // Built after the name is settled, so later errors show the final path, for example
        // "Room/Door", even when the name came from the nested template.
        const std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
        static const char* known[] = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                      "scale", "components", "children", "template", "comment"};
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find_if(std::begin(known), std::end(known),
                             [&](const char* k) { return it.key() == k; }) == std::end(known))
                Error(path, it.key(), "unknown key of an object");
        if (j.contains("tag")) {
            if (j["tag"].is_string())
                node.tag = j["tag"].get<std::string>();
            else
                Error(path, "tag", "expected a text");
        }
        if (j.contains("layer")) {
            const json& l = j["layer"];
            // A layer may be a name or a whole number. Other kinds, such as 2.0 or true, become -1
            // and fail the range test below.
            int layer = l.is_string()           ? Layers::NameToLayer(l.get<std::string>())
                        : l.is_number_integer() ? l.get<int>()
                                                : -1;
            if (layer < 0 || layer >= Layers::COUNT)
                Error(path, "layer", "unknown layer " + l.dump());
            else
                node.layer = layer;
        }
        if (j.contains("active")) {
            if (j["active"].is_boolean())
                node.active = j["active"].get<bool>();
            else
                Error(path, "active", "expected true or false");
        }
        ReadVec3(j, "position", node.position, path);
        glm::vec3 euler(0.0f);
        // Rotation is written as Euler angles but stored as a quaternion. It is assigned only if
        // the key is present and valid; otherwise the zero angles would wipe out a nested
        // template's rotation.
        if (j.contains("rotation") && ReadVec3(j, "rotation", euler, path))
            node.rotation = Transform::EulerToQuat(euler);
        ReadVec3(j, "scale", node.scale, path);
        if (j.contains("components")) {
            if (!j["components"].is_array())
                Error(path, "components", "expected a list");
            else
                for (auto& c : j["components"]) ParseComponent(c, node, path);
        }
        if (j.contains("children")) {
            if (!j["children"].is_array()) {
                Error(path, "children", "expected a list");
            } else {
                for (auto& c : j["children"]) {
                    TemplateNode child;
                    if (ParseNode(c, child, path)) node.children.push_back(std::move(child));
                }
            }
        }
        return true;
    }

    // Accepts either an object with an "objects" list, giving several roots, or a single object
    // that is the root itself. Returns null exactly when at least one error was recorded.
    std::shared_ptr<Template> Parse(const std::string& text) {
        json doc = json::parse(text, nullptr, false);
        if (doc.is_discarded()) {
            Error("", "", "not valid JSON");
            return nullptr;
        }
        auto t = std::make_shared<Template>();
        t->_path = file;
        if (doc.is_object() && doc.contains("objects")) {
            if (!doc["objects"].is_array()) {
                Error("", "objects", "expected a list");
                return nullptr;
            }
            for (auto& o : doc["objects"]) {
                TemplateNode node;
                if (ParseNode(o, node, "")) t->_roots.push_back(std::move(node));
            }
        } else {
            TemplateNode node;
            if (ParseNode(doc, node, "")) t->_roots.push_back(std::move(node));
        }
        if (t->_roots.empty()) Error("", "", "the template has no objects");
        // Paths are relative to this document's tree. References inside a nested template are not
        // in this list: they were checked against that template's own tree when it was loaded.
        for (auto& r : refs)
            if (!FindNode(t->_roots, r.path)) Error(r.object, r.field, "no object at path '" + r.path + "'");
        if (!errors.empty()) return nullptr;
        return t;
    }
};

// ---- Library ----

TemplateLibrary::TemplateLibrary(std::vector<std::string> searchRoots)
    : _roots(searchRoots.empty() ? DefaultSearchRoots() : std::move(searchRoots)) {}

std::vector<std::string> TemplateLibrary::DefaultSearchRoots() {
    return Paths::AssetRoots();
}

// Search roots are tried in order, so a file in an earlier root hides one with the same relative
// path in a later root. The error_code overload turns a file system failure into "not found here"
// instead of an exception.
std::optional<std::string> TemplateLibrary::Resolve(std::string_view relative) const {
    for (auto& root : _roots) {
        fs::path p = fs::path(root) / relative;
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

// Parses without storing the result; Load and AddFromJson do that. The name is on _loading for the
// length of the parse, so text that includes its own name is caught like a file would be.
TemplateLoadResult TemplateLibrary::LoadFromJson(const std::string& text, std::string_view name) {
    Loader loader{*this, std::string(name), {}, {}};
    _loading.push_back(std::string(name));
    auto t = loader.Parse(text);
    _loading.pop_back();
    TemplateLoadResult result;
    result.value = t;
    result.errors = std::move(loader.errors);
    return result;
}

TemplateLoadResult TemplateLibrary::LoadFile(std::string_view path) {
    auto full = Resolve(path);
    if (!full) return {nullptr, {std::string(path) + ": template file not found"}};
    FileText::Result file = FileText::Read(*full);
    if (!file) return {nullptr, {std::string(path) + ": " + file.error}};
    return LoadFromJson(file.text, path);
}

// A failure is remembered as well as a success: the errors are logged once, and later calls return
// null without reading the file again. The library keeps ownership of the returned template.
const Template* TemplateLibrary::Load(std::string_view path) {
    if (auto it = _cache.find(path); it != _cache.end()) return it->second.get();
    if (_failed.contains(path)) return nullptr;
    TemplateLoadResult r = LoadFile(path);
    if (!r.Ok()) {
        for (auto& e : r.errors) Log::Error("template {}", e);
        _failed.emplace(std::string(path), true);
        return nullptr;
    }
    auto [it, _] = _cache.emplace(std::string(path), r.value);
    return it->second.get();
}

// Looks in the cache only, so null may also mean that the path was not loaded yet or failed to
// load.
const Template* TemplateLibrary::Loaded(std::string_view path) const {
    auto it = _cache.find(path);
    return it == _cache.end() ? nullptr : it->second.get();
}

std::optional<nlohmann::json> TemplateLibrary::PeekRootComponent(std::string_view path,
                                                                 std::string_view componentType) const {
    return PeekRootComponent(path, componentType, 0);
}

// Finds a component's JSON as written, without building nodes or checking fields. It reads files
// only, so a template that exists just in the cache gives nothing. An empty result covers a
// missing file, bad JSON and an absent component alike, and nothing is logged.
std::optional<nlohmann::json> TemplateLibrary::PeekRootComponent(std::string_view path,
                                                                 std::string_view componentType,
                                                                 int depth) const {
    constexpr int MAX_NESTING = 16;  // a template that includes itself fails to load anyway
    if (depth > MAX_NESTING) return std::nullopt;
    const std::optional<std::string> file = Resolve(path);
    if (!file) return std::nullopt;
    const FileText::Result text = FileText::Read(*file);
    if (!text) return std::nullopt;
    // Only the root object's own entries are read: its children (the bulk of a room) are checked
    // by the parser but never built. A root is the document itself, or the first of "objects".
    std::string topKey;
    // Returning false for a key drops its value from the result. Keys of the document have depth
    // 1; those of an object inside the "objects" list have depth 3, one level each for the
    // document, the list and the object. topKey tells that list apart from others at the same
    // depth, such as "components".
    const json::parser_callback_t skipChildren = [&topKey](int depth, json::parse_event_t event,
                                                           json& value) {
        if (event != json::parse_event_t::key) return true;
        if (depth == 1) topKey = value.get<std::string>();
        const bool rootEntry = depth == 1 || (depth == 3 && topKey == "objects");
        return !(rootEntry && value.get_ref<const std::string&>() == "children");
    };
    json doc = json::parse(text.text, skipChildren, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    if (doc.contains("objects")) {
        if (!doc["objects"].is_array() || doc["objects"].empty()) return std::nullopt;
        doc = std::move(doc["objects"][0]);
        if (!doc.is_object()) return std::nullopt;
    }
    // The nested template is searched first because ParseNode puts its components ahead of the
    // node's own, so the first match here is the first in the built node too.
    if (auto nested = doc.find("template"); nested != doc.end() && nested->is_string())
        if (auto found = PeekRootComponent(nested->get<std::string>(), componentType, depth + 1))
            return found;
    auto components = doc.find("components");
    if (components == doc.end() || !components->is_array()) return std::nullopt;
    for (json& c : *components) {
        auto type = c.find("type");
        if (c.is_object() && type != c.end() && type->is_string() &&
            type->get<std::string>() == componentType)
            return std::move(c);
    }
    return std::nullopt;
}

// Replaces any template cached under this path and clears a remembered failure. If the text has
// errors, the cache stays as it was for this path.
bool TemplateLibrary::AddFromJson(std::string_view path, const std::string& text) {
    TemplateLoadResult r = LoadFromJson(text, path);
    if (!r.Ok()) {
        for (auto& e : r.errors) Log::Error("template {}", e);
        return false;
    }
    _cache[std::string(path)] = r.value;
    _failed.erase(std::string(path));
    return true;
}

// The order of names outranks the order of search roots: for "intro", a file "intro" in the last
// root wins over "text/intro" in the first. The first file found decides; if it cannot be read,
// that is logged and no further candidate is tried. Finding none is not logged.
std::optional<std::string> TemplateLibrary::ReadText(std::string_view name) const {
    const std::string n(name);
    for (const std::string& candidate :
         {n, "text/" + n, "text/" + n + ".txt", "text/" + n + ".json", n + ".txt", n + ".json"})
        if (auto full = Resolve(candidate)) {
            FileText::Result file = FileText::Read(*full);
            if (file) return std::move(file.text);
            Log::Error("text resource {}: {}", name, file.error);
            return std::nullopt;
        }
    return std::nullopt;
}

}  // namespace engine
