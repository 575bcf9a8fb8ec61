/*
 * Chooses colours and a wallpaper by room type and progress level and writes them to the room's
 * renderers. SetRoomCols does the work: Start fetches the session controller and calls it, and
 * later OnEnable calls repeat it; an OnEnable before Start finds no controller and paints nothing.
 * Rooms affect each other through two shared flags: overrideWallpaper, raised by a room with a
 * customMaterial and read by the others to hide their shells, and BonusLevels::LavaPlaced, which
 * keeps a second lava floor from being laid. Listeners for the VIP mode and the colour-all event
 * update rooms between paintings.
 */
#include "game/props/dressing/RoomColorizer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameController.h"
#include "game/core/StateGameManager.h"
#include "game/data/GameData.h"
#include "game/debug/DebugManager.h"
#include "game/levels/BonusLevels.h"
#include "game/levels/LevelDef.h"
#include "game/levels/RoomColorData.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

NSGameData::GameData& Data() {
    return NSGameData::GameData::Instance();
}

void SetShown(engine::MeshRenderer* r, bool shown) {
    if (r) r->SetEnabled(shown);
}

void PaintWall(engine::MeshRenderer* r, const glm::vec4& color,
               const std::shared_ptr<engine::Texture>& wallpaper, const glm::vec2& scale) {
    if (!r) return;
    engine::Material* m = r->material();
    m->SetColor(engine::Material::MAIN_COLOR, color);
    m->SetMainTexture(wallpaper);
    m->SetMainTextureScale(scale);
}

void PaintMain(engine::MeshRenderer* r, const glm::vec4& color) {
    if (r) r->material()->SetColor(color);
}

}  // namespace

engine::MeshRenderer* RoomColorizer::wallObject() const {
    return wallRender.Get();
}

StateGameManager* RoomColorizer::manager() const {
    return _manager.Get();
}

void RoomColorizer::Start() {
    // A room erased in the frame it was built (the first of the two builds of a next level) still
    // gets its first frame here; it must neither paint nor lay the lava floor.
    if (IsBeingDestroyed()) return;
    _manager = StateGameManager::Instance();
    if (_colorAllListener == 0)
        _colorAllListener = GameController::colorAll.Add([this] { SwitchColorAroundMarketingBuild(); });
    // Lowered first, and raised again by SetRoomCols only once the custom material has been
    // applied; if no palette is found, the flag stays down and other rooms keep their shells.
    if (customMaterial) overrideWallpaper = false;
    // Painting never switches a renderer back on, so the shell stays hidden through the
    // SetRoomCols call below.
    if (ChromaWall || ChromaKey) SwitchShellOff();
    SetRoomCols();
}

void RoomColorizer::OnEnable() {
    if (_vipListener == 0)
        _vipListener = Data().OnVipModeChanged.Add([this](bool on) { OnVipModeChanged(on); });
    SetRoomCols();
}

// The VIP listener lasts while the colourer is enabled, the colour-all listener until OnDestroy,
// so a disabled room still follows the green colouring. A VIP change missed meanwhile is made up
// by the repaint in OnEnable, which reads the current mode.
void RoomColorizer::OnDisable() {
    if (_vipListener != 0) Data().OnVipModeChanged.Remove(_vipListener);
    _vipListener = 0;
    if (customMaterial && _ownWallpaperRoom.Get() == this) overrideWallpaper = false;
}

void RoomColorizer::OnDestroy() {
    if (_vipListener != 0) Data().OnVipModeChanged.Remove(_vipListener);
    if (_colorAllListener != 0) GameController::colorAll.Remove(_colorAllListener);
    _vipListener = _colorAllListener = 0;
    // A revive's rebuilt room has taken over by now: only the room painted last lets go.
    if (customMaterial && _ownWallpaperRoom.Get() == this) overrideWallpaper = false;
}

// The renderer found is stored in plintusRender, so later calls skip the search; while none is
// found, each call searches again.
engine::MeshRenderer* RoomColorizer::Plintus() {
    if (!plintusRender) plintusRender = gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    return plintusRender.Get();
}

// _levelLooked is set even when no LevelDef is found, so a room without one searches its parents
// just once.
LevelDef* RoomColorizer::Level() {
    if (!_levelLooked) {
        _levelDef = gameObject().GetComponentInParent<LevelDef>();
        _levelLooked = true;
    }
    return _levelDef.Get();
}

void RoomColorizer::SwitchShellOff() {
    SetShown(wallRender.Get(), false);
    SetShown(floorRender.Get(), false);
    SetShown(Plintus(), false);
}

// The answer is false only for a room that can still be reached and is being erased; an empty
// reference counts as staying and leaves the shared flag as it is.
bool RoomColorizer::OwnWallpaperStays() {
    const RoomColorizer* own = _ownWallpaperRoom.Get();
    return !own || !own->IsBeingDestroyed();
}

void RoomColorizer::SetRoomCols() {
    StateGameManager* m = _manager.Get();
    if (!m) return;
    // The next level's rooms are painted before the old ones go at the end of the frame.
    if (!customMaterial && overrideWallpaper && !OwnWallpaperStays()) overrideWallpaper = false;
    const RoomType type = Data().LastRoomType();
    const bool cartoon = type == RoomType::Simpsons;
    const int p = RoomColorData::PaletteIndex(type);
    // Done before the palette check, so a cartoon room gets its extra walls and background even
    // when the method returns early for lack of colours.
    if (cartoon) {
        const bool shown = !Data().VipEnabled();
        for (auto& w : walls)
            if (engine::GameObject* o = w.Get()) o->SetActive(shown);
        DebugManager::Log(std::string("<color=green>Walls enabled = ") + (shown ? "True" : "False") +
                          "</color>");
        if (!needToShowWalls) SwitchShellOff();
        if (engine::GameObject* b = backGround.Get()) b->SetActive(true);
    }
    // The colour and texture counts are divisors of the remainders taken below, so neither list
    // may be empty. Wallpapers come from palette 0 whatever the room type.
    if (p < 0 || p >= int(m->levelColors.size()) || m->levelColors[size_t(p)].configColors.empty() ||
        m->levelColors[0].configTextures.empty()) {
        engine::Log::Warning(
            "[RoomColorizer] {}: StateGameManager.levelColors has no colour set for palette {} "
            "or no wallpaper in palette 0; the room keeps its template colours",
            gameObject().name, p);
        return;
    }
    const int level = Data().ProgressLvl();
    const auto& colors = m->levelColors[size_t(p)].configColors;
    // Levels cycle through the palette's colour sets: with 5 sets, level 7 takes entry 2.
    const RoomColor& c = colors[size_t(level % int(colors.size()))];
    const std::shared_ptr<engine::Texture> wallpaper = WallpaperOf(*m, level);

    if (customMaterial) {
        if (engine::MeshRenderer* w = wallRender.Get()) w->sharedMaterial = customMaterial;
        if (cartoon)
            for (auto& r : wallRenders)
                if (engine::MeshRenderer* w = r.Get()) w->sharedMaterial = customMaterial;
        // Flag, material and owner are set together: rooms painted later test the first two, and
        // OnDisable and OnDestroy compare the owner before lowering the flag.
        overrideWallpaper = true;
        overrideMaterial = customMaterial;
        _ownWallpaperRoom = this;
        PaintMain(floorRender.Get(), floorColor);
        PaintMain(Plintus(), plintusColor);
        // Its floor runs on under the rooms after it, whose shells are off: a lava level's lava
        // floor is laid from here.
        PlaceLava();
    } else if (overrideWallpaper && overrideMaterial) {
        SwitchShellOff();
    } else {
        // An end point at x = 8 gives a wallpaper scale of (16, 3.5); without a LevelDef the
        // length counts as 10, giving (20, 3.5).
        const float length = Level() ? Level()->EndPointLocalPos().x : 10.0f;
        const glm::vec2 scale(2.0f * length, WALLPAPER_ROWS);
        PaintWall(wallRender.Get(), c.wallColor, wallpaper, scale);
        if (cartoon)
            for (auto& r : wallRenders) PaintWall(r.Get(), c.wallColor, wallpaper, scale);
    }
    // Ends the custom-wallpaper and hidden-shell cases, so the palette's floor and skirting
    // colours do not replace what those branches did, and the recorded colours stay unchanged.
    if (overrideWallpaper) return;

    PaintMain(floorRender.Get(), c.floorColor);
    PaintMain(Plintus(), c.plintusColor);
    // Recorded before SwitchColorAroundMarketingBuild, which repaints from these fields, or lays
    // green over the fresh paint when _aroundColor is set.
    _wallColor = c.wallColor;
    _plintusColor = c.plintusColor;
    _floorColor = c.floorColor;
    SwitchColorAroundMarketingBuild();
    PlaceLava();
}

std::shared_ptr<engine::Texture> RoomColorizer::WallpaperAt(int progressLvl) {
    const StateGameManager* m = StateGameManager::Instance();
    return m ? WallpaperOf(*m, progressLvl) : nullptr;
}

// Negative levels are raised to 0, since a negative remainder cast to size_t would index far
// outside the list. With 4 textures, level 6 gives entry 2 and level -3 gives entry 0.
std::shared_ptr<engine::Texture> RoomColorizer::WallpaperOf(const StateGameManager& m, int progressLvl) {
    if (m.levelColors.empty() || m.levelColors[0].configTextures.empty()) return nullptr;
    const auto& textures = m.levelColors[0].configTextures;
    return textures[size_t(std::max(0, progressLvl) % int(textures.size()))];
}

void RoomColorizer::PlaceLava() {
    if (!BonusLevels::IsLava() || lavaPrefab.IsEmpty() || BonusLevels::LavaPlaced) return;
    const engine::Template* t = lavaPrefab.Get();
    if (!t) return;  // the library has logged the missing template
    // Raised only once the template is found, so a colourer whose template is missing leaves the
    // lava floor to another room.
    BonusLevels::LavaPlaced = true;
    if (engine::GameObject* lava = gameObject().world().Instantiate(*t, &transform()))
        lava->transform().SetPosition(transform().Position() + LAVA_OFFSET);
}

// Runs at the end of a palette painting and on each colour-all event, so a changed _aroundColor
// shows at the next of either. On the main wall it sets just the colour; the wallpaper and its
// scale stay.
void RoomColorizer::SwitchColorAroundMarketingBuild() {
    if (_aroundColor) {
        if (engine::MeshRenderer* w = wallRender.Get())
            w->material()->SetColor(engine::Material::MAIN_COLOR, CHROMA_GREEN);
        PaintMain(floorRender.Get(), CHROMA_GREEN);
        PaintMain(Plintus(), CHROMA_GREEN);
        if (_matForObject)
            for (auto& r : _listRenderers)
                if (engine::MeshRenderer* o = r.Get()) o->sharedMaterial = _matForObject;
    } else {
        if (engine::MeshRenderer* w = wallRender.Get())
            w->material()->SetColor(engine::Material::MAIN_COLOR, _wallColor);
        PaintMain(floorRender.Get(), _floorColor);
        PaintMain(Plintus(), _plintusColor);
    }
}

void RoomColorizer::OnVipModeChanged(bool on) {
    if (Data().LastRoomType() != RoomType::Simpsons) return;
    for (auto& w : walls)
        if (engine::GameObject* o = w.Get()) o->SetActive(!on);
    DebugManager::Log(std::string("<color=green>Vip changed! Walls enabled = ") + (on ? "False" : "True") +
                      "</color>");
}

}  // namespace game
