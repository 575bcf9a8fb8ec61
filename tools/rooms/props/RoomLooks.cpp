/*
 * Builds the JSON that colours the rooms and splices part of it into the text of a scene. The
 * colour table and the wallpaper recipes feed LevelColors, LevelColorsText prints that value at a
 * given indent, and WithLevelColors puts the print into the StateGameManager component and parses
 * the outcome before handing it back. The floor textures, the lava floor and the shell's colourer
 * are separate JSON values that do not pass through the scene text. Both tables are built on first
 * use and then shared unchanged.
 */
#include "tools/rooms/props/RoomLooks.h"

#include <map>

namespace rooms {

namespace {

// The extra settings are copied in last, flat beside the other keys, so a "kind" or "colors" among
// them would replace the argument. Recipe("checks", {"#ffffff", "#c9d1d8"}, {{"count", 4}}) gives
// one object with kind, colors and count.
Json Recipe(const std::string& kind, std::initializer_list<std::string> colors, Json extra = Json::object()) {
    Json t = {{"kind", kind}, {"colors", Json::array()}};
    for (auto& c : colors) t["colors"].push_back(c);
    for (auto it = extra.begin(); it != extra.end(); ++it) t[it.key()] = it.value();
    return t;
}

// The wall's texture spans half a unit of the room's length across and 1/3.5 of the wall's
// height (12) up: six tiles of 96 pixels, one above the other, keep each motif about as wide as
// it is tall (a motif is about half a unit, half the bottle's height).
Json Wallpaper(const std::string& kind, std::initializer_list<std::string> colors,
               Json extra = Json::object()) {
    Json t = Recipe(kind, colors, std::move(extra));
    // Set after the recipe is built, so a size or repeat passed in extra is overwritten.
    t["size"] = Json::array({96, 576});
    t["repeat"] = Json::array({1, 6});
    return t;
}

// Each type's sets: the walls are mid-light tints (the wallpaper's light greys multiply them), so
// the white glaze and the light woods of the furniture stand out against them as well as the
// dark parts; the floor sits a clear step from the wall, and the skirting board frames the two.
const std::map<std::string, std::vector<ColorSet>>& Palettes() {
    // Each row fills a ColorSet by position: wall, plintus, floor. All three are strings, so the
    // compiler does not notice two swapped colours.
    static const std::map<std::string, std::vector<ColorSet>> palettes = {
        {"Bethroom",
         {{"#7fbfdc", "#ffffff", "#e4edf2"},
          {"#ff9f94", "#ffffff", "#eef2f3"},
          {"#eea2b1", "#ffffff", "#dfe7e2"},
          {"#b9a3d6", "#ffffff", "#ececec"},
          {"#f0d56e", "#ffffff", "#e4edf2"}}},
        {"KidsRoom",
         {{"#ffc857", "#ef476f", "#d4a373"},
          {"#7fd8ea", "#3a86ff", "#e3c7a8"},
          {"#ff9f9f", "#ffffff", "#d9b38c"},
          {"#a8e6a0", "#06a77d", "#caa27c"},
          {"#b0a4f5", "#ffffff", "#e0c097"}}},
        {"Garage",
         {{"#a7b0ba", "#2b2d42", "#6b7280"},
          {"#d9a3a3", "#3d405b", "#9c9c9c"},
          {"#86ae9e", "#264653", "#a5a5a5"},
          {"#b9c98f", "#2b2d42", "#8a817c"},
          {"#93abcf", "#1d3557", "#9fa4a9"}}},
        {"Kitchen",
         {{"#f2b24c", "#ffffff", "#f5ebe0"},
          {"#7fa79b", "#ffffff", "#f2c6bd"},
          {"#ee7d7a", "#ffffff", "#e6ebc6"},
          {"#8fb8e0", "#ffffff", "#f0f0f0"},
          {"#b8d8a8", "#5a3e2b", "#eef2f3"}}},
        {"Gym",
         {{"#8fb9d6", "#293241", "#5f6b7a"},
          {"#ec9a78", "#293241", "#56617a"},
          {"#a3c552", "#386641", "#676b5c"},
          {"#b9a7f5", "#3c096c", "#5a5a6e"},
          {"#f59ab5", "#3d405b", "#4f5d75"}}},
        {"LivingRoom",
         {{"#e3bd62", "#ffffff", "#a8805f"},
          {"#98bdb3", "#ffffff", "#946040"},
          {"#cf9c9c", "#ffffff", "#7d5a3f"},
          {"#a9b3f2", "#ffffff", "#a06d45"},
          {"#b8d4a0", "#ffffff", "#8a6a50"}}},
        {"Simpsons",
         {{"#ff94ad", "#ffffff", "#8e7dbe"},
          {"#ffc98f", "#ffffff", "#5a9fe0"},
          {"#94bbff", "#ffffff", "#b5838d"},
          {"#f3f08a", "#9d4edd", "#7b9e89"}}},
    };
    return palettes;
}

// The order here is the palette index, which the map can't supply because it sorts its keys: there
// Garage would come second, while here it is third (index 2). Each name must match a key of
// Palettes() exactly, or PaletteOf quietly gives the Bethroom sets in its place.
const char* TYPES_BY_PALETTE[] = {"Bethroom", "KidsRoom",   "Garage",  "Kitchen",
                                  "Gym",      "LivingRoom", "Simpsons"};

}  // namespace

const char* LAVA_FLOOR = "rooms/LavaFloor.json";

const std::vector<ColorSet>& PaletteOf(const std::string& roomType) {
    auto it = Palettes().find(roomType);
    // An unknown type gets the Bethroom sets, so that key has to stay in the table: at() throws
    // without it. The reference points into the static map and stays valid until the program ends.
    return it != Palettes().end() ? it->second : Palettes().at("Bethroom");
}

std::vector<std::vector<ColorSet>> AllPalettes() {
    std::vector<std::vector<ColorSet>> all;
    for (const char* type : TYPES_BY_PALETTE) all.push_back(PaletteOf(type));
    return all;
}

const std::vector<Json>& Wallpapers() {
    static const std::vector<Json> papers = {
        Wallpaper("stripes", {"#ffffff", "#e3e3e3"}, {{"count", 1}, {"vertical", true}, {"softness", 0.02}}),
        Wallpaper("damask", {"#ffffff", "#d8d8d8"}, {{"count", 1}}),
        Wallpaper("dots", {"#ffffff", "#d2d2d2"}, {{"count", 1}, {"radius", 0.15}, {"staggered", true}}),
        Wallpaper("panels", {"#f7f7f7", "#b9b9b9"}, {{"count", 1}, {"groove", 0.05}}),
        Wallpaper("floral", {"#ffffff", "#dadada", "#c2c2c2"}, {{"count", 1}}),
        Wallpaper("argyle", {"#ffffff", "#e2e2e2", "#f9f9f9"}, {{"count", 1}}),
        Wallpaper("bricks", {"#f4f4f4", "#cbcbcb"}, {{"count", Json::array({1, 2})}, {"mortar", 0.1}}),
        Wallpaper("chevron", {"#ffffff", "#e6e6e6"}, {{"count", 1}}),
        Wallpaper("tartan", {"#ffffff", "#dedede", "#c9c9c9"}, {{"count", 1}, {"band", 0.3}}),
        Wallpaper("stars", {"#ffffff", "#d4d4d4"}, {{"count", 1}, {"radius", 0.2}}),
        Wallpaper("tiles", {"#ffffff", "#c8c8c8"}, {{"count", Json::array({2, 2})}, {"grout", 0.05}}),
    };
    return papers;
}

Json FloorTexture(const std::string& type) {
    if (type == "Bethroom") return Recipe("checks", {"#ffffff", "#c9d1d8"}, {{"count", 4}});
    if (type == "KidsRoom") return Recipe("wood", {"#ffffff", "#cfcfcf"}, {{"planks", 4}});
    if (type == "Kitchen") return Recipe("checks", {"#ffffff", "#bdbdbd"}, {{"count", 4}});
    if (type == "Garage") return Recipe("noise", {"#c8c8c8", "#f0f0f0"}, {{"scale", 12}, {"octaves", 3}});
    if (type == "Gym")
        return Recipe("tiles", {"#ffffff", "#c4c4c4"}, {{"count", Json::array({3, 3})}, {"grout", 0.03}});
    if (type == "LivingRoom") return Recipe("wood", {"#ffffff", "#c7c7c7"}, {{"planks", 5}});
    // Reached by Simpsons and by any name not tested above.
    return Recipe("noise", {"#d6d6d6", "#ffffff"}, {{"scale", 20}, {"octaves", 2}});
}

Json LevelColors() {
    Json palettes = Json::array();
    bool first = true;
    for (const auto& sets : AllPalettes()) {
        Json colors = Json::array();
        for (const ColorSet& c : sets)
            colors.push_back({{"wallColor", c.wall}, {"plintusColor", c.plintus}, {"floorColor", c.floor}});
        Json palette = {{"configColors", colors}, {"configTextures", Json::array()}};
        // Only the first palette carries the wallpapers; the others keep an empty configTextures
        // list, so the key is present in each of them.
        if (first)
            for (const Json& w : Wallpapers()) palette["configTextures"].push_back(w);
        first = false;
        palettes.push_back(palette);
    }
    return palettes;
}

namespace {

// The end of the JSON value that starts at `at` (an array or an object), or npos.
size_t ValueEnd(const std::string& text, size_t at) {
    // Counts open brackets of both kinds and returns the index just past the one that brings the
    // count back to zero. Brackets inside strings don't count: for ["]"] the one at index 2 is
    // skipped and the result is 5. An escaped character is stepped over, so \" does not end a
    // string. The two kinds are not matched against each other.
    int depth = 0;
    bool inString = false;
    for (size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            if (--depth == 0) return i + 1;
        }
    }
    return std::string::npos;
}

// The palettes with one colour set or wallpaper a line, so that a retouched colour shows as a
// one-line change of the scene.
std::string LevelColorsText(const std::string& indent) {
    // The opening bracket stays on the key's own line, so only the lines after it are indented:
    // palettes by two more spaces than the key, their fields by four and the items by six.
    const std::string in1 = indent + "  ", in2 = in1 + "  ", in3 = in2 + "  ";
    std::string out = "[";
    const Json palettes = LevelColors();
    for (size_t p = 0; p < palettes.size(); ++p) {
        out += (p ? ",\n" : "\n") + in1 + "{\n";
        int field = 0;
        // These names must be the ones LevelColors writes, since reading a missing key from a
        // const Json is undefined.
        for (const char* key : {"configColors", "configTextures"}) {
            out += std::string(field++ ? ",\n" : "") + in2 + "\"" + key + "\": [";
            const Json& items = palettes[p][key];
            for (size_t i = 0; i < items.size(); ++i) out += (i ? ",\n" : "\n") + in3 + items[i].dump();
            // An empty list closes on the same line, as [].
            out += items.empty() ? "]" : "\n" + in2 + "]";
        }
        out += "\n" + in1 + "}";
    }
    return out + "\n" + indent + "]";
}

}  // namespace

std::optional<std::string> WithLevelColors(const std::string& scene, std::string& error) {
    const std::string type = "\"type\": \"StateGameManager\"";
    const size_t at = scene.find(type);
    // The match is on exact text, spacing included. None or several is refused, since the place to
    // write would be unclear.
    if (at == std::string::npos || scene.find(type, at + 1) != std::string::npos) {
        error = "expected one component \"type\": \"StateGameManager\" (the palettes go there)";
        return std::nullopt;
    }
    // On the first line rfind gives npos, and adding 1 wraps it to 0, the start of the text.
    // Whatever stands before the type on its line is reused as the indent, so the type has to come
    // first on that line.
    const size_t lineStart = scene.rfind('\n', at) + 1;
    const std::string indent = scene.substr(lineStart, at - lineStart);
    const std::string value = LevelColorsText(indent);
    // The nearest brace before the type is taken as the component's opening one, which holds as
    // long as no nested object comes ahead of the type.
    const size_t componentEnd = ValueEnd(scene, scene.rfind('{', at));
    const std::string key = "\"levelColors\": ";
    const size_t existing = scene.find(key, at);
    std::string out;
    // A key found past the component's end belongs to something else, so the list is then inserted
    // rather than replaced. The search starts at the type, so an existing list has to follow it.
    if (existing != std::string::npos && existing < componentEnd) {
        const size_t open = existing + key.size();
        const size_t close = ValueEnd(scene, open);
        if (close == std::string::npos) {
            error = "levelColors is not a list";
            return std::nullopt;
        }
        // Both cuts leave the surrounding text untouched, so a second run over the result changes
        // nothing.
        out = scene.substr(0, open) + value + scene.substr(close);
    } else {
        // The new field brings its own leading comma, and whatever followed the type, a comma or
        // the closing brace, now follows the list.
        const size_t afterType = at + type.size();
        out = scene.substr(0, afterType) + ",\n" + indent + key + value + scene.substr(afterType);
    }
    // With exceptions turned off, parse returns a discarded value on bad input. The parsed value
    // is used only for this check; the edited text is what goes back, so the scene keeps its
    // formatting.
    if (Json::parse(out, nullptr, false).is_discarded()) {
        error = "the scene is not valid JSON";
        return std::nullopt;
    }
    return out;
}

Json LavaFloor() {
    // Placed at the first painted room's colourer + (100, 0, -185): the surface sits back at that
    // room's floor and runs far past any level's end.
    const float x0 = -12.0f, x1 = 260.0f, z0 = -8.0f, z1 = 0.98f;
    // The offsets of 100 and 185 cancel the placement: x is (-12 + 260) / 2 - 100 = 24, which
    // lands at 124 once 100 is added back. A changed placement needs the same change here and in
    // the embers' z.
    const Vec3 centre{(x0 + x1) / 2 - 100.0f, 0.025f, (z0 + z1) / 2 + 185.0f};
    const Vec3 size{x1 - x0, 0.05f, z1 - z0};
    Json lava = Object("LavaFloor", {});
    // LavaFlow refers to its surface by name, so this has to match the child object made below.
    lava["components"] =
        Json::array({{{"type", "LavaLevel"}}, {{"type", "LavaFlow"}, {"surface", "Surface"}}});
    // Both texture scales divide by the same 3 units, about 90.7 by 3, so the noise is not
    // stretched along the long side.
    Json surfaceMat = {{"color", "#ff6a1a"},
                       {"texture", Recipe("noise", {"#5c0a00", "#ffc04d"}, {{"scale", 6}, {"octaves", 4}})},
                       {"textureScale", Json::array({size.x / 3.0f, size.z / 3.0f})},
                       {"colors", {{"_EmissionColor", "#401000"}}},
                       {"smoothness", 0.6f},
                       {"rim", 0.0f}};
    Json surface =
        Object("Surface", centre, Json::array({Renderer(BoxMesh(size), surfaceMat), BoxColliderComp(size)}));
    surface["layer"] = "Ground";
    // The embers added next emit 240 a second and live 2.2 at most, about 528 at once, which stays
    // under their limit of 600.
    AddChild(lava, surface);
    // Embers rising off the surface, a fixed sequence so the game's own draws are left alone.
    AddChild(lava, Object("Embers", {centre.x, 0.1f, -1.5f + 185.0f},
                          Json::array({{{"type", "ParticleSystem"},
                                        {"duration", 4.0f},
                                        {"looping", true},
                                        {"playOnAwake", true},
                                        {"startLifetime", {1.0f, 2.2f}},
                                        {"startSpeed", {0.3f, 1.0f}},
                                        {"startSize", {0.05f, 0.14f}},
                                        {"startColor", "#ffb347"},
                                        {"startColor2", "#ff4500"},
                                        {"gravityModifier", -0.05f},
                                        {"maxParticles", 600},
                                        {"randomSeed", 7},
                                        {"rateOverTime", 240.0f},
                                        {"shape", "Box"},
                                        {"boxSize", V(size.x, 0.05f, 3.0f)},
                                        {"sprite", "SoftCircle"},
                                        {"blend", "Additive"},
                                        {"colorOverLifeEnd", "#ff450000"}}})));
    return lava;
}

Json ShellColorizer(bool cartoon) {
    Json c = {{"type", "RoomColorizer"},
              {"wallRender", "Shell/BackWall"},
              {"floorRender", "Shell/Floor"},
              {"plintusRender", "Shell/Skirting"},
              {"lavaPrefab", LAVA_FLOOR}};
    // The extra paths are present only for a cartoon shell, whose side walls and garden view must
    // bear these names. Otherwise the keys are left out altogether.
    if (cartoon) {
        c["walls"] = Json::array({"Shell/SideWallLeft", "Shell/SideWallRight"});
        c["wallRenders"] = Json::array({"Shell/SideWallLeft", "Shell/SideWallRight"});
        c["backGround"] = "Shell/GardenView";
    }
    return c;
}

}  // namespace rooms
