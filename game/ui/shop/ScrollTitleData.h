#pragma once
// One row of the shop's page-title table: how the title plate and the background look while a
// page of that bottle group is on screen.

#include "engine/core/FieldCodec.h"
#include "game/data/EPlayerGroupType.h"

#include <glm/glm.hpp>

#include <string>

namespace game {

struct ScrollTitleData {
    EPlayerGroupType PlayerGroupType = EPlayerGroupType::Unknown;
    /// RGBA of the title plate and of the background tint.
    glm::vec4 color{1.0f};
    /// RGBA of the title text.
    glm::vec4 textColor{1.0f};
    /// Localisation term of the title.
    std::string titleStr;
};

}  // namespace game

namespace engine {

// In templates: {"PlayerGroupType": "ForAds", "color": "#36c95a", "textColor": "#ffffff",
// "titleStr": "SHOP_PAGE_VIDEO"}; colours as "#rrggbb[aa]" or [r, g, b, a].
template <>
struct FieldCodec<game::ScrollTitleData> {
    using Stored = game::ScrollTitleData;
    static const char* Kind() { return "ScrollTitleData"; }
    static bool Parse(const nlohmann::json& j, Stored& out, std::string& error) {
        if (!j.is_object() || !j.contains("PlayerGroupType")) {
            error =
                "expected {\"PlayerGroupType\": group, \"color\": colour, \"textColor\": colour, "
                "\"titleStr\": term}";
            return false;
        }
        for (const auto& [key, value] : j.items()) {
            if (key != "PlayerGroupType" && key != "color" && key != "textColor" && key != "titleStr") {
                error = "unknown member '" + key + "'";
                return false;
            }
        }
        if (!FieldCodec<game::EPlayerGroupType>::Parse(j["PlayerGroupType"], out.PlayerGroupType, error))
            return false;
        if (j.contains("color") && !codec::ParseColor(j["color"], out.color, error)) return false;
        if (j.contains("textColor") && !codec::ParseColor(j["textColor"], out.textColor, error)) return false;
        if (j.contains("titleStr") && !FieldCodec<std::string>::Parse(j["titleStr"], out.titleStr, error))
            return false;
        return true;
    }
    static void Apply(const Stored& s, game::ScrollTitleData& f, const ResolveContext&) { f = s; }
    static nlohmann::json ToJson(const game::ScrollTitleData& d) {
        return {{"PlayerGroupType", FieldCodec<game::EPlayerGroupType>::ToJson(d.PlayerGroupType)},
                {"color", FieldCodec<glm::vec4>::ToJson(d.color)},
                {"textColor", FieldCodec<glm::vec4>::ToJson(d.textColor)},
                {"titleStr", d.titleStr}};
    }
};

}  // namespace engine
