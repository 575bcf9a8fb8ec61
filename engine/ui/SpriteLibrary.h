#pragma once
// The game's pictures, drawn in code from shapes (no image files): every sprite is made the
// first time its name is asked for and packed into RGBA8 pages.
//
// Names:
//   ""  or "white"            plain white (what an image without a sprite shows)
//   "rounded:R"               a rounded rectangle with corner radius R reference units
//                             (default 24), nine-sliced so it keeps its corners at any size
//   "rounded_outline:R:T"     its outline, T units thick (default 6)
//   "shadow:R:B"              a soft shadow of a rounded rectangle, blurred over B units
//                             (default 16), nine-sliced
//   "circle", "ring", "dot", "star", "gradient" (white at the top fading to clear)
//   icons: "coin" (in colour), "lock", "play", "gear", "sound_on", "sound_off", "vibration",
//          "video", "gift", "cart", "map_pin", "back", "close", "check"
// Every shape except "coin" is white and takes its colour from the widget.
// Main thread only.

#include "engine/ui/Sprite.h"
#include "engine/ui/TextureAtlas.h"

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
    /// Whether a name is one the library can draw.
    static bool IsKnown(std::string_view name);
    /// The icon and shape names (without parameters), for tools and tests.
    static const std::vector<std::string>& BuiltInNames();

    const std::vector<std::unique_ptr<TextureAtlas>>& Pages() const { return _pages; }

    SpriteLibrary();

private:
    Sprite Pack(int width, int height, const std::vector<uint8_t>& rgba, glm::vec4 border);

    std::vector<std::unique_ptr<TextureAtlas>> _pages;
    std::map<std::string, Sprite, std::less<>> _sprites;
    Sprite _white;
};

}  // namespace engine::ui
