#pragma once
// The level fixture's scene with the props' components registered, palettes for the session
// controller and room templates that carry a colourer over a wall, a floor and a skirting board.

#include "game/core/StateGameManager.h"
#include "game/props/PropsComponents.h"
#include "game/props/dressing/RoomColorizer.h"
#include "levels/LevelFixture.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureRecipes.h"

#include <string>

namespace game::test {

/// The shell of a painted room: a colourer on "Shell" with its wall, floor and skirting board,
/// and `settings` (",\"field\":value" pairs) added to the colourer.
inline std::string ShellJson(const std::string& settings = "", const std::string& extraChildren = "") {
    auto part = [](const char* name, const char* shader) {
        return fmt::format(
            R"({{"name":"{}","components":[{{"type":"MeshRenderer","mesh":{{"shape":"box","size":[1,1,1]}},
            "material":{{"shader":"{}","color":"#808080"}}}}]}})",
            name, shader);
    };
    return fmt::format(R"(,{{"name":"Shell","components":[{{"type":"RoomColorizer","wallRender":"Shell/Wall",
        "floorRender":"Shell/Floor","plintusRender":"Shell/Skirting","lavaPrefab":"rooms/Lava.json"{}}}],
        "children":[{},{},{}{}]}})",
                       settings, part("Wall", "Wall"), part("Floor", "Lit"), part("Skirting", "Lit"),
                       extraChildren);
}

class DressingFixture : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        static bool registered = false;
        if (!registered) {
            RegisterPropsComponents();
            registered = true;
        }
        RoomColorizer::overrideWallpaper = false;
        RoomColorizer::overrideMaterial = nullptr;
        RoomColorizer::ChromaKey = RoomColorizer::ChromaWall = RoomColorizer::ChromaFloor = false;
        RoomColorizer::_aroundColor = false;
    }
    void TearDown() override {
        RoomColorizer::overrideWallpaper = false;
        RoomColorizer::overrideMaterial = nullptr;
        RoomColorizer::_aroundColor = false;
        LevelFixture::TearDown();
    }

    /// The scene with the lava floor template and `templates` added; palettes set before the first frame.
    void BuildPainted(const std::function<void()>& templates = {}) {
        // A file, not an added template: room templates naming it are read before `templates`.
        WriteFile("rooms/Lava.json", R"({"name":"Lava","components":[{"type":"LavaLevel"}]})");
        Build("", templates);
        StateGameManager::Instance()->levelColors = Palettes();
    }

    /// Seven palettes; palette p's colour set k has wall (p/10, k/10, 0.5), skirting (k/10, 0.1,
    /// 0.2) and floor (0.3, p/10, k/10); palette 0 holds five named wallpapers.
    static std::vector<RoomColorData> Palettes(int setsPerPalette = 4) {
        std::vector<RoomColorData> palettes(7);
        for (int p = 0; p < 7; ++p)
            for (int k = 0; k < setsPerPalette; ++k)
                palettes[size_t(p)].configColors.push_back(ExpectedSet(p, k));
        for (const char* name :
             {"wallpaperDamask", "wallpaperArgyle", "wallpaperFloral", "wallpaperStripes", "wallpaperDots"})
            palettes[0].configTextures.push_back(engine::TextureRecipes::Find(name));
        return palettes;
    }
    static RoomColor ExpectedSet(int p, int k) {
        return {{p / 10.0f, k / 10.0f, 0.5f, 1}, {k / 10.0f, 0.1f, 0.2f, 1}, {0.3f, p / 10.0f, k / 10.0f, 1}};
    }

    /// The parts of the colourer of a room object.
    struct Shell {
        RoomColorizer* colorizer;
        engine::MeshRenderer* wall;
        engine::MeshRenderer* floor;
        engine::MeshRenderer* skirting;
    };
    static Shell ShellOf(engine::GameObject& room) {
        auto* c = room.GetComponentInChildren<RoomColorizer>(true);
        return {c, c->wallRender.Get(), c->floorRender.Get(), c->plintusRender.Get()};
    }
    static glm::vec4 WallColor(const Shell& s) {
        return s.wall->material()->GetColor(engine::Material::MAIN_COLOR);
    }
    static glm::vec4 FloorColor(const Shell& s) { return s.floor->material()->color(); }
    static glm::vec4 SkirtingColor(const Shell& s) { return s.skirting->material()->color(); }
};

}  // namespace game::test
