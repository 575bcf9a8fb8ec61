#pragma once
// Pictures drawn in code from shapes (no image files): every sprite is made the first time its
// name is asked for and packed into RGBA8 pages.
//
// Built-in names:
//   ""  or "white"            plain white (what an image without a sprite shows)
//   "rounded:R"               a rounded rectangle with corner radius R reference units
//                             (default 24), nine-sliced so it keeps its corners at any size
//   "rounded_outline:R:T"     its outline, T units thick (default 6)
//   "shadow:R:B"              a soft shadow of a rounded rectangle, blurred over B units
//                             (default 16), nine-sliced
//   "circle", "ring", "dot", "star", "gradient" (white at the top fading to clear)
// They are white and take their colour from the widget.
//
// Other names (a game's icons) are registered with a painter, usually one built on ShapePainter:
//
//     SpriteLibrary::Register("cross", [](const std::vector<float>&) {
//         ShapePainter p(64, 64);
//         p.Fill([](glm::vec2 q) { return sdf::Segment(q, {8, 8}, {56, 56}, 6); }, glm::vec4(1.0f));
//         return p.Finish();
//     });
//
// Main thread only.

#include "engine/ui/PaintedShape.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureAtlas.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class SpriteLibrary {
public:
    static SpriteLibrary& Shared();

    /// The sprite of a name; an unknown name is logged once and reads as plain white.
    const Sprite& Get(std::string_view name);
    /// Paints a registered sprite from the numbers after its name ("name:1:2" gives {1, 2}); a
    /// result of width 0 counts as unknown.
    using Painter = std::function<PaintedShape(const std::vector<float>& params)>;

    /// Adds a named sprite. Register before the first Get of the name: a sprite already made
    /// keeps its pixels. Registering a name again replaces its painter; a built-in name or one
    /// with a ':' is refused with a log line.
    static void Register(const std::string& name, Painter painter);

    /// Whether a name is one the library can draw (built in or registered).
    static bool IsKnown(std::string_view name);
    /// The built-in shape names (without parameters), for tools and tests.
    static const std::vector<std::string>& BuiltInNames();
    /// The registered names, sorted.
    static std::vector<std::string> RegisteredNames();

    const std::vector<std::unique_ptr<TextureAtlas>>& Pages() const { return _pages; }

    SpriteLibrary();

private:
    // What a page needs to paint an item again: its place and what painted it.
    struct PackedItem {
        glm::ivec2 at{0}, size{0};
        std::string base;
        std::vector<float> params;
        Painter painter;  // the one registered when it was packed; empty for built-in shapes
    };

    Sprite Pack(const PaintedShape& shape, std::string_view base, const std::vector<float>& params);
    void Repaint(size_t page, TextureAtlas& atlas) const;

    std::vector<std::unique_ptr<TextureAtlas>> _pages;
    std::vector<std::vector<PackedItem>> _packed;  // per page
    std::map<std::string, Sprite, std::less<>> _sprites;
    Sprite _white;
};

}  // namespace engine::ui
