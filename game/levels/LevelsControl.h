#pragma once
// The level builder: lays out the rooms of the level the progress level asks for, end to end along
// +x from the world origin: an entry room (hidden for prepared levels), the rooms to play (one
// prepared room, or the pieces of a composite catalog entry) and a finish room with three finish
// boxes. Every build erases the previous rooms (destroyed at the end of the frame).
//
// Rooms[0] is the entry room, Rooms[1] the first room to play, the last one the finish room.

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "game/data/RoomType.h"
#include "game/levels/CompositeLevel.h"
#include "game/levels/CompositeLevels.h"
#include "game/levels/PairTypePrefab.h"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Template;
class Texture;
struct TemplateComponent;
}  // namespace engine

namespace game {

class LevelDef;

class LevelsControl : public engine::Component {
public:
    enum class SceneType : int32_t { Regular = 0, Random = 1 };

    // ---- Scene values ----
    /// Prepared rooms (each with a LevelDef at its root), in play order within each room type.
    std::vector<engine::TemplateRef> roomsPrefabs;
    /// The file listing the composite room pieces.
    std::string _compositeLevels = CompositeLevels::DEFAULT_PATH;
    engine::TemplateRef emptyRoomPrefab;
    engine::TemplateRef _variativeFinishLevelPrefab;
    engine::TemplateRef titlePrefab;
    engine::TemplateRef CheckpointPrefab;
    /// Finish box per room type; the Bethroom entry is the fallback.
    std::vector<PairTypePrefab> landPoints;
    /// The one finish title, moved into each new finish room.
    engine::Ref<engine::GameObject> finishTittle;

    // ---- State ----
    /// The composite catalog, loaded when the component is created.
    std::vector<CompositeLevel> randomLevels;
    /// Where the bottle is to be placed next (world units).
    glm::vec3 LastCheckpoint{0.0f};
    std::vector<engine::Ref<LevelDef>> Rooms;
    engine::Ref<engine::GameObject> Title;
    glm::vec3 lastSpawnedPosition{0.0f};
    SceneType CurrentSceneType = SceneType::Regular;

    static LevelsControl* Instance() { return _instance; }

    /// What was wrong with the composite catalog when it was loaded (each bad line, and whether
    /// the built-in order stands in for it), as also logged.
    const std::vector<std::string>& CatalogProblems() const { return _catalogProblems; }

    /// Chooses prepared or composite by the room progress and builds the level.
    void RefreshAll();
    /// Builds again a level of the kind built last.
    void RefreshLevel();
    /// Builds again and stores in LastCheckpoint the revive point behind world x deathX, where
    /// the bottle died.
    void ReviveLevelAt(float deathX);

    /// Prepared room templates of all types.
    int RoomCount() const { return static_cast<int>(roomsPrefabs.size()); }
    int RandomLevelsCount() const { return static_cast<int>(randomLevels.size()); }
    const std::vector<engine::TemplateRef>& RandomRoomsPrefabs() const { return _pieces.prefabs; }
    /// The room type a room template declares in its LevelDef (Undefined without one), read from
    /// the template's data: asking loads and builds nothing.
    RoomType TemplateRoomType(const engine::TemplateRef& room);

    /// The catalog entry used at a room progress, for a catalog of entryCount (>= 5) entries.
    static int CompositeIndex(int roomProgress, int entryCount);
    /// Which of the current type's typeCount pieces a catalog number k picks, with allCount
    /// pieces in all (k >= typeCount is scaled down in proportion). -1 when typeCount is 0.
    static int PieceIndex(int k, int typeCount, int allCount);

    /// The entry laid out when the catalog has no usable entry: the current type's typeCount
    /// pieces, each once, starting at roomProgress (modulo typeCount). With no piece of the type
    /// it is {0}, which then reports the missing pieces.
    static CompositeLevel FallbackComposite(int roomProgress, int typeCount);

    void Awake() override;
    /// One piece of work ahead per frame, so that a level start finds its rooms ready instead of
    /// reading them (and making and painting their materials) in its own frame: with a backend
    /// that draws, first the templates and then the textures of the level at the progress level
    /// (once a level is won, the next one, while the result screens show), one template or one
    /// texture a frame from the frame after the progress level changed; then every other room or
    /// piece template not loaded yet, one a frame.
    void Update() override;

    /// The templates a level at that progress level builds: the entry room, its prepared room or
    /// composite pieces, the finish room. Not those a failing build falls back to.
    std::vector<engine::TemplateRef> TemplatesOfLevel(int progressLvl);

    /// Adds the textures a template entry of another component type gives a level at that
    /// progress level besides its mesh renderers' (a room's wallpaper), so that they are painted
    /// ahead too. Registered once, by the folder that owns that component type.
    using TextureFinder = std::function<void(const engine::TemplateComponent&, int progressLvl,
                                             std::vector<std::shared_ptr<engine::Texture>>&)>;
    static void AddTextureFinder(TextureFinder finder);
    void OnDestroy() override;

private:
    SceneType SceneTypeAt(RoomType type, int roomProgress);
    /// The prepared room a level of that type and room progress builds; nullptr when there is none.
    const engine::TemplateRef* PreparedRoomOf(RoomType type, int roomProgress);
    /// The pieces a composite level of that type and room progress lays out, in order; stops
    /// (with *missing set) at a catalog number that finds no piece of the type.
    std::vector<const engine::TemplateRef*> CompositePiecesOf(RoomType type, int roomProgress,
                                                              size_t* entryLength, bool* missing);
    /// One step of the work ahead for the level at the progress level; false when none is left.
    bool PrepareAhead();
    void BuildPrepared();
    void BuildComposite();
    void EraseLevels();
    LevelDef* Spawn(const engine::TemplateRef& room);
    void CreatePoolessLevel(LevelDef* room, bool hidden);
    void CreateEndLevelVariative(const LevelDef& previous);
    const engine::Template* FinishBoxFor(RoomType type) const;
    void FinishBuild();
    void AddName(const glm::vec3& p);
    void CheckSimpsonsLevel();

    static inline LevelsControl* _instance = nullptr;
    CompositeLevels _pieces;
    std::vector<std::string> _catalogProblems;
    std::map<std::string, RoomType, std::less<>> _roomTypes;
    size_t _warmed = 0;  // rooms, then pieces, loaded ahead so far
    int _aheadFor = -1;  // the progress level whose level is prepared ahead
    std::vector<engine::TemplateRef> _aheadTemplates;
    size_t _aheadLoaded = 0;                                           // of _aheadTemplates
    std::vector<std::weak_ptr<const engine::Texture>> _aheadTextures;  // still to paint, last first
};

}  // namespace game
