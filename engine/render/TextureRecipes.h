#pragma once
// Procedural textures: every picture the game shows on its walls, floors and props is made here
// from a recipe, so the game ships no image files. A recipe is a JSON object:
//   {"kind": "stripes", "size": 256, "colors": ["#f4e9d8", "#e7d5bb"], "count": 8, "vertical": true}
// Common settings: "size" (a number or [w, h], 4..2048, default 256), "colors" (a list of colours
// as "#rrggbb[aa]" or [r, g, b, a] in 0..1), "seed" (an integer), "repeat" (a number or [x, y],
// 1..64: the pattern is painted once in a tile of size / repeat and laid out that many times, for
// a texture stretched over a long or tall surface). Each kind (Kinds()) is a
// painter in TextureRecipes.cpp, documented there with its own settings and colours; a new kind
// is one painter and its row in that file's kind table.
// Every kind tiles seamlessly (the mural, a picture over a wall, from left to right only). The same
// recipe always gives the same pixels.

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
    /// The recipe kinds ("kind" values), in the order an unknown kind's message lists them.
    static std::vector<std::string> Kinds();
};

}  // namespace engine
