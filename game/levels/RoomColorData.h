#pragma once
// The palette of one room type: its colour sets and its wallpapers. The room colourer takes the
// colour set from the room type's palette and the wallpaper from the first palette's list. In a
// template:
//   {"configColors": [{"wallColor": ...}, ...], "configTextures": [<texture recipe or name>, ...]}

#include "engine/core/FieldCodec.h"
#include "engine/render/RenderFieldCodecs.h"
#include "game/data/RoomType.h"
#include "game/levels/RoomColor.h"

#include <memory>
#include <vector>

namespace game {

struct RoomColorData {
    std::vector<RoomColor> configColors;
    /// Wallpapers; only the first palette's are used.
    std::vector<std::shared_ptr<engine::Texture>> configTextures;

    /// Where a room type's palette stands in StateGameManager::levelColors: Bethroom 0, KidsRoom 1,
    /// Garage 2, Kitchen 3, Gym 4, LivingRoom 5, Simpsons 6; -1 for Undefined.
    static constexpr int PaletteIndex(RoomType type) {
        switch (type) {
            case RoomType::Bethroom:
                return 0;
            case RoomType::KidsRoom:
                return 1;
            case RoomType::Garage:
                return 2;
            case RoomType::Kitchen:
                return 3;
            case RoomType::Gym:
                return 4;
            case RoomType::LivingRoom:
                return 5;
            case RoomType::Simpsons:
                return 6;
            default:
                return -1;
        }
    }
};

}  // namespace game

namespace engine {

template <>
struct FieldCodec<game::RoomColorData> {
    using Colors = FieldCodec<std::vector<game::RoomColor>>;
    using Textures = FieldCodec<std::vector<std::shared_ptr<Texture>>>;
    struct Stored {
        Colors::Stored colors;
        Textures::Stored textures;
    };
    static const char* Kind() { return "RoomColorData"; }
    static bool Parse(const nlohmann::json& j, Stored& out, std::string& error) {
        if (!j.is_object()) {
            error = "expected {\"configColors\": [...], \"configTextures\": [...]}";
            return false;
        }
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "configColors" && it.key() != "configTextures") {
                error = "unknown field '" + it.key() + "' (configColors, configTextures)";
                return false;
            }
        if (j.contains("configColors") && !Colors::Parse(j["configColors"], out.colors, error)) {
            error = "configColors: " + error;
            return false;
        }
        if (j.contains("configTextures") && !Textures::Parse(j["configTextures"], out.textures, error)) {
            error = "configTextures: " + error;
            return false;
        }
        return true;
    }
    static void Apply(const Stored& s, game::RoomColorData& f, const ResolveContext& ctx) {
        Colors::Apply(s.colors, f.configColors, ctx);
        Textures::Apply(s.textures, f.configTextures, ctx);
    }
    static nlohmann::json ToJson(const game::RoomColorData& d) {
        return {{"configColors", Colors::ToJson(d.configColors)},
                {"configTextures", Textures::ToJson(d.configTextures)}};
    }
};

}  // namespace engine
