#pragma once
// Templates (prefabs): JSON documents in assets/ describing a tree of objects.
//
//   { "objects": [                                   // or a single object at the top
//       { "name": "Door", "tag": "Untagged", "layer": "Default", "active": true,
//         "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//         "components": [ { "type": "Spinner", "enabled": true, "speed": 90, "door": "Frame/Door" } ],
//         "children": [ ... ],
//         "template": "props/Knob.json" }            // this object is a copy of that template's
//   ] }                                              // root, with the values given here on top
//
// Paths name objects by '/'-separated names: in a one-root template relative to the root ("."
// is the root itself); in a template with several roots (a scene) the first name is a root's.
// The components of a nested template keep resolving their paths inside their own copy.
// Loading validates everything: an unknown component type, field, value, layer or path is an
// error naming the file, the object and the field. A template is loaded once and then copied.

#include "engine/core/ComponentRegistry.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TemplateComponent {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<FieldApplier> fields;
    std::vector<std::string> fieldNames;  // the field each applier sets, in the same order
    /// Sets on target (a component of this type) the value this entry gives one field, as a copy
    /// would get it, without building anything; references resolve to nothing. Returns whether
    /// the entry gives that field at all. Lets a caller read a value from the template's data.
    bool ApplyFieldTo(Component& target, std::string_view field) const;
    /// Its paths are relative to the nearest enclosing nested-template copy (the template it was
    /// written in), not to the template that includes that copy.
    bool nestedScope = false;
};

struct TemplateNode {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
    /// The root of a copy of another template: the paths of that template's components resolve
    /// from here.
    bool nestedRoot = false;
};

class Template {
public:
    const std::string& Path() const { return _path; }
    const std::vector<TemplateNode>& Roots() const { return _roots; }
    size_t ObjectCount() const;

private:
    friend class TemplateLibrary;
    std::string _path;
    std::vector<TemplateNode> _roots;
};

/// The outcome of loading: a template, or every error found.
struct TemplateLoadResult {
    std::shared_ptr<const Template> value;
    std::vector<std::string> errors;
    /// With a template loaded without its damaged parts: each object left out because the
    /// template it copies cannot be loaded, named with that file and the reason.
    std::vector<std::string> leftOut;
    bool Ok() const { return value != nullptr; }
};

class TemplateLibrary {
public:
    /// Folders searched in order for templates and text resources (the assets folder first).
    explicit TemplateLibrary(std::vector<std::string> searchRoots = {});

    /// The asset roots of Paths::AssetRoots() (the --assets folder, $HOUSEFLIP_ASSETS, the built-in one).
    static std::vector<std::string> DefaultSearchRoots();

    /// The template at a path relative to a search root, loaded on first use and cached. Errors
    /// are logged once; returns nullptr on failure.
    const Template* Load(std::string_view path);
    /// As Load, for content that stays usable without some of its parts (a room without one piece
    /// of furniture): an object copying a nested template that cannot be loaded (missing or
    /// damaged) is left out, logged as an error naming both files and the reason, and the rest
    /// loads. Errors of the template's own text still fail it. Never for a scene, whose parts
    /// are all needed. Either function caches the outcome for both.
    const Template* LoadWithoutDamagedParts(std::string_view path);
    /// The template at path if it is loaded (or added) already, without loading it; else nullptr.
    const Template* Loaded(std::string_view path) const;
    /// The JSON of the first component of a type on the template's first root object, read from
    /// the file's text without loading the template: no material, texture or mesh is made. A
    /// nested template at the root is followed (its components come first, as in a copy).
    /// std::nullopt when the file or the component is missing or the text is not a template;
    /// nothing is logged (loading the template reports its errors).
    std::optional<nlohmann::json> PeekRootComponent(std::string_view path,
                                                    std::string_view componentType) const;
    /// Loads without caching and returns every error (tools and tests).
    TemplateLoadResult LoadFile(std::string_view path);
    TemplateLoadResult LoadFromJson(const std::string& text, std::string_view nameForMessages);
    /// Adds a template under a path, as if read from a file (tests and generated content).
    bool AddFromJson(std::string_view path, const std::string& text);

    /// A text resource by name ("CompositeLevels" finds text/CompositeLevels.txt, .json or the
    /// plain name). std::nullopt when it is missing.
    std::optional<std::string> ReadText(std::string_view name) const;
    /// The full path of a file under the search roots, if any.
    std::optional<std::string> Resolve(std::string_view relative) const;

    const std::vector<std::string>& SearchRoots() const { return _roots; }

private:
    struct Loader;
    std::vector<std::string> _roots;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> _cache;
    struct Failure {
        std::string firstError;
        bool triedWithoutDamagedParts = false;
    };
    std::map<std::string, Failure, std::less<>> _failed;
    std::vector<std::string> _loading;  // for cycle detection of nested templates

    std::optional<nlohmann::json> PeekRootComponent(std::string_view path, std::string_view componentType,
                                                    int depth) const;
    const Template* Cached(std::string_view path, bool leaveOutDamagedParts);
    TemplateLoadResult ReadAndParse(std::string_view path, bool leaveOutDamagedParts);
    TemplateLoadResult Parse(const std::string& text, std::string_view name, bool leaveOutDamagedParts);
    /// "'path' cannot be loaded (its first error)", for a nested template that failed.
    std::string FailureOf(std::string_view path) const;
};

}  // namespace engine
