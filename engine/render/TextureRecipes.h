#pragma once
// Procedural textures: every picture the game shows on its walls, floors and props is made here
// from a recipe, so the game ships no image files. A recipe is a JSON object:
//   {"kind": "stripes", "size": 256, "colors": ["#f4e9d8", "#e7d5bb"], "count": 8, "vertical": true}
// Common settings: "size" (a number or [w, h], 4..2048, default 256), "colors" (a list of colours
// as "#rrggbb[aa]" or [r, g, b, a] in 0..1), "seed" (an integer). Kinds and their own settings:
//   solid     colors[0]
//   stripes   count, vertical, softness (0..0.5 of a stripe); colours repeat in order
//   checks    count (squares per side)
//   dots      count (per side), radius (0..0.5 of a cell), staggered; colors [ground, dot]
//   tiles     count [x, y], grout (0..0.4 of a tile), variation (0..1); colors [tile, grout]
//   wood      planks, rings, variation; colors [light, dark]
//   noise     scale (features per side), octaves (1..8); colors [low, high]
//   damask    count (motifs per side); colors [ground, ornament]                 (wallpaper)
//   argyle    count; colors [ground, diamond, line]                              (wallpaper)
//   floral    count; colors [ground, petal, heart]                               (wallpaper)
// Every kind tiles seamlessly. The same recipe always gives the same pixels.

#include "engine/render/Texture.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextureRecipes {
public:
    /// A texture from a recipe; equal recipes share one texture. nullptr and error set when the
    /// recipe is not understood.
    static std::shared_ptr<Texture> Build(const nlohmann::json& recipe, std::string& error);
    /// A recipe or, for a text, a named texture (built in or defined); as Build otherwise.
    static std::shared_ptr<Texture> FromDescription(const nlohmann::json& description, std::string& error);

    /// Named textures: a few built in ("wallpaperDamask", "woodFloor", "tilesWhite", ... see
    /// Names()) and any that content defines. nullptr when the name is unknown.
    static std::shared_ptr<Texture> Find(std::string_view name);
    /// Gives a recipe a name (replacing an earlier one); false and error set for a bad recipe.
    static bool Define(const std::string& name, const nlohmann::json& recipe, std::string& error);
    static std::vector<std::string> Names();
};

}  // namespace engine
