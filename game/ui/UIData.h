#pragma once
// One row of the screen table: a screen type and the template of its screen. A row without a
// template means that type cannot be shown.

#include "engine/core/FieldCodec.h"
#include "game/ui/EUIType.h"

namespace game {

struct UIData {
    EUIType screenType = EUIType::MainMenuScreen;
    engine::TemplateRef screenPrefab;
};

}  // namespace game

namespace engine {

// In templates: {"screenType": "ShopScreen", "screenPrefab": "ui/ShopScreen.json"}.
template <>
struct FieldCodec<game::UIData> {
    struct Stored {
        game::EUIType type = game::EUIType::MainMenuScreen;
        std::string prefab;
    };
    static const char* Kind() { return "UIData"; }
    static bool Parse(const nlohmann::json& j, Stored& out, std::string& error) {
        if (!j.is_object() || !j.contains("screenType")) {
            error = "expected {\"screenType\": screen type, \"screenPrefab\": template}";
            return false;
        }
        if (!FieldCodec<game::EUIType>::Parse(j["screenType"], out.type, error)) return false;
        if (j.contains("screenPrefab"))
            return FieldCodec<TemplateRef>::Parse(j["screenPrefab"], out.prefab, error);
        return true;
    }
    static void Apply(const Stored& s, game::UIData& f, const ResolveContext& ctx) {
        f.screenType = s.type;
        FieldCodec<TemplateRef>::Apply(s.prefab, f.screenPrefab, ctx);
    }
    static nlohmann::json ToJson(const game::UIData& d) {
        return {{"screenType", FieldCodec<game::EUIType>::ToJson(d.screenType)},
                {"screenPrefab", d.screenPrefab.Path()}};
    }
};

}  // namespace engine
