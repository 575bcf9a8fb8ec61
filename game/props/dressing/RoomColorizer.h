#pragma once
// Paints a room (or a part of one) from the palettes of the session controller: the wall colour
// and wallpaper, the floor and the skirting board, chosen by the current room type and the
// progress level. A room may bring its own wallpaper material instead; while such a room is alive,
// rooms painted after it switch their wall, floor and skirting board off (not the rooms of the next
// level, built before it is erased at the end of that frame). In the cartoon family's
// rooms the extra walls stand only while the VIP view is off. The colourer also lays the lava
// floor of a lava level, and paints everything green for filming against a chroma key.
//
// Painting happens on the room's first frame (a room erased in the frame it was built paints
// nothing) and again each time the colourer is enabled after that. Every renderer's own material
// copy is changed, never the template's shared material.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class Texture;
}  // namespace engine

namespace game {

class LevelDef;
class StateGameManager;

class RoomColorizer : public engine::Component {
public:
    /// Where the lava floor goes, from the colourer's world position (world units); the lava
    /// floor template is built for this offset.
    static constexpr glm::vec3 LAVA_OFFSET{100.0f, 0.0f, -185.0f};
    /// The wallpaper's vertical repeat over the wall; the horizontal one is 2 per unit of the
    /// room's length (its end point's local x).
    static constexpr float WALLPAPER_ROWS = 3.5f;

    // ---- Template values ----
    /// Cartoon-family rooms only: false switches the wall, floor and skirting board off.
    bool needToShowWalls = true;
    /// The main wall.
    engine::Ref<engine::MeshRenderer> wallRender;
    /// Extra walls of a cartoon-family room, standing only while the VIP view is off.
    std::vector<engine::Ref<engine::GameObject>> walls;
    /// Further walls painted like the main wall (cartoon-family rooms only).
    std::vector<engine::Ref<engine::MeshRenderer>> wallRenders;
    engine::Ref<engine::MeshRenderer> floorRender;
    /// The skirting board; when empty, the first renderer on this object or below it.
    engine::Ref<engine::MeshRenderer> plintusRender;
    /// Switched on in cartoon-family rooms.
    engine::Ref<engine::GameObject> backGround;
    /// The room's own wallpaper material; empty for the palette's.
    std::shared_ptr<engine::Material> customMaterial;
    /// Floor and skirting colours of a room with its own wallpaper.
    glm::vec4 plintusColor{1, 1, 1, 1};
    glm::vec4 floorColor{1, 1, 1, 1};
    /// Editing-time stretch of a room with its own wallpaper (20 / end point x + 1); not read at
    /// run time.
    float estimatedScale = 1.0f;
    /// The lava floor; empty: this colourer places none.
    engine::TemplateRef lavaPrefab;
    /// The filming material given to `_listRenderers` under the green colouring; may be empty.
    std::shared_ptr<engine::Material> _matForObject;
    std::vector<engine::Ref<engine::MeshRenderer>> _listRenderers;

    // ---- Shared switches ----
    /// Set while a room with its own wallpaper has been painted and is alive.
    static inline bool overrideWallpaper = false;
    static inline std::shared_ptr<engine::Material> overrideMaterial;
    /// Debug options. ChromaFloor has no effect; ChromaWall or ChromaKey switch the wall, floor
    /// and skirting board off on a colourer's first frame; _aroundColor is the green colouring.
    static inline bool ChromaFloor = false;

    /// The palette's wallpaper of a level at that progress level (the session controller's
    /// palette 0); nullptr without a session controller or a wallpaper.
    static std::shared_ptr<engine::Texture> WallpaperAt(int progressLvl);
    static inline bool ChromaWall = false;
    static inline bool ChromaKey = false;
    static inline bool _aroundColor = false;
    static constexpr glm::vec4 CHROMA_GREEN{0, 1, 0, 1};

    /// The main wall's renderer.
    engine::MeshRenderer* wallObject() const;
    /// The session controller taken on the first frame; nullptr before it (nothing is painted).
    StateGameManager* manager() const;
    /// The colours last painted from the palette.
    const glm::vec4& WallColor() const { return _wallColor; }
    const glm::vec4& PlintusColorPainted() const { return _plintusColor; }
    const glm::vec4& FloorColorPainted() const { return _floorColor; }

    /// Paints the room from the palette of the current room type and progress level, then lays
    /// the lava floor when the level asks for one. Nothing before the first frame.
    void SetRoomCols();
    /// The green colouring when _aroundColor is set, the palette colours otherwise.
    void SwitchColorAroundMarketingBuild();
    /// Cartoon-family rooms: the extra walls stand exactly when `on` is false.
    void OnVipModeChanged(bool on);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static std::shared_ptr<engine::Texture> WallpaperOf(const StateGameManager& m, int progressLvl);
    engine::MeshRenderer* Plintus();
    LevelDef* Level();
    void SwitchShellOff();
    void PlaceLava();

    engine::Ref<StateGameManager> _manager;
    engine::Ref<LevelDef> _levelDef;
    bool _levelLooked = false;
    glm::vec4 _floorColor{1, 1, 1, 1};
    glm::vec4 _plintusColor{1, 1, 1, 1};
    glm::vec4 _wallColor{1, 1, 1, 1};
    /// The room whose own wallpaper was painted last; a room being erased no longer counts.
    static bool OwnWallpaperStays();
    static inline engine::Ref<RoomColorizer> _ownWallpaperRoom;

    engine::ListenerId _vipListener = 0;
    engine::ListenerId _colorAllListener = 0;
};

}  // namespace game
