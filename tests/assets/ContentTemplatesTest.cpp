// The shipped templates: every one loads with the game's component table, and the playable rooms
// keep what makes them playable (markers in place, the bottle's standing points on real tops, a
// deadly floor under the whole room, the composite pieces of every room type, and each room's
// planned taps carrying the bottle through it in the real physics, and the clacking toy blocks
// loose and at rest where they were put).

#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenModule.h"
#include "game/GameSetup.h"
#include "game/GameTestSupport.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/PlayerBottleManager.h"
#include "game/data/GameData.h"
#include "game/data/RoomType.h"
#include "game/levels/LevelDef.h"
#include "game/levels/LevelRandom.h"
#include "game/props/sounds/CubesSound.h"
#include "game/props/sounds/Sounds.h"
#include "tools/levelcheck/LevelRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

using namespace engine;
using game::LevelDef;

namespace {

namespace fs = std::filesystem;
const std::string ASSETS = HF_SOURCE_ASSETS_DIR;

void RegisterEverything() {
    static const bool done = [] {
        game::RegisterGameComponents();
        return true;
    }();
    (void)done;
}

std::vector<std::string> TemplatesUnder(std::initializer_list<const char*> folders) {
    std::vector<std::string> files;
    for (const char* folder : folders)
        for (auto& entry : fs::recursive_directory_iterator(fs::path(ASSETS) / folder))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                files.push_back(fs::relative(entry.path(), ASSETS).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

nlohmann::json ReadJson(const std::string& relative) {
    return nlohmann::json::parse(game::test::ReadWholeFile(ASSETS + "/" + relative));
}

// ---- Every template loads ----

class EveryTemplate : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryTemplate, LoadsWithoutErrors) {
    RegisterEverything();
    TemplateLibrary library;
    TemplateLoadResult result = library.LoadFile(GetParam());
    std::string errors;
    for (const std::string& e : result.errors) errors += "\n  " + e;
    EXPECT_TRUE(result.Ok()) << GetParam() << errors;
}

INSTANTIATE_TEST_SUITE_P(Assets, EveryTemplate,
                         ::testing::ValuesIn(TemplatesUnder({"rooms", "props", "scenes"})), TestName);

// ---- Playable rooms ----

struct Box {
    glm::vec3 min, max;
};

// The world-space box of a box collider (its corners through the object's matrix).
Box WorldBox(const BoxCollider& c) {
    const glm::mat4& m = c.gameObject().transform().LocalToWorld();
    Box b{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner =
            c.center() + 0.5f * c.size() * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
    return b;
}

std::vector<std::string> PlayableRooms() {
    std::vector<std::string> rooms;
    for (const std::string& f : TemplatesUnder({"rooms"}))
        if (fs::path(f).filename().string().find('_') != std::string::npos &&
            f.find("finish/") == std::string::npos)
            rooms.push_back(f);
    return rooms;
}

class PlayableRoom : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        RegisterEverything();
        Layers::Reset();
        Log::SetConsoleOutput(false);
        prefs = Prefs::Open(dir.Path());
        Prefs::SetGlobal(prefs.get());
        game::NSGameData::GameData::ResetForTests();
        world = std::make_unique<World>(&library);
        physics = std::make_unique<PhysicsWorld>();
        world->AddModule(physics.get());
        // Moving props run on tweens.
        tweens = std::make_unique<engine::TweenModule>();
        world->AddModule(tweens.get());
    }
    void TearDown() override {
        world->RemoveModule(tweens.get());
        world->RemoveModule(physics.get());
        world.reset();
        physics.reset();
        game::NSGameData::GameData::ResetForTests();
        Prefs::SetGlobal(nullptr);
        Log::SetConsoleOutput(true);
    }

    // A solid top (not the floor, not a trigger) that a bottle standing at p rests on, with room
    // to spare along the row.
    bool StandsOnTop(GameObject& room, const glm::vec3& p) const {
        for (BoxCollider* c : room.GetComponentsInChildren<BoxCollider>()) {
            if (c->isTrigger() || c->gameObject().layer() == Layers::GROUND) continue;
            const Box b = WorldBox(*c);
            if (std::abs(b.max.y - p.y) < 0.03f && p.x > b.min.x + 0.1f && p.x < b.max.x - 0.1f &&
                b.min.z < 0 && b.max.z > 0)
                return true;
        }
        return false;
    }

    game::test::ScratchDir dir;
    std::unique_ptr<Prefs> prefs;
    TemplateLibrary library;
    std::unique_ptr<World> world;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<engine::TweenModule> tweens;
};

TEST_P(PlayableRoom, MarkersStandOnTopsOverADeadlyFloor) {
    GameObject* room = world->Instantiate(GetParam());
    ASSERT_NE(room, nullptr) << GetParam();
    LevelDef* def = room->GetComponent<LevelDef>();
    ASSERT_NE(def, nullptr);
    ASSERT_TRUE(def->startPoint && def->endPoint && def->spawnPoint) << "a room needs its three markers";
    EXPECT_TRUE(def->canBeSpawnRoom);

    const float start = def->startPoint->transform().Position().x;
    const float end = def->endPoint->transform().Position().x;
    EXPECT_GE(end - start, 8.0f);
    EXPECT_LE(end - start, 26.0f);

    const glm::vec3 spawn = def->SpawnPointPos();
    EXPECT_TRUE(StandsOnTop(*room, spawn)) << "spawn point at x " << spawn.x << ", y " << spawn.y;
    EXPECT_GT(spawn.y, 0.3f);
    float lastX = spawn.x;
    for (auto& save : def->savePoints) {
        ASSERT_TRUE(save);
        const glm::vec3 p = save->transform().Position();
        EXPECT_GT(p.x, lastX) << "save points run in increasing x";
        EXPECT_TRUE(StandsOnTop(*room, p)) << "save point at x " << p.x << ", y " << p.y;
        lastX = p.x;
    }

    // The floor under the path of flight is on the Ground layer from start to end, top at y = 0.
    std::vector<Box> floors;
    for (BoxCollider* c : room->GetComponentsInChildren<BoxCollider>())
        if (c->gameObject().layer() == Layers::GROUND) floors.push_back(WorldBox(*c));
    ASSERT_FALSE(floors.empty()) << "no collider on the Ground layer";
    for (float x = start + 0.01f; x <= end - 0.01f; x += 0.25f) {
        const bool covered = std::any_of(floors.begin(), floors.end(), [&](const Box& b) {
            return b.min.x <= x && b.max.x >= x && std::abs(b.max.y) < 0.01f && b.min.z < 0 && b.max.z > 0;
        });
        EXPECT_TRUE(covered) << "no floor at x " << x;
        if (!covered) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, PlayableRoom, ::testing::ValuesIn(PlayableRooms()), TestName);

// ---- Planned routes in the real physics ----

// Each playable room was laid out for a planned sequence of taps (tools/rooms/planned-routes.json: per
// kick, the delay of its second tap). Played in the real physics, every kick but the last lands
// on a top, and the last one carries the bottle out of the room: into the first finish box after
// a prepared room, onto the next piece after a composite one.
std::vector<std::string> PlannedRooms() {
    std::vector<std::string> rooms;
    const nlohmann::json routes = nlohmann::json::parse(game::test::ReadWholeFile(HF_ROOM_ROUTES));
    // Routes of whole catalog levels ("catalog:N:Type") are proven by the level checker.
    for (auto it = routes.begin(); it != routes.end(); ++it)
        if (it.key().rfind("catalog:", 0) != 0) rooms.push_back(it.key());
    return rooms;
}

class PlannedRoute : public PlayableRoom {};

// Plays the taps from the bottle's place; returns "" when every kick but the last lands on a top
// and the last carries the bottle's front past exitX, or what went wrong.
std::string PlayTaps(World& world, game::PlayerBottleManager& bottle, const std::vector<float>& taps,
                     float exitX) {
    auto front = [&] { return bottle.transform().Position().x + 0.175f; };
    for (size_t k = 0; k < taps.size(); ++k) {
        // A prop that carries the bottle (a ride, a table that drops) first brings it to rest, and
        // a route may wait longer there, as the bot does.
        // The bot kicks once the bottle has rested for a moment; a prop that throws the bottle (the
        // toaster) starts the flight of this tap itself before that.
        glm::vec3 last = bottle.transform().Position();
        bool thrown = false;
        float rested = 0.0f;
        for (int i = 0; i < 400 && k > 0; ++i) {
            thrown = bottle.StillPlaying();
            const glm::vec3 v = bottle.body ? bottle.body->velocity() : glm::vec3(0.0f);
            const glm::vec3 at = bottle.transform().Position();
            const bool carried = bottle.transform().Parent() && glm::distance(at, last) > 1e-4f;
            last = at;
            rested = !carried && glm::dot(v, v) < 1.0f ? rested + Time::VIRTUAL_FRAME_SECONDS : 0.0f;
            if (thrown || rested >= game::AutoPlayer::REST_BEFORE_KICK_SECONDS) break;
            world.Frame(Time::VIRTUAL_FRAME_SECONDS);
        }
        const int waitFrames = thrown ? 0 : int(std::lround(game::AutoPlayer::WaitOf(taps[k]) * 60));
        for (int i = 0; i < waitFrames; ++i) world.Frame(Time::VIRTUAL_FRAME_SECONDS);
        const float second = game::AutoPlayer::SecondTapOf(taps[k]);
        const int secondTap = second > 0 ? int(std::lround(second * 60)) : -1;
        const int landedBefore = bottle.TotalLanded();
        if (!thrown) bottle.Punch();
        for (int i = 0; i < 300 && front() < exitX; ++i) {
            if (i == secondTap) bottle.Punch();
            world.Frame(Time::VIRTUAL_FRAME_SECONDS);
            if (i > std::max(5, secondTap + 5) && !bottle.StillPlaying()) break;
        }
        const std::string at =
            " (kick " + std::to_string(k + 1) + ", x " + std::to_string(front() - 0.175f) + ")";
        if (front() >= exitX) return k + 1 == taps.size() ? "" : "left before the last tap" + at;
        if (bottle.CurrentState() == game::PlayerBottleManager::State::Died) return "fell to the floor" + at;
        if (bottle.TotalLanded() != landedBefore + 1) return "did not land once" + at;
    }
    return "the last kick stays short of x " + std::to_string(exitX);
}

// The taps the bot plays in a room: the level checker's proven route when it stored one (it wins
// over the planned one in the game too), else the room's planned route.
std::vector<float> TapsOf(const std::string& room) {
    const nlohmann::json proven = nlohmann::json::parse(game::test::ReadWholeFile(HF_PROVEN_ROUTES));
    if (proven.contains(room)) return proven[room].get<std::vector<float>>();
    return nlohmann::json::parse(game::test::ReadWholeFile(HF_ROOM_ROUTES))[room].get<std::vector<float>>();
}

game::PlayerBottleManager* BottleAt(World& world, const glm::vec3& base) {
    GameObject* o = world.Instantiate("bottles/PlayerBottle.json");
    auto* bottle = o ? o->GetComponent<game::PlayerBottleManager>() : nullptr;
    if (!bottle) return nullptr;
    bottle->RespawnAtPos(base);
    for (int i = 0; i < 10; ++i) world.Frame(Time::VIRTUAL_FRAME_SECONDS);
    return bottle;
}

// The progress level whose level plays a prepared room ("rooms/KidsRoom_4.json": the fourth of
// its type); -1 for a composite piece, which many levels play.
int ProgressLevelOfRoom(const std::string& room) {
    if (room.find("composite/") != std::string::npos) return -1;
    const std::string name = fs::path(room).stem().string();
    const auto type = game::ROOM_TYPES.Parse(name.substr(0, name.rfind('_')));
    if (!type) return -1;
    return levelcheck::LevelRunner::ProgressLevelOf(std::stoi(name.substr(name.rfind('_') + 1)) - 1, *type);
}

TEST_P(PlannedRoute, EveryKickLandsOnATopAndTheLastLeavesTheRoom) {
    // What moves draws from the level's stream (which mover a shelf starts, a slider's pace): begun
    // as the game begins it for the level of a prepared room, the room moves as it does in play.
    if (const int level = ProgressLevelOfRoom(GetParam()); level >= 0) game::LevelRandom::BeginLevel(level);
    GameObject* room = world->Instantiate(GetParam());
    ASSERT_NE(room, nullptr);
    LevelDef* def = room->GetComponent<LevelDef>();
    game::PlayerBottleManager* bottle = BottleAt(*world, def->SpawnPointPos());
    ASSERT_NE(bottle, nullptr);
    // The first finish box's trigger begins 0.75 past a prepared room's end; a piece hands over
    // once the bottle is past its end.
    const bool prepared = GetParam().find("composite/") == std::string::npos;
    EXPECT_EQ(PlayTaps(*world, *bottle, TapsOf(GetParam()), def->EndPointPos().x + (prepared ? 0.75f : 0.4f)),
              "");
}

// Composite levels lay the pieces of one room type end to end in any order: each piece hands the
// bottle over where the next one's planned route begins, so every ordered pair plays through on
// the two pieces' taps.
class PiecePairs : public PlayableRoom {};

TEST_P(PiecePairs, EveryOrderedPairOfPiecesPlaysThroughOnThePlannedTaps) {
    std::vector<std::string> pieces;
    const nlohmann::json catalog = ReadJson("data/CompositeLevels.json");
    for (const auto& piece : catalog["prefabs"])
        if (fs::path(piece.get<std::string>()).stem().string().rfind(GetParam() + "_", 0) == 0)
            pieces.push_back(piece.get<std::string>());
    ASSERT_GE(pieces.size(), 2u);
    for (const std::string& a : pieces)
        for (const std::string& b : pieces) {
            if (a == b) continue;
            // A fresh world per pair.
            world->RemoveModule(tweens.get());
            world->RemoveModule(physics.get());
            world = std::make_unique<World>(&library);
            world->AddModule(physics.get());
            world->AddModule(tweens.get());
            GameObject* first = world->Instantiate(a);
            GameObject* second = world->Instantiate(b);
            ASSERT_TRUE(first && second);
            LevelDef* defA = first->GetComponent<LevelDef>();
            LevelDef* defB = second->GetComponent<LevelDef>();
            defB->ToPos(defA->EndPointPos());
            std::vector<float> taps = TapsOf(a);
            for (float t : TapsOf(b)) taps.push_back(t);
            game::PlayerBottleManager* bottle = BottleAt(*world, defA->SpawnPointPos());
            ASSERT_NE(bottle, nullptr);
            EXPECT_EQ(PlayTaps(*world, *bottle, taps, defB->EndPointPos().x + 0.4f), "")
                << a << " then " << b;
        }
}

INSTANTIATE_TEST_SUITE_P(RoomTypes, PiecePairs,
                         ::testing::Values("Bethroom", "KidsRoom", "Simpsons", "Garage", "Gym", "Kitchen",
                                           "LivingRoom"));

INSTANTIATE_TEST_SUITE_P(Rooms, PlannedRoute, ::testing::ValuesIn(PlannedRooms()), TestName);

// ---- Loose toy blocks that clack ----

// The rooms that place a prop holding a clacking block (CubesSound).
std::vector<std::string> RoomsWithClackingBlocks() {
    std::vector<std::string> props, rooms;
    for (const std::string& f : TemplatesUnder({"props"}))
        if (game::test::ReadWholeFile(ASSETS + "/" + f).find("\"CubesSound\"") != std::string::npos)
            props.push_back(f);
    for (const std::string& room : PlayableRooms()) {
        const std::string text = game::test::ReadWholeFile(ASSETS + "/" + room);
        if (std::any_of(props.begin(), props.end(), [&](const std::string& p) {
                return text.find("\"" + p + "\"") != std::string::npos;
            }))
            rooms.push_back(room);
    }
    return rooms;
}

class ClackingBlocks : public PlayableRoom {};

// A block is armed only when its body is loose on its first frame (frozen then, it never sounds);
// and one that slides or falls by itself has spent its floor clack before the bottle comes, and
// no longer stands where the route was planned past it.
TEST_P(ClackingBlocks, AreLooseFromTheirFirstFrameAndStayPutUntilKnocked) {
    GameObject* room = world->Instantiate(GetParam());
    ASSERT_NE(room, nullptr);
    world->Frame(Time::VIRTUAL_FRAME_SECONDS);
    std::vector<std::pair<game::CubesSound*, glm::vec3>> blocks;
    for (game::CubesSound* block : room->GetComponentsInChildren<game::CubesSound>()) {
        auto* body = block->gameObject().GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr) << block->gameObject().name;
        EXPECT_FALSE(body->isKinematic()) << block->gameObject().name << " is frozen on its first frame";
        // The floor and the bottle voice what hits them by its Sounds tag: a block voices itself.
        EXPECT_EQ(block->gameObject().GetComponent<game::Sounds>(), nullptr)
            << block->gameObject().name << " would sound twice at each hit";
        blocks.emplace_back(block, block->transform().Position());
    }
    ASSERT_FALSE(blocks.empty());
    for (int i = 0; i < 240; ++i) world->Frame(Time::VIRTUAL_FRAME_SECONDS);
    for (const auto& [block, start] : blocks) {
        EXPECT_LT(glm::distance(block->transform().Position(), start), 0.03f) << block->gameObject().name;
        EXPECT_FALSE(block->collided) << block->gameObject().name << " reached the floor by itself";
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, ClackingBlocks, ::testing::ValuesIn(RoomsWithClackingBlocks()), TestName);

// A shelf with several movers moves by the one its level draws, from the player's first kick: its
// board slides along x or rises and falls, never both, and some levels draw each.
class ShelfWithMovers : public PlayableRoom {};

TEST_P(ShelfWithMovers, MovesOneWayDrawnPerLevelFromTheFirstKick) {
    std::set<std::string> ways;
    for (int level = 0; level < 8; ++level) {
        game::LevelRandom::BeginLevel(level);
        game::PlayerBottleManager::jumped = true;  // placed: the bottle hops by itself
        GameObject* shelf = world->Instantiate(GetParam());
        ASSERT_NE(shelf, nullptr);
        const Transform* board = shelf->transform().Find("Lift/Board");
        ASSERT_NE(board, nullptr);
        const glm::vec3 rest = board->Position();
        for (int i = 0; i < 30; ++i) world->Frame(Time::VIRTUAL_FRAME_SECONDS);
        EXPECT_EQ(board->Position(), rest) << "level " << level << ": moved before the first kick";
        game::PlayerBottleManager::jumped = false;
        glm::vec3 most(0.0f);
        for (int i = 0; i < 90; ++i) {
            world->Frame(Time::VIRTUAL_FRAME_SECONDS);
            most = glm::max(most, glm::abs(board->Position() - rest));
        }
        const bool slid = most.x > 0.3f, rose = most.y > 0.3f;
        EXPECT_NE(slid, rose) << "level " << level << ": moved by " << most.x << ", " << most.y;
        ways.insert(slid ? "slide" : "rise");
        world->Destroy(shelf);
        world->Frame(Time::VIRTUAL_FRAME_SECONDS);
    }
    EXPECT_EQ(ways.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Props, ShelfWithMovers, ::testing::Values("props/common/MovingBookShelf.json"),
                         TestName);

// ---- The level builder's content ----

TEST(CompositePieces, EveryRoomTypeHasThreePiecesOfItsOwnType) {
    std::map<std::string, int> perType;
    const nlohmann::json catalog = ReadJson("data/CompositeLevels.json");
    for (const auto& piece : catalog["prefabs"]) {
        const std::string path = piece.get<std::string>();
        ASSERT_TRUE(fs::exists(ASSETS + "/" + path)) << path;
        std::string declared;
        for (const auto& c : ReadJson(path).value("components", nlohmann::json::array()))
            if (c["type"] == "LevelDef") declared = c.value("roomType", "");
        // The type named in the file name is the type the piece declares.
        const std::string stem = fs::path(path).stem().string();
        EXPECT_EQ(stem.substr(0, stem.find('_')), declared) << path;
        ++perType[declared];
    }
    for (const char* type : {"Bethroom", "KidsRoom", "Simpsons", "Garage", "Gym", "Kitchen", "LivingRoom"})
        EXPECT_GE(perType[type], 3) << type;
}

TEST(MainScene, TheInRoomControllerComesBeforeItsListenersAndEveryRoomTypeHasAFinishBox) {
    const nlohmann::json scene = ReadJson("scenes/MainScene.json");
    std::vector<std::string> order;
    const nlohmann::json* builder = nullptr;
    for (const auto& o : scene["objects"]) {
        if (!o.contains("components")) continue;
        for (const auto& c : o["components"]) {
            order.push_back(c["type"].get<std::string>());
            if (c["type"] == "LevelsControl") builder = &c;
        }
    }
    auto at = [&](const char* type) { return std::find(order.begin(), order.end(), type) - order.begin(); };
    ASSERT_LT(at("GameController"), long(order.size()));
    EXPECT_LT(at("GameController"), at("StateGameManager"));
    if (at("UIController") < long(order.size())) {
        EXPECT_LT(at("GameController"), at("UIController"));
    }

    ASSERT_NE(builder, nullptr);
    std::vector<std::string> keys;
    for (const auto& pair : (*builder)["landPoints"]) {
        keys.push_back(pair["Key"].get<std::string>());
        EXPECT_TRUE(fs::exists(ASSETS + "/" + pair["Value"].get<std::string>())) << pair["Value"];
    }
    for (const char* type : {"Bethroom", "KidsRoom", "Simpsons", "Garage", "Gym", "Kitchen", "LivingRoom"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), type), keys.end()) << type;
}

}  // namespace
