#pragma once
// One colour set of a room type's palette: the wall, the skirting board and the floor. The wall
// colour multiplies the wallpaper texture, so the wallpapers are painted in light greys and take
// their hue from here. In a template:
//   {"wallColor": "#f4d8c4", "plintusColor": "#ffffff", "floorColor": "#c89f7a"}
// A colour left out keeps the default of a new entry.

#include "engine/core/FieldCodec.h"

#include <glm/glm.hpp>

namespace game {

struct RoomColor {
    glm::vec4 wallColor{0, 0, 1, 1};
    /// The skirting board.
    glm::vec4 plintusColor{1, 0, 0, 1};
    glm::vec4 floorColor{1, 1, 1, 1};
};

}  // namespace game

namespace engine {

template <>
struct FieldCodec<game::RoomColor> {
    using Stored = game::RoomColor;
    static const char* Kind() { return "RoomColor"; }
    static bool Parse(const nlohmann::json& j, Stored& out, std::string& error) {
        if (!j.is_object()) {
            error = "expected {\"wallColor\": colour, \"plintusColor\": colour, \"floorColor\": colour}";
            return false;
        }
        out = {};
        for (auto it = j.begin(); it != j.end(); ++it) {
            glm::vec4* target = it.key() == "wallColor"      ? &out.wallColor
                                : it.key() == "plintusColor" ? &out.plintusColor
                                : it.key() == "floorColor"   ? &out.floorColor
                                                             : nullptr;
            if (!target) {
                error = "unknown colour '" + it.key() + "' (wallColor, plintusColor, floorColor)";
                return false;
            }
            if (!FieldCodec<glm::vec4>::Parse(it.value(), *target, error)) {
                error = it.key() + ": " + error;
                return false;
            }
        }
        return true;
    }
    static void Apply(const Stored& s, game::RoomColor& f, const ResolveContext&) { f = s; }
    static nlohmann::json ToJson(const game::RoomColor& c) {
        return {{"wallColor", FieldCodec<glm::vec4>::ToJson(c.wallColor)},
                {"plintusColor", FieldCodec<glm::vec4>::ToJson(c.plintusColor)},
                {"floorColor", FieldCodec<glm::vec4>::ToJson(c.floorColor)}};
    }
};

}  // namespace engine
