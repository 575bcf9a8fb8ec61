/*
 * Works out the colours a room's walls and floor show and the colours a skin shows at its edge,
 * then scores one against the other. Surfaces and Look do not depend on each other; a caller pairs
 * their results and hands each pair to Judge. Colours travel between the functions as sRGB and are
 * taken to linear light just for multiplying and mixing. Nothing is kept between calls: problems
 * in the scene are appended to the caller's error list while reading goes on.
 */
#include "tools/colorcheck/BottleContrast.h"

#include "engine/core/FieldCodec.h"
#include "game/data/BottleEdge.h"
#include "game/data/EPlayerType.h"
#include "game/data/PlayerData.h"
#include "game/data/RoomType.h"
#include "game/levels/RoomColorData.h"

#include <fmt/format.h>

#include <algorithm>

namespace colorcheck {

namespace {

using nlohmann::json;

// The component holding the palettes, wherever it sits in the scene's tree.
const json* FindPalettes(const json& object) {
    // An object's own components are looked at before its descendants, and the first match in
    // depth-first order wins. The pointer returned leads into the scene document, so it is good
    // only as long as that document lives unchanged.
    if (object.contains("components") && object["components"].is_array())
        for (const json& c : object["components"])
            if (c.is_object() && c.value("type", "") == "StateGameManager" && c.contains("levelColors"))
                return &c["levelColors"];
    for (const char* list : {"objects", "children"})
        if (object.contains(list) && object[list].is_array())
            for (const json& child : object[list])
                if (const json* found = FindPalettes(child)) return found;
    return nullptr;
}

// Drops the alpha the codec reads. On failure out keeps its old value and error says why, so
// callers must skip the colour.
bool ParseColour(const json& j, glm::dvec3& out, std::string& error) {
    engine::FieldCodec<glm::vec4>::Stored c{};
    if (!engine::FieldCodec<glm::vec4>::Parse(j, c, error)) return false;
    out = glm::dvec3(c.r, c.g, c.b);
    return true;
}

glm::dvec3 Linear(glm::dvec3 c) {
    return {ColourVision::ToLinear(c.r), ColourVision::ToLinear(c.g), ColourVision::ToLinear(c.b)};
}
glm::dvec3 Srgb(glm::dvec3 c) {
    return {ColourVision::ToSrgb(c.r), ColourVision::ToSrgb(c.g), ColourVision::ToSrgb(c.b)};
}
// Relative luminance, weighted after linearising: the weights add up to 1, so white gives 1 and
// black 0. It serves to rank the wallpaper tones.
double Luma(glm::dvec3 c) {
    const glm::dvec3 l = Linear(c);
    return 0.2126 * l.r + 0.7152 * l.g + 0.0722 * l.b;
}

// The lightest and darkest tones of the wallpapers (they are painted in greys that the wall
// colour multiplies); white and white without wallpapers.
std::pair<glm::dvec3, glm::dvec3> WallpaperTones(const json& palettes, const std::string& file,
                                                 std::vector<std::string>& errors) {
    glm::dvec3 light(1.0), dark(1.0);
    bool any = false;
    // The wallpapers are read from the first palette alone, and their tones then apply to the
    // walls of every room type.
    if (!palettes.empty() && palettes[0].is_object() && palettes[0].contains("configTextures")) {
        const json& textures = palettes[0]["configTextures"];
        for (size_t t = 0; textures.is_array() && t < textures.size(); ++t) {
            if (!textures[t].is_object() || !textures[t].contains("colors")) continue;
            const json& colours = textures[t]["colors"];
            for (size_t k = 0; colours.is_array() && k < colours.size(); ++k) {
                glm::dvec3 c;
                std::string error;
                if (!ParseColour(colours[k], c, error)) {
                    errors.push_back(fmt::format("{}: levelColors[0].configTextures[{}].colors[{}]: {}", file,
                                                 t, k, error));
                    continue;
                }
                // The first colour that parses replaces both white defaults, whatever its luma.
                // Without the any flag the light tone would stay white, since no grey is lighter.
                // A single grey ends up as both tones.
                if (!any || Luma(c) > Luma(light)) light = c;
                if (!any || Luma(c) < Luma(dark)) dark = c;
                any = true;
            }
        }
    }
    return {light, dark};
}

// The edge colour laid over the body by its strength (the shader mixes in linear light).
glm::dvec3 Over(glm::dvec3 body, glm::vec4 edge) {
    // Strength 0 leaves the body as it is and 1 gives the pure edge colour. Black at 0.5 over
    // white gives 0.5 in linear light, which is about 0.74 in sRGB, not 0.5.
    return Srgb(glm::mix(Linear(body), Linear(glm::dvec3(edge)), double(std::clamp(edge.a, 0.0f, 1.0f))));
}

}  // namespace

std::vector<RoomSurface> BottleContrast::Surfaces(const json& scene, const std::string& file,
                                                  std::vector<std::string>& errors) {
    std::vector<RoomSurface> out;
    const json* palettes = FindPalettes(scene);
    if (!palettes || !palettes->is_array()) {
        errors.push_back(file + ": no StateGameManager with levelColors");
        return out;
    }
    const auto [light, dark] = WallpaperTones(*palettes, file, errors);
    for (const auto& [name, type] : game::ROOM_TYPES.entries) {
        const int p = game::RoomColorData::PaletteIndex(type);
        // A negative index marks a room type without a palette here, which is passed over without
        // an error.
        if (p < 0) continue;
        const std::string where = fmt::format("{}: levelColors[{}] ({})", file, p, name);
        // The bounds test has to come first, because indexing a const JSON array past its end is
        // undefined.
        if (size_t(p) >= palettes->size() || !(*palettes)[size_t(p)].contains("configColors")) {
            errors.push_back(where + ": missing");
            continue;
        }
        const json& sets = (*palettes)[size_t(p)]["configColors"];
        for (size_t s = 0; sets.is_array() && s < sets.size(); ++s) {
            glm::dvec3 wall, floor;
            std::string error;
            // Wall and floor go through the same checks by way of a pointer to their variable. A
            // bad field skips just itself, so a set with a broken floor still yields its wall
            // surfaces.
            for (auto [field, target] : {std::pair{"wallColor", &wall}, std::pair{"floorColor", &floor}}) {
                if (!sets[s].is_object() || !sets[s].contains(field)) {
                    errors.push_back(fmt::format("{}.configColors[{}].{}: missing", where, s, field));
                    continue;
                }
                if (!ParseColour(sets[s][field], *target, error)) {
                    errors.push_back(fmt::format("{}.configColors[{}].{}: {}", where, s, field, error));
                    continue;
                }
                if (target == &floor) {
                    out.push_back({std::string(name), int(s), "floor", floor});
                } else {
                    // A wall becomes two surfaces, one per wallpaper tone, so a complete colour
                    // set gives three with its floor. The product is taken per channel in linear
                    // light.
                    out.push_back({std::string(name), int(s), "wall", Srgb(Linear(wall) * Linear(light))});
                    out.push_back(
                        {std::string(name), int(s), "wall pattern", Srgb(Linear(wall) * Linear(dark))});
                }
            }
        }
    }
    return out;
}

SkinLook BottleContrast::Look(const game::PlayerData& skin) {
    const game::BottleEdge edge = game::BottleEdge::Of(skin.model);
    SkinLook look;
    look.name = fmt::format("{} ({})", game::PLAYER_TYPES.Name(skin.PlayerType), skin.model.name);
    look.body = glm::dvec3(game::BottleEdge::BodySeen(skin.model));
    // Line and band are each mixed with the body, not with each other, so look.body must be set
    // before them.
    look.line = Over(look.body, edge.line);
    look.band = Over(look.body, edge.band);
    return look;
}

BottleVerdict BottleContrast::Judge(const SkinLook& skin, const RoomSurface& surface) {
    const std::pair<const char*, glm::dvec3> parts[] = {
        {"body", skin.body}, {"line", skin.line}, {"band", skin.band}};
    BottleVerdict worst;
    // Higher than a contrast ratio can go (21:1 at most), so the first vision always replaces it.
    worst.contrast = 1e9;
    for (Vision v : ColourVision::ALL) {
        const glm::dvec3 bg = ColourVision::Simulate(surface.colour, v);
        BottleVerdict best;
        for (const auto& [part, colour] : parts) {
            const double ratio = ColourVision::ContrastRatio(ColourVision::Simulate(colour, v), bg);
            if (ratio > best.contrast) {
                best.contrast = ratio;
                best.part = part;
                // Taken from the colours as they are, not the simulated ones, so it describes
                // normal vision even when another vision decides the verdict.
                best.deltaE = ColourVision::DeltaE(colour, surface.colour);
            }
        }
        // The best starts at a contrast of 1, so a skin whose three colours all match the surface
        // beats nothing and leaves the part empty.
        if (best.part.empty()) best.part = "body";
        best.worstVision = v;
        if (best.contrast < worst.contrast) worst = best;
    }
    return worst;
}

}  // namespace colorcheck
