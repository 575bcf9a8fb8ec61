/*
 * Walks a JSON template and collects the pairs of colours that stand for two states of an object,
 * as they look once laid over their background. Build first mirrors the document as a tree with
 * parent links, so that references can be followed by name and the layers behind an object
 * gathered. Finder then makes two passes over that tree: the first records which buttons get a
 * cover while disabled, the second visits the components and adds the pairs. A colour that does
 * not parse is reported and the search goes on. The tree points into the document, which must stay
 * alive and unchanged meanwhile.
 */
#include "tools/colorcheck/StatePairFinder.h"

#include "engine/core/FieldCodec.h"
#include "tools/colorcheck/ColourVision.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <memory>
#include <optional>

namespace colorcheck {

namespace {

using nlohmann::json;

// A node owns its children but only borrows object and parent. Children are held by pointer, so a
// node's address stays the same while the vectors grow; parent links and the _disabledCovers keys
// depend on that.
struct Node {
    std::string name;
    std::string path;  // from the template's root, "" for the root itself
    const json* object = nullptr;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
};

std::unique_ptr<Node> Build(const json& object, Node* parent) {
    auto node = std::make_unique<Node>();
    node->object = &object;
    node->parent = parent;
    node->name = object.value("name", std::string());
    // The root's own name is left out: a child Panel of the root has the path "Panel", and its
    // child Icon "Panel/Icon". The path must be set before the children are built, as they extend
    // it.
    if (parent) node->path = parent->path.empty() ? node->name : parent->path + "/" + node->name;
    if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (const json& child : *children)
            if (child.is_object()) node->children.push_back(Build(child, node.get()));
    return node;
}

// The pointers lead into the document, not to copies. A node without a components array gives an
// empty list, and entries that are not objects are skipped.
std::vector<const json*> Components(const Node& node) {
    std::vector<const json*> out;
    auto components = node.object->find("components");
    if (components == node.object->end() || !components->is_array()) return out;
    for (const json& c : *components)
        if (c.is_object()) out.push_back(&c);
    return out;
}

const json* ComponentOf(const Node& node, std::string_view type) {
    for (const json* c : Components(node))
        if (c->value("type", std::string()) == type) return c;
    return nullptr;
}

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// Straight-alpha sRGB laid over an opaque sRGB colour, blended in linear light as drawn.
glm::dvec3 Over(glm::dvec4 top, glm::dvec3 below) {
    // White at alpha 0.5 over black is 0.5 in linear light, which ToSrgb turns into about 0.735,
    // lighter than the 0.5 that mixing the encoded values would give.
    glm::dvec3 out;
    for (int c = 0; c < 3; ++c)
        out[c] = ColourVision::ToSrgb(ColourVision::ToLinear(top[c]) * top.a +
                                      ColourVision::ToLinear(below[c]) * (1 - top.a));
    return out;
}

// Serves a single search: Run moves the collected pairs out. The errors go straight into the
// caller's vector, which is held by reference.
class Finder {
public:
    Finder(const json& document, std::string file, std::vector<std::string>& errors, glm::dvec3 backdrop)
        : _root(Build(document, nullptr)), _file(std::move(file)), _errors(errors), _backdrop(backdrop) {}

    std::vector<UiColourPair> Run() {
        // This pass has to finish first, because the component that names a button's cover may sit
        // on a node that Visit reaches only after the button.
        FindDisabledCovers(*_root);
        Visit(*_root);
        return std::move(_pairs);
    }

private:
    void Visit(const Node& node) {
        for (const json* c : Components(node)) {
            const std::string type = c->value("type", std::string());
            if (type == "Image" && c->value("imageType", std::string()) == "Filled") ProgressFill(node, *c);
            if (type == "Toggle") Switch(node, *c);
            if (type == "Button" && c->value("transition", std::string()) == "ColorTint")
                ButtonTint(node, *c);
            // Runs for the types handled above as well, so one component can add pairs of several
            // kinds.
            StateObjects(node, *c, type);
        }
        for (const auto& child : node.children) Visit(*child);
    }

    std::optional<glm::dvec4> Colour(const json& value, const Node& node, const std::string& field) {
        glm::vec4 c;
        std::string error;
        if (!engine::codec::ParseColor(value, c, error)) {
            _errors.push_back(_file + ": " + Describe(node) + " field '" + field + "': " + error);
            return std::nullopt;
        }
        return glm::dvec4(c);
    }

    // The Image colour of an object, if it draws one (white when the field is left out).
    std::optional<glm::dvec4> ImageColour(const Node& node) {
        const json* image = ComponentOf(node, "Image");
        if (!image) return std::nullopt;
        auto field = image->find("color");
        return field == image->end() ? glm::dvec4(1) : Colour(*field, node, "Image.color");
    }

    // The first Image colour that is mostly opaque in the object or under it, depth first.
    std::optional<glm::dvec4> DrawnColour(const Node& node) {
        // An Image at alpha 0.3, say, is passed over and the children are asked instead; one at
        // exactly 0.5 still counts as the object's colour.
        if (auto c = ImageColour(node); c && c->a >= 0.5) return c;
        for (const auto& child : node.children)
            if (auto c = DrawnColour(*child)) return c;
        return std::nullopt;
    }

    // What is drawn behind an object: the backdrop, the ancestors' Images from the root down and
    // the Images of the siblings drawn before it.
    glm::dvec3 Behind(const Node& node) {
        std::vector<const Node*> chain;
        // Collected from the parent upwards and then read in reverse, since the root's Image is
        // drawn first and has to be the lowest layer.
        for (const Node* n = node.parent; n; n = n->parent) chain.push_back(n);
        glm::dvec3 colour = _backdrop;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            if (auto c = ImageColour(**it)) colour = Over(*c, colour);
        if (node.parent)
            for (const auto& sibling : node.parent->children) {
                // Later siblings are drawn on top of the node, so they are no part of its
                // background.
                if (sibling.get() == &node) break;
                // Only the sibling's own Image is laid down, not the Images of its children.
                if (auto c = ImageColour(*sibling)) colour = Over(*c, colour);
            }
        return colour;
    }

    // Follows a path of child names, first from the given node and then from the root, so a local
    // match wins over one from the root. Gives null for anything but a non-empty string, and when
    // neither start leads to an object. Callers also use that null to tell references from
    // ordinary text.
    const Node* Resolve(const Node& from, const json& reference) {
        if (!reference.is_string() || reference.get<std::string>().empty()) return nullptr;
        const std::string path = reference.get<std::string>();
        if (path == ".") return &from;
        for (const Node* base : {static_cast<const Node*>(&from), static_cast<const Node*>(_root.get())}) {
            const Node* n = base;
            size_t start = 0;
            while (n && start <= path.size()) {
                // Without a further slash, find gives npos and min turns it into the length. For
                // "a/bc" the parts are 0..1 and 2..4; start then becomes 5, past the length of 4,
                // and the loop ends.
                const size_t slash = std::min(path.find('/', start), path.size());
                const std::string part = path.substr(start, slash - start);
                const Node* next = nullptr;
                // Where several children share the name, the last one is taken.
                for (const auto& child : n->children)
                    if (child->name == part) next = child.get();
                n = next;
                start = slash + 1;
            }
            if (n) return n;
        }
        return nullptr;
    }

    std::string Describe(const Node& node) const { return node.path.empty() ? "(root)" : node.path; }

    void Add(const Node& node, std::string states, glm::dvec3 a, glm::dvec3 b, std::string otherCue) {
        _pairs.push_back({_file, Describe(node), std::move(states), a, b, std::move(otherCue)});
    }

    void ProgressFill(const Node& node, const json& image) {
        auto field = image.find("color");
        // Reads the component that Visit passed in. A missing colour means white, while one that
        // fails to parse ends the method without a pair.
        auto fill = field == image.end() ? std::optional(glm::dvec4(1)) : Colour(*field, node, "Image.color");
        if (!fill) return;
        const glm::dvec3 behind = Behind(node);
        Add(node, "progress fill / its track", Over(*fill, behind), behind, "the fill's length");
    }

    void Switch(const Node& node, const json& toggle) {
        auto on = toggle.find("trackOnColor"), off = toggle.find("trackOffColor");
        if (on == toggle.end() || off == toggle.end()) return;
        auto onColour = Colour(*on, node, "Toggle.trackOnColor");
        auto offColour = Colour(*off, node, "Toggle.trackOffColor");
        if (!onColour || !offColour) return;
        // Without a track that resolves, the toggle's own node stands in, both for the background
        // and for the path in the result.
        const Node* track = toggle.contains("track") ? Resolve(node, toggle["track"]) : nullptr;
        const glm::dvec3 behind = Behind(track ? *track : node);
        // The raw JSON values are compared. If both positions are missing, null equals null and
        // the knob gives no cue.
        const bool knobMoves =
            toggle.value("knobOnPosition", json()) != toggle.value("knobOffPosition", json());
        Add(track ? *track : node, "switch on / off", Over(*onColour, behind), Over(*offColour, behind),
            knobMoves ? "the knob's side" : "");
    }

    void ButtonTint(const Node& node, const json& button) {
        auto normal = button.find("normalColor"), disabled = button.find("disabledColor");
        // Equal values give no pair, as the tint then does not change with the state. This
        // compares the JSON as written, before any parsing.
        if (normal == button.end() || disabled == button.end() || *normal == *disabled) return;
        auto n = Colour(*normal, node, "Button.normalColor");
        auto d = Colour(*disabled, node, "Button.disabledColor");
        if (!n || !d) return;
        const Node* target =
            button.contains("targetGraphic") ? Resolve(node, button["targetGraphic"]) : &node;
        if (!target) target = &node;
        // The tint multiplies the graphic channel by channel, alpha included: a graphic of (0.5,
        // 0.5, 0.5, 1) with a tint of (1, 1, 1, 0.5) is grey at half alpha. White stands in for a
        // missing Image, leaving the tint as it is.
        const glm::dvec4 graphic = ImageColour(*target).value_or(glm::dvec4(1));
        const glm::dvec3 behind = Behind(*target);
        std::string cue = SwappedPictures(node);
        // Swapped pictures take precedence; the cover is named only if there are none. The lookup
        // uses the button's node and not its target graphic, because FindDisabledCovers stores the
        // node that the reference names.
        if (auto cover = _disabledCovers.find(&node); cue.empty() && cover != _disabledCovers.end())
            cue = cover->second;
        Add(*target, "button enabled / disabled", Over(graphic * *n, behind), Over(graphic * *d, behind),
            cue);
    }

    // A screen component that names a button X and an object XDisable (or XDisabled) shows that
    // object over the button while it is disabled: a cue besides the tint.
    void FindDisabledCovers(const Node& node) {
        for (const json* c : Components(node))
            for (auto& [field, value] : c->items())
                for (const char* suffix : {"Disable", "Disabled"}) {
                    // A field play with a partner playDisable is such a pair. It is recorded only
                    // if both values resolve to objects, which leaves out plain text.
                    auto cover = c->find(field + suffix);
                    if (cover == c->end() || !value.is_string()) continue;
                    const Node* button = Resolve(node, value);
                    if (button && Resolve(node, *cover))
                        _disabledCovers[button] = c->value("type", std::string()) + "." + field + suffix +
                                                  " shown over it while disabled";
                }
        for (const auto& child : node.children) FindDisabledCovers(*child);
    }

    // A component beside a button that swaps its pictures with the state (active.../inactive...
    // fields naming sprites, not objects) tells the state by shape as well.
    std::string SwappedPictures(const Node& node) {
        for (const json* c : Components(node))
            for (auto& [field, value] : c->items()) {
                if (!field.starts_with("active") || !value.is_string()) continue;
                // For activeIcon this looks up inactiveIcon. A value that resolves to an object is
                // skipped below, since StateObjects treats those as a pair of objects.
                const std::string other = "in" + field;
                auto it = c->find(other);
                if (it == c->end() || !it->is_string() || *it == value || Resolve(node, value)) continue;
                return "its pictures change (" + c->value("type", std::string()) + "." + field + " " +
                       value.get<std::string>() + " / " + it->get<std::string>() + ")";
            }
        return "";
    }

    // The texts an object shows (Text.text and LocalizedText.term under it), joined.
    std::string Label(const Node& node) {
        std::string label;
        for (const json* c : Components(node)) {
            const std::string type = c->value("type", std::string());
            // The separator keeps the texts "ab" and "c" from joining into the same label as "a"
            // and "bc".
            if (type == "Text") label += c->value("text", std::string()) + "|";
            if (type == "LocalizedText") label += c->value("term", std::string()) + "|";
        }
        for (const auto& child : node.children) label += Label(*child);
        return label;
    }

    // Fields of screen components that name an object shown for a state, or two objects swapped.
    void StateObjects(const Node& node, const json& component, const std::string& type) {
        // "adscount", not "count": a countdown is a timer, not a state.
        static constexpr std::array<std::string_view, 8> MARKS = {
            "notification", "badge", "adscount", "lock", "border", "current", "mark", "enoughmoney"};
        for (auto& [field, value] : component.items()) {
            // The marks are in lower case, so adsCount and AdsCount both match "adscount".
            const std::string name = Lower(field);
            if (!value.is_string() || type == "RectTransform" || type == "Image" || type == "Text") continue;
            if (std::none_of(MARKS.begin(), MARKS.end(),
                             [&](std::string_view m) { return Contains(name, m); }))
                continue;
            // A matching field may hold ordinary text; it names no object then and is passed over
            // without an error.
            const Node* mark = Resolve(node, value);
            if (!mark) continue;
            auto colour = DrawnColour(*mark);
            if (!colour) continue;
            const glm::dvec3 behind = Behind(*mark);
            Add(*mark, type + "." + field + " / what it sits on", Over(*colour, behind), behind,
                "shown only in that state");
        }
        // xEnabled.../xDisabled... and active.../inactive... pairs of one component.
        for (auto& [field, value] : component.items()) {
            std::string other = field;
            bool found = false;
            for (auto [a, b] : {std::pair<std::string_view, std::string_view>{"Enabled", "Disabled"},
                                {"active", "inactive"}}) {
                // soundEnabled becomes soundDisabled and activeIcon becomes inactiveIcon. In
                // inactiveIcon itself "active" is found at 2 and refused, so the pair is not
                // listed a second time from its other half. Once one replacement is made, found
                // blocks the next.
                if (const size_t at = other.find(a); at != std::string::npos && !found) {
                    if (a == "active" && at > 0) continue;
                    other.replace(at, a.size(), b);
                    found = true;
                }
            }
            if (!found || !component.contains(other)) continue;
            const Node* first = Resolve(node, value);
            const Node* second = Resolve(node, component[other]);
            if (!first || !second) continue;
            auto a = DrawnColour(*first), b = DrawnColour(*second);
            if (!a || !b) continue;
            // Labels are compared only when the sprites are the same. If both match, the cue stays
            // empty and colour alone has to tell the states apart.
            const std::string cue = SpriteOf(*first) != SpriteOf(*second) ? "different pictures"
                                    : Label(*first) != Label(*second)     ? "different labels"
                                                                          : "";
            // Each object gets its own background, as the two may sit in different places in the
            // tree.
            Add(*first, type + "." + field + " / " + other, Over(*a, Behind(*first)),
                Over(*b, Behind(*second)), cue);
        }
    }

    std::string SpriteOf(const Node& node) {
        // An object with an Image answers for itself, even if its sprite is empty; the children
        // are searched only when it has none.
        if (const json* image = ComponentOf(node, "Image")) return image->value("sprite", std::string());
        for (const auto& child : node.children)
            if (std::string s = SpriteOf(*child); !s.empty()) return s;
        return {};
    }

    std::unique_ptr<Node> _root;
    std::string _file;
    std::vector<std::string>& _errors;
    glm::dvec3 _backdrop;
    std::vector<UiColourPair> _pairs;
    std::map<const Node*, std::string> _disabledCovers;  // button -> the cue
};

}  // namespace

std::vector<UiColourPair> StatePairFinder::Find(const json& document, const std::string& file,
                                                std::vector<std::string>& errors, glm::dvec3 backdrop) {
    // This check must come before Finder is made, because Build calls value(), which throws on
    // JSON that is not an object.
    if (!document.is_object()) {
        errors.push_back(file + ": not a template (a JSON object with name, components, children)");
        return {};
    }
    return Finder(document, file, errors, backdrop).Run();
}

}  // namespace colorcheck
