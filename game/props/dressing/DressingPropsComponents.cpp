// The components of the props family: room colourers, lava floors, shelves and lamps.
//
// | component     | fields (template name: kind)                                                    |
// |---------------|----------------------------------------------------------------------------------|
// | RoomColorizer | needToShowWalls: bool; wallRender, floorRender, plintusRender: paths to objects  |
// |               | with a MeshRenderer; walls: list of object paths; wallRenders: list of renderer  |
// |               | paths; backGround: object path; customMaterial: material; plintusColor,          |
// |               | floorColor: colours; estimatedScale: number; lavaPrefab: template;               |
// |               | _matForObject: material; _listRenderers: list of renderer paths                  |
// | LavaFlow      | surface: renderer path; flow: [u, v] per second; glowLow, glowHigh: colours;     |
// |               | period: seconds                                                                  |
// | Shelf         | mode: Static, HorizontalMove, VerticalMove, BreakRight; movers: list of paths to |
// |               | objects with a mover (an InteractPrimitive)                                      |
// | Lamp          | lightSprite: object path (hidden while off); enable, _played: bool               |

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFieldCodecs.h"
#include "game/levels/LevelsControl.h"
#include "game/props/PropsComponents.h"
#include "game/props/dressing/Lamp.h"
#include "game/props/dressing/LavaFlow.h"
#include "game/props/dressing/RoomColorizer.h"
#include "game/props/dressing/Shelf.h"

namespace game {

void RegisterDressingProps() {
    auto& r = engine::ComponentRegistry::Get();
    // A room's wallpaper, its own or the palette's for the level, is painted ahead of its level
    // like its other textures.
    static const bool finderAdded = [] {
        LevelsControl::AddTextureFinder([](const engine::TemplateComponent& tc, int progressLvl,
                                           std::vector<std::shared_ptr<engine::Texture>>& out) {
            if (tc.type->type != typeid(RoomColorizer)) return;
            RoomColorizer probe;
            if (tc.ApplyFieldTo(probe, "customMaterial") && probe.customMaterial)
                out.push_back(probe.customMaterial->mainTexture());
            else
                out.push_back(RoomColorizer::WallpaperAt(progressLvl));
        });
        return true;
    }();
    (void)finderAdded;
    engine::RegisterEnum<Shelf::Mode>(
        {{"Static", 0}, {"HorizontalMove", 1}, {"VerticalMove", 2}, {"BreakRight", 3}});
    r.Register<RoomColorizer>("RoomColorizer")
        .Field("needToShowWalls", &RoomColorizer::needToShowWalls)
        .Field("wallRender", &RoomColorizer::wallRender)
        .Field("walls", &RoomColorizer::walls)
        .Field("wallRenders", &RoomColorizer::wallRenders)
        .Field("floorRender", &RoomColorizer::floorRender)
        .Field("plintusRender", &RoomColorizer::plintusRender)
        .Field("backGround", &RoomColorizer::backGround)
        .Field("customMaterial", &RoomColorizer::customMaterial)
        .Field("plintusColor", &RoomColorizer::plintusColor)
        .Field("floorColor", &RoomColorizer::floorColor)
        .Field("estimatedScale", &RoomColorizer::estimatedScale)
        .Field("lavaPrefab", &RoomColorizer::lavaPrefab)
        .Field("_matForObject", &RoomColorizer::_matForObject)
        .Field("_listRenderers", &RoomColorizer::_listRenderers);
    r.Register<LavaFlow>("LavaFlow")
        .Field("surface", &LavaFlow::surface)
        .Field("flow", &LavaFlow::flow)
        .Field("glowLow", &LavaFlow::glowLow)
        .Field("glowHigh", &LavaFlow::glowHigh)
        .Field("period", &LavaFlow::period);
    r.Register<Shelf>("Shelf").Field("mode", &Shelf::mode).Field("movers", &Shelf::movers);
    r.Register<Lamp>("Lamp")
        .Field("lightSprite", &Lamp::lightSprite)
        .Field("enable", &Lamp::enable)
        .Field("_played", &Lamp::_played);
}

}  // namespace game
