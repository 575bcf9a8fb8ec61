#include "game/levels/LevelsControl.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "game/data/GameData.h"
#include "game/data/GamePresets.h"
#include "game/levels/CompositeLevelsData.h"
#include "game/levels/LevelDef.h"
#include "game/levels/LevelRandom.h"
#include "game/levels/RoomTypeDesigns.h"
#include "game/levels/WallTitle.h"

#include <fmt/format.h>

namespace game {

namespace {
constexpr int L = GamePresets::LEVELS_TO_UNLOCK_NEXT_ROOM;
constexpr int N = static_cast<int>(GamePresets::ROOM_SEQUENCE.size());

NSGameData::GameData& Data() {
    return NSGameData::GameData::Instance();
}
}  // namespace

void LevelsControl::Awake() {
    _instance = this;
    Rooms.clear();
    // Load logs each bad line at error level, which is written even while the game has the log
    // switched off.
    CompositeLevelsData::LoadResult catalog = CompositeLevelsData::Load();
    randomLevels = std::move(catalog.levels);
    _catalogProblems = std::move(catalog.errors);
    if (randomLevels.empty()) {
        _catalogProblems.push_back(fmt::format(
            "the composite level catalog ({}) has no usable entry; composite levels lay out the pieces of "
            "their room type in turn instead",
            CompositeLevelsData::DEFAULT_FILE));
        engine::Log::Warning("LevelsControl: {}", _catalogProblems.back());
    }
    auto pieces = CompositeLevels::LoadFrom(gameObject().world().Templates(), _compositeLevels);
    if (!pieces.Ok()) engine::Log::Error("LevelsControl: {}", pieces.error);
    _pieces = std::move(pieces.value);
    Data().Save();
}

void LevelsControl::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

int LevelsControl::CompositeIndex(int roomProgress, int entryCount) {
    if (entryCount <= 0) return -1;
    int i = roomProgress < 0 ? 0 : roomProgress;
    // A catalog of at least L entries always ends this loop; a shorter one might not.
    for (int guard = 0; i >= entryCount && guard < 64; ++guard) i = i % (L + (i / (L * N)) * L);
    if (i >= entryCount) {
        engine::Log::Error("LevelsControl: the composite catalog has only {} entries", entryCount);
        i %= entryCount;
    }
    return i;
}

int LevelsControl::PieceIndex(int k, int typeCount, int allCount) {
    if (typeCount <= 0 || allCount <= 0) return -1;
    if (k < typeCount) return k;
    const float r = static_cast<float>(typeCount) / static_cast<float>(allCount);
    const int i = static_cast<int>(r * static_cast<float>(k));
    return i < typeCount ? i : typeCount - 1;
}

CompositeLevel LevelsControl::FallbackComposite(int roomProgress, int typeCount) {
    std::vector<int32_t> nums;
    if (typeCount <= 0) return CompositeLevel({0});
    // Each level starts one piece further on, so successive levels do not look the same.
    const int first = (roomProgress < 0 ? 0 : roomProgress) % typeCount;
    for (int k = 0; k < typeCount; ++k) nums.push_back((first + k) % typeCount);
    return CompositeLevel(std::move(nums));
}

RoomType LevelsControl::TemplateRoomType(const engine::TemplateRef& room) {
    if (auto it = _roomTypes.find(room.Path()); it != _roomTypes.end()) return it->second;
    // Read from the template's data: building (or even loading) the room only to ask its type
    // made the first level start read every room of the list and make all their materials.
    LevelDef probe;
    bool declared = false;  // a template without LevelDef declares no type
    engine::TemplateLibrary& library = gameObject().world().Templates();
    if (const engine::Template* t = library.Loaded(room.Path())) {
        if (!t->Roots().empty())
            for (const engine::TemplateComponent& tc : t->Roots()[0].components)
                if (tc.type->type == typeid(LevelDef)) {
                    tc.ApplyFieldTo(probe, "roomType");
                    declared = true;
                    break;
                }
    } else if (std::optional<nlohmann::json> def = library.PeekRootComponent(room.Path(), "LevelDef")) {
        declared = true;
        const engine::ComponentType* type = engine::ComponentRegistry::Get().FindByType(typeid(LevelDef));
        const engine::FieldInfo* field = type ? type->FindField("roomType") : nullptr;
        if (auto value = def->find("roomType"); field && value != def->end()) {
            std::string error;
            if (engine::FieldApplier apply = field->parse(*value, error))
                apply(probe, engine::ResolveContext{});
            else
                engine::Log::Error("LevelsControl: room template '{}', LevelDef.roomType: {}", room.Path(),
                                   error);
        }
    }
    if (!declared) probe.roomType = RoomType::Undefined;
    _roomTypes.emplace(room.Path(), probe.roomType);
    return probe.roomType;
}

void LevelsControl::Update() {
    if (PrepareAhead()) return;
    const size_t rooms = roomsPrefabs.size(), all = rooms + _pieces.prefabs.size();
    while (_warmed < all) {
        const engine::TemplateRef& room =
            _warmed < rooms ? roomsPrefabs[_warmed] : _pieces.prefabs[_warmed - rooms];
        ++_warmed;
        engine::TemplateLibrary& library = gameObject().world().Templates();
        if (!library.Loaded(room.Path())) {
            (void)library.LoadWithoutDamagedParts(room.Path());
            return;  // one a frame
        }
    }
}

namespace {

std::vector<LevelsControl::TextureFinder>& TextureFinders() {
    static std::vector<LevelsControl::TextureFinder> finders;
    return finders;
}

// The textures not painted yet that a template's copies are drawn with in a level at that
// progress level, as they get them.
void CollectTextures(const engine::TemplateNode& node, int progressLvl,
                     std::vector<std::weak_ptr<const engine::Texture>>& out) {
    std::vector<std::shared_ptr<engine::Texture>> textures;
    for (const engine::TemplateComponent& tc : node.components) {
        if (tc.type->type == typeid(engine::MeshRenderer)) {
            engine::MeshRenderer probe;
            if (tc.ApplyFieldTo(probe, "material") && probe.sharedMaterial)
                textures.push_back(probe.sharedMaterial->mainTexture());
        }
        for (const LevelsControl::TextureFinder& find : TextureFinders()) find(tc, progressLvl, textures);
    }
    for (const std::shared_ptr<engine::Texture>& t : textures)
        if (t && !t->IsPainted()) out.push_back(t);
    for (const engine::TemplateNode& child : node.children) CollectTextures(child, progressLvl, out);
}

}  // namespace

void LevelsControl::AddTextureFinder(TextureFinder finder) {
    TextureFinders().push_back(std::move(finder));
}

std::vector<engine::TemplateRef> LevelsControl::TemplatesOfLevel(int progressLvl) {
    const RoomType type = NSGameData::GameData::RoomTypeAt(progressLvl);
    const int k = NSGameData::GameData::RoomProgressAt(progressLvl);
    std::vector<engine::TemplateRef> templates{emptyRoomPrefab};
    if (SceneTypeAt(type, k) == SceneType::Regular) {
        if (const engine::TemplateRef* room = PreparedRoomOf(type, k)) templates.push_back(*room);
    } else {
        size_t entryLength = 0;
        bool missing = false;
        for (const engine::TemplateRef* piece : CompositePiecesOf(type, k, &entryLength, &missing))
            templates.push_back(*piece);
    }
    templates.push_back(_variativeFinishLevelPrefab);
    return templates;
}

bool LevelsControl::PrepareAhead() {
    // Headless, nothing is drawn: nothing to paint, and the rooms load ahead as they did.
    engine::RenderSystem* renderer = engine::RenderSystem::Instance();
    if (!renderer || renderer->Backend() == engine::RenderBackend::Null) return false;
    const int level = Data().ProgressLvl();
    if (_aheadFor != level) {
        _aheadFor = level;
        _aheadTemplates = TemplatesOfLevel(level);
        _aheadLoaded = 0;
        _aheadTextures.clear();
        // Not in this frame: it may be the one that builds the level and draws it first (the
        // launch's main menu), which paints what it shows itself.
        return true;
    }
    engine::TemplateLibrary& library = gameObject().world().Templates();
    while (_aheadLoaded < _aheadTemplates.size()) {
        const engine::TemplateRef& room = _aheadTemplates[_aheadLoaded++];
        if (room.IsEmpty()) continue;
        const bool loaded = library.Loaded(room.Path()) != nullptr;
        const engine::Template* t =
            loaded ? library.Loaded(room.Path()) : library.LoadWithoutDamagedParts(room.Path());
        // In the order the rooms come: the first is painted first.
        std::vector<std::weak_ptr<const engine::Texture>> found;
        if (t)
            for (const engine::TemplateNode& root : t->Roots()) CollectTextures(root, level, found);
        _aheadTextures.insert(_aheadTextures.begin(), found.rbegin(), found.rend());
        if (!loaded) return true;  // one a frame
    }
    // Painted on the render system's worker, first room first, so no frame waits for a picture.
    while (!_aheadTextures.empty()) {
        if (const std::shared_ptr<const engine::Texture> t = _aheadTextures.back().lock())
            renderer->PaintSoon(t);
        _aheadTextures.pop_back();
    }
    return false;
}

LevelsControl::SceneType LevelsControl::SceneTypeAt(RoomType type, int roomProgress) {
    // Prepared while the type has a room for that progress. Asking for that one reads the types of
    // the rooms up to it, not of every room: the launch's first level reads one or a few.
    return PreparedRoomOf(type, roomProgress) ? SceneType::Regular : SceneType::Random;
}

const engine::TemplateRef* LevelsControl::PreparedRoomOf(RoomType type, int roomProgress) {
    const int progress = std::max(0, roomProgress);
    int index = 0;
    for (auto& room : roomsPrefabs) {
        if (TemplateRoomType(room) != type) continue;
        if (index++ == progress) return &room;
    }
    return nullptr;
}

std::vector<const engine::TemplateRef*> LevelsControl::CompositePiecesOf(RoomType type, int roomProgress,
                                                                         size_t* entryLength, bool* missing) {
    std::vector<const engine::TemplateRef*> ofType;
    for (auto& piece : _pieces.prefabs)
        if (TemplateRoomType(piece) == type) ofType.push_back(&piece);
    const int i = CompositeIndex(roomProgress, RandomLevelsCount());
    // Without a catalog the level is still playable: every piece of the type once, in turn.
    const CompositeLevel entry = i >= 0 ? randomLevels[static_cast<size_t>(i)]
                                        : FallbackComposite(roomProgress, static_cast<int>(ofType.size()));
    *entryLength = entry.levelsNums.size();
    *missing = false;
    std::vector<const engine::TemplateRef*> pieces;
    for (int32_t k : entry.levelsNums) {
        const int p =
            PieceIndex(k, static_cast<int>(ofType.size()), static_cast<int>(_pieces.prefabs.size()));
        if (p < 0) {
            *missing = true;
            break;
        }
        pieces.push_back(ofType[static_cast<size_t>(p)]);
    }
    return pieces;
}

void LevelsControl::RefreshAll() {
    const RoomType type = Data().LastRoomType();
    CurrentSceneType = SceneTypeAt(type, Data().GetRoomProgress(type));
    RefreshLevel();
}

void LevelsControl::RefreshLevel() {
    LevelRandom::BeginLevel(Data().ProgressLvl());
    if (CurrentSceneType == SceneType::Random)
        BuildComposite();
    else
        BuildPrepared();
}

void LevelsControl::ReviveLevelAt(float deathX) {
    RefreshLevel();
    for (auto it = Rooms.rbegin(); it != Rooms.rend(); ++it) {
        LevelDef* room = it->Get();
        if (!room || !room->canBeSpawnRoom || !room->spawnPoint) continue;
        if (!(room->SpawnPointPos().x < deathX)) continue;
        LastCheckpoint = room->SpawnPointPos();
        for (auto sp = room->savePoints.rbegin(); sp != room->savePoints.rend(); ++sp) {
            if (*sp && (*sp)->transform().Position().x < deathX) {
                LastCheckpoint = (*sp)->transform().Position();
                break;
            }
        }
        return;
    }
    // No room qualifies: the level's start, which the rebuild has just stored, stays.
}

void LevelsControl::BuildPrepared() {
    EraseLevels();
    CreatePoolessLevel(Spawn(emptyRoomPrefab), true);
    const RoomType type = Data().LastRoomType();
    const int progress = std::max(0, Data().GetRoomProgress(type));
    const engine::TemplateRef* chosen = PreparedRoomOf(type, progress);
    LevelDef* room = chosen ? Spawn(*chosen) : nullptr;
    if (!room) {
        // Why the room cannot be built has been logged. The entry room has no spawn point, so it
        // cannot stand in: the bottle would start on the floor and break before the first tap.
        engine::Log::Error(
            "LevelsControl: prepared room {} of level {} cannot be built; a composite level of "
            "its room type is played instead",
            progress, Data().ProgressLvl());
        BuildComposite();
        return;
    }
    CreatePoolessLevel(room, false);
    CreateEndLevelVariative(*room);
    FinishBuild();
}

void LevelsControl::BuildComposite() {
    EraseLevels();
    CreatePoolessLevel(Spawn(emptyRoomPrefab), false);
    const RoomType type = Data().LastRoomType();
    size_t entryLength = 0;
    bool missing = false;
    const std::vector<const engine::TemplateRef*> pieces =
        CompositePiecesOf(type, Data().GetRoomProgress(type), &entryLength, &missing);
    engine::Log::Info("<color=green>rooms.Lenght= {} </color>", entryLength);
    LevelDef* last = nullptr;
    for (const engine::TemplateRef* piece : pieces) {
        if (LevelDef* room = Spawn(*piece)) {
            CreatePoolessLevel(room, false);
            last = room;
        }
    }
    if (missing) engine::Log::Error("LevelsControl: no composite piece of the current room type");
    // Without a piece of the type that builds, any prepared room that builds keeps the level
    // playable: it has a spawn point, a way along it and its end, where the finish room goes.
    for (size_t r = 0; !last && r < roomsPrefabs.size(); ++r)
        if (LevelDef* room = Spawn(roomsPrefabs[r])) {
            engine::Log::Error(
                "LevelsControl: no composite piece of the room type can be built; the prepared "
                "room '{}' is played instead",
                roomsPrefabs[r].Path());
            CreatePoolessLevel(room, false);
            last = room;
        }
    if (!last) {
        engine::Log::Error("LevelsControl: no room can be built; the level is left empty");
        return;
    }
    CreateEndLevelVariative(*last);
    FinishBuild();
}

void LevelsControl::FinishBuild() {
    if (Rooms.size() < 2 || !Rooms[1]) return;
    LastCheckpoint = Rooms[1]->SpawnPointPos();
    AddName(LastCheckpoint);
    if (engine::GameObject* title = Title.Get())
        if (auto* posters = title->GetComponentInChildren<RoomTypeDesigns>(true))
            posters->Choose(Rooms[1]->roomType);
    if (WallTitle* title = WallTitle::Instance()) title->Show();
    CheckSimpsonsLevel();
}

LevelDef* LevelsControl::Spawn(const engine::TemplateRef& room) {
    // A room stays playable without a damaged piece of its furniture; only that piece is lost.
    const engine::Template* t =
        room.IsEmpty() ? nullptr : gameObject().world().Templates().LoadWithoutDamagedParts(room.Path());
    if (!t) {
        engine::Log::Error("LevelsControl: room template '{}' cannot be loaded", room.Path());
        return nullptr;
    }
    engine::GameObject* copy = gameObject().world().Instantiate(*t);
    if (!copy) return nullptr;
    auto* def = copy->GetComponent<LevelDef>();
    if (!def) {
        engine::Log::Error("LevelsControl: room template '{}' has no LevelDef at its root", room.Path());
        gameObject().world().Destroy(copy);
    }
    return def;
}

void LevelsControl::CreatePoolessLevel(LevelDef* room, bool hidden) {
    if (!room) return;
    room->ToPos(lastSpawnedPosition);
    lastSpawnedPosition = room->EndPointPos();
    if (Rooms.size() >= 2)
        room->CreatePointOn();
    else if (Rooms.size() == 1)
        room->CreatePointOff();
    Rooms.emplace_back(room);
    // The floor in front of the route is dressed for the room's type.
    if (engine::Transform* front = room->transform().Find("Foreground"))
        if (auto* designs = front->gameObject().GetComponent<RoomTypeDesigns>()) {
            engine::RandomStream stream = LevelRandom::DressingStream(int(Rooms.size()));
            designs->ChooseFrom(room->roomType, stream);
        }
    if (hidden) room->gameObject().SetActive(false);
}

const engine::Template* LevelsControl::FinishBoxFor(RoomType type) const {
    for (auto& pair : landPoints)
        if (pair.Key == type) {
            if (!pair.Value.IsEmpty())
                if (const engine::Template* t = pair.Value.Get()) return t;
            break;
        }
    for (auto& pair : landPoints)
        if (pair.Key == RoomType::Bethroom) return pair.Value.Get();
    return nullptr;
}

void LevelsControl::CreateEndLevelVariative(const LevelDef& previous) {
    LevelDef* finish = Spawn(_variativeFinishLevelPrefab);
    if (!finish) return;
    engine::World& world = gameObject().world();
    const engine::Template* box = FinishBoxFor(previous.roomType);
    if (!box) engine::Log::Error("LevelsControl: no finish box for the room type, and no Bethroom entry");
    const glm::vec3 start =
        finish->startPoint ? finish->startPoint->transform().Position() : finish->transform().Position();
    auto addBox = [&](float dx) {
        if (!box) return;
        if (engine::GameObject* b = world.Instantiate(*box, &finish->transform()))
            b->transform().SetPosition(start + glm::vec3(dx, 0.0f, 0.0f));
    };
    addBox(1.5f);
    addBox(3.0f);
    if (engine::GameObject* title = finishTittle.Get()) {
        title->SetActive(true);
        const glm::vec3 was = title->transform().Position();
        title->transform().SetParent(&finish->transform());
        title->transform().SetPosition({start.x + 3.0f, was.y, was.z});
    }
    addBox(4.5f);
    // The finish area is dressed for the room the bottle comes from.
    if (auto* dressing = finish->gameObject().GetComponentInChildren<RoomTypeDesigns>(true))
        dressing->Choose(previous.roomType);
    CreatePoolessLevel(finish, false);
}

void LevelsControl::AddName(const glm::vec3& p) {
    if (!Title) {
        const engine::Template* t = titlePrefab.Get();
        if (!t) return;
        Title = gameObject().world().Instantiate(*t, &transform());
    }
    if (engine::GameObject* title = Title.Get()) {
        const glm::vec3 was = title->transform().Position();
        title->transform().SetPosition({p.x + 1.0f, was.y, was.z});
    }
}

void LevelsControl::CheckSimpsonsLevel() {
    if (Rooms.size() < 2 || !Rooms[0] || !Rooms[1]) return;
    if (Rooms[1]->roomType == RoomType::Simpsons && Rooms[1]->simpsonsHasGreen)
        Rooms[0]->ActivateSimpsonsGreenFence();
}

void LevelsControl::EraseLevels() {
    lastSpawnedPosition = glm::vec3(0.0f);
    // The finish title outlives its room: it moves into the next finish room.
    if (engine::GameObject* title = finishTittle.Get())
        if (title->transform().Parent()) title->transform().SetParent(&transform());
    for (auto& room : Rooms)
        if (LevelDef* def = room.Get()) gameObject().world().Destroy(&def->gameObject());
    Rooms.clear();
}

}  // namespace game
