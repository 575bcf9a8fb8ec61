/*
 * Builds a playable scene out of JSON text made in the test and gives the test pointers into it.
 * SetUp resets the process-wide state (layers, log, prefs, game data, bonus flags); Build turns
 * the room shapes and the catalog into files and templates, creates the world with its physics and
 * tween modules, and instantiates the scene; TearDown releases it all in dependency order. A test
 * may change the shapes before Build, and uses levels and bottle only after it. Time passes only
 * when Frames is called.
 */
#pragma once
// A small game scene built from templates made in the test: a bottle, the in-room and session
// controllers, the level builder with a few short rooms, a finish room with its boxes, the camera
// rig. Rooms are laid out from x = 0; each room is a row of markers without furniture.

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderComponents.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/UiModule.h"
#include "game/GameTestSupport.h"
#include "game/core/Finisher.h"
#include "game/core/PlayerBottleManager.h"
#include "game/data/DataComponents.h"
#include "game/data/GameData.h"
#include "game/levels/BonusLevels.h"
#include "game/levels/LevelComponents.h"
#include "game/levels/LevelDef.h"
#include "game/levels/LevelsControl.h"
#include "game/ui/ScreenRegistry.h"
#include "game/ui/consent/ConsentComponents.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::test {

// Describes one room in its own coordinates: length, spawnX and savePointsX are measured from the
// room's start. With the room placed at x = 2, a save point at 8 ends up at 10. The type is
// written into the LevelDef as it stands.
struct RoomShape {
    std::string path;
    std::string type = "Bethroom";
    float length = 10.0f;
    float spawnX = 1.0f;
    std::vector<float> savePointsX;
    bool canBeSpawnRoom = true;
};

/// A room template: Start at 0, End at length, Spawn (1 above the floor) and save points, and any
/// further children (JSON objects, each starting with a comma).
inline std::string RoomJson(const RoomShape& r, const std::string& extraChildren = "") {
    // Each save point is written twice under the same name, once in the LevelDef's list and once
    // as a child object: {8, 18} gives S0 and S1 in both. The list needs commas only between
    // names, while each object starts with one because other children stand before it.
    std::string saves, saveObjects;
    for (size_t i = 0; i < r.savePointsX.size(); ++i) {
        saves += fmt::format("{}\"S{}\"", i ? "," : "", i);
        saveObjects += fmt::format(",{{\"name\":\"S{}\",\"position\":[{},1,0]}}", i, r.savePointsX[i]);
    }
    // The object's name is the file name without folder and extension, so rooms/Bath0.json becomes
    // Bath0. RoomNames and the expected lists in the tests depend on that.
    return fmt::format(
        R"({{"name":"{}","components":[{{"type":"LevelDef","startPoint":"Start","endPoint":"End","spawnPoint":"Spawn",
        "savePoints":[{}],"canBeSpawnRoom":{},"roomType":"{}"}}],
        "children":[{{"name":"Start"}},{{"name":"End","position":[{},0,0]}},{{"name":"Spawn","position":[{},1,0]}}{}{}]}})",
        std::filesystem::path(r.path).stem().string(), saves, r.canBeSpawnRoom ? "true" : "false", r.type,
        r.length, r.spawnX, saveObjects, extraChildren);
}

// Owns everything a built scene needs. The shapes and the catalog are plain members with defaults,
// so a test replaces them before calling Build; later changes have no effect on the scene already
// built.
class LevelFixture : public ::testing::Test {
protected:
    static constexpr double DT = engine::Time::VIRTUAL_FRAME_SECONDS;

    /// Prepared rooms (in roomsPrefabs order) and composite pieces (in the piece list's order).
    std::vector<RoomShape> prepared = {
        {"rooms/Bath0.json", "Bethroom", 10, 1, {}},
        {"rooms/Bath1.json", "Bethroom", 12, 2, {6}},
        {"rooms/Kids0.json", "KidsRoom", 10, 1, {}},
    };
    // The Kitchen piece stands between the two Bethroom ones on purpose of the numbering: among 3
    // pieces Bath_B is number 2, but among the Bethroom pieces it is number 1.
    std::vector<RoomShape> pieces = {
        {"pieces/Bath_A.json", "Bethroom", 6, 1, {}},
        {"pieces/Kitchen_A.json", "Kitchen", 7, 1, {}},
        {"pieces/Bath_B.json", "Bethroom", 8, 1, {}},
    };
    /// The composite catalog, one entry per line.
    /// Further children of every room, entry and finish rooms included (",{...},{...}").
    std::string roomChildren;
    // The room progress picks the line, counted from 0: progress 2 takes 0, 2 and progress 5 takes
    // 2, 0, 1.
    std::string catalog =
        "{\"levelsNums\":[0]}\n{\"levelsNums\":[1]}\n{\"levelsNums\":[0,2]}\n"
        "{\"levelsNums\":[2]}\n{\"levelsNums\":[0]}\n{\"levelsNums\":[2,0,1]}\n";

    void SetUp() override {
        // The component registry is shared by the whole process while SetUp runs for every test,
        // so the types are registered the first time only.
        static bool registered = false;
        if (!registered) {
            engine::RegisterPhysicsComponents(engine::ComponentRegistry::Get());
            engine::RegisterRenderComponents(engine::ComponentRegistry::Get());
            engine::RegisterTweenComponents();
            engine::ui::RegisterUiComponents();
            RegisterDataComponents();
            RegisterCoreComponents();
            RegisterLevelComponents();
            RegisterScreenManagerComponents();  // the tutorial overlay
            RegisterConsentComponents();        // the result screens' font fixes
            registered = true;
        }
        engine::Layers::Reset();
        engine::Log::SetConsoleOutput(false);
        prefs = engine::Prefs::Open(dir / "prefs");
        // Set before the game data is reset, so the data works with this test's own prefs and not
        // with those of an earlier test.
        engine::Prefs::SetGlobal(prefs.get());
        NSGameData::GameData::ResetForTests();
        BonusLevels::overrideLava = false;
        BonusLevels::LavaPlaced = false;
        // A fixed roll makes chance-based bonuses repeatable; a test that needs another outcome
        // sets its own value.
        BonusLevels::roll = 0.0f;
    }
    void TearDown() override {
        // Modules are taken out while both they and the world are alive. The null checks cover
        // tests that never called Build.
        if (world && physics) world->RemoveModule(physics.get());
        if (world && tweens) world->RemoveModule(tweens.get());
        // The world goes before the modules and the library, because it was given plain pointers
        // to them and does not own them.
        world.reset();
        physics.reset();
        tweens.reset();
        library.reset();
        NSGameData::GameData::ResetForTests();
        engine::Prefs::SetGlobal(nullptr);
        engine::Log::SetEnabled(true);
        engine::Log::SetConsoleOutput(true);
        // The time scale is global, so a value left by game code in one test would change the
        // speed of the next.
        engine::Time::SetTimeScale(1.0f);
    }

    void WriteFile(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(dir / relative).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(dir / relative) << text;
    }

    /// The world, its templates, and the scene (not yet through its first frame).
    /// addTemplates runs just before the scene is read (templates the extra objects need).
    void Build(const std::string& extraScene = "", const std::function<void()>& addTemplates = {}) {
        std::string pieceList;
        for (size_t i = 0; i < pieces.size(); ++i)
            pieceList += fmt::format("{}\"{}\"", i ? "," : "", pieces[i].path);
        // Both catalog files have to exist before the scene is instantiated: tests read the
        // catalog's problems right after Build, without running a frame.
        WriteFile("data/CompositeLevels.json", "{\"prefabs\":[" + pieceList + "]}");
        WriteFile("text/CompositeLevels.txt", catalog);
        library = std::make_unique<engine::TemplateLibrary>(std::vector<std::string>{dir.Path()});
        world = std::make_unique<engine::World>(library.get());
        physics = std::make_unique<engine::PhysicsWorld>();
        world->AddModule(physics.get());
        tweens = std::make_unique<engine::TweenModule>();
        world->AddModule(tweens.get());
        std::string roomList;
        for (size_t i = 0; i < prepared.size(); ++i)
            roomList += fmt::format("{}\"{}\"", i ? "," : "", prepared[i].path);
        // Rooms and pieces are added before the scene, whose LevelsControl refers to them by path.
        for (auto& r : prepared) Add(r.path, RoomJson(r, roomChildren));
        for (auto& r : pieces) Add(r.path, RoomJson(r, roomChildren));
        // The entry is 2 units long, which is why the first room to play starts at x = 2. Neither
        // it nor the finish room may serve as a spawn room.
        Add("rooms/Entry.json", RoomJson({"Entry", "Bethroom", 2, 0, {}, false}, roomChildren));
        Add("rooms/Finish.json", RoomJson({"Finish", "Bethroom", 8, 0, {}, false}, roomChildren));
        Add("props/Box.json", R"({"name":"Box","components":[{"type":"Finisher"},
            {"type":"BoxCollider","isTrigger":true,"size":[1,1,1]}]})");
        Add("props/KitchenBox.json", R"({"name":"KitchenBox","components":[{"type":"Finisher"}]})");
        Add("props/Dot.json", R"({"name":"Dot","components":[{"type":"SaveDot"}]})");
        Add("props/Title.json", R"({"name":"Title","position":[0,2,1]})");
        if (addTemplates) addTemplates();
        // Doubled braces are literal ones for fmt; the two single pairs take the room list and the
        // extra objects. The extra text follows the last object directly, so it must start with a
        // comma.
        Add("scenes/Test.json", fmt::format(R"({{"objects":[
          {{"name":"Bottle","tag":"Player","components":[{{"type":"Rigidbody","useGravity":false}},
            {{"type":"BoxCollider","size":[0.35,1,0.35]}},
            {{"type":"PlayerBottleManager","body":"Bottle","box":"Bottle","collider":"Bottle"}}]}},
          {{"name":"GameController","components":[{{"type":"GameController","_playerBottle":"Bottle","_levels":"Levels"}}]}},
          {{"name":"Levels","components":[{{"type":"LevelsControl","roomsPrefabs":[{}],
            "emptyRoomPrefab":"rooms/Entry.json","_variativeFinishLevelPrefab":"rooms/Finish.json",
            "titlePrefab":"props/Title.json","CheckpointPrefab":"props/Dot.json",
            "landPoints":[{{"Key":"Kitchen","Value":"props/KitchenBox.json"}},{{"Key":"Bethroom","Value":"props/Box.json"}}],
            "finishTittle":"FinishTitle"}}]}},
          {{"name":"FinishTitle","active":false,"position":[0,4,2]}},
          {{"name":"Session","components":[{{"type":"StateGameManager","gamePlay":"GameController",
            "_playerBottle":"Bottle","_levels":"Levels"}}]}},
          {{"name":"Rig","position":[0,3,-8],"components":[{{"type":"CamTrack","trackingObject":"Bottle","offset":[3,0,0]}}]}}
          {}]}})",
                                            roomList, extraScene));
        world->Instantiate("scenes/Test.json");
        levels = LevelsControl::Instance();
        bottle = PlayerBottleManager::Instance();
        // A failed ASSERT leaves only this function; the calling test goes on with its next line.
        ASSERT_NE(levels, nullptr);
        ASSERT_NE(bottle, nullptr);
    }

    void Add(const std::string& path, const std::string& json) {
        // ASSERT needs a function that returns nothing, so a bad template is reported with its
        // path and not through a return value.
        ASSERT_TRUE(library->AddFromJson(path, json)) << path;
    }
    void Frames(int n) {
        // Each step has the same fixed length, so a count of frames always means the same game
        // time, however fast the machine is.
        for (int i = 0; i < n; ++i) world->Frame(DT);
    }
    NSGameData::GameData& Data() { return NSGameData::GameData::Instance(); }

    /// The bottle's finish trigger entering every finish box of the level, in order.
    void ReachAllFinishBoxes() {
        // The boxes are entered by calling their handlers directly, so the trigger's position does
        // not matter and no frame passes between the boxes. The PlayerFinish tag marks it as the
        // bottle's finish part.
        engine::GameObject* o = world->CreateObject("BottleFinish");
        o->tag = "PlayerFinish";
        auto* trigger = o->AddComponent<engine::BoxCollider>();
        trigger->SetTrigger(true);
        for (auto* box : levels->Rooms.back()->gameObject().GetComponentsInChildren<Finisher>())
            box->OnTriggerEnter(*trigger);
    }
    /// A kick, then a landing on an upward contact a few frames later (counted after the first tap).
    void KickAndLand() {
        bottle->Punch();
        Frames(4);
        engine::Collision c;
        c.gameObject = world->CreateObject("Top");
        engine::ContactPoint p;
        // The normal points straight up, as for a bottle that comes down on top of something.
        p.normal = {0, 1, 0};
        c.contacts.push_back(p);
        bottle->OnCollisionEnter(c);
    }

    /// The rooms of the built level by their object names.
    std::vector<std::string> RoomNames() const {
        std::vector<std::string> names;
        // A room that has been destroyed is listed as <gone> and not skipped, so a comparison
        // fails with its place visible.
        for (auto& r : levels->Rooms) names.push_back(r ? r->gameObject().name : "<gone>");
        return names;
    }

    // Members are destroyed in reverse order, so the directory, declared first, outlives the prefs
    // and the library that use it.
    ScratchDir dir;
    std::unique_ptr<engine::Prefs> prefs;
    std::unique_ptr<engine::TemplateLibrary> library;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::TweenModule> tweens;
    std::unique_ptr<engine::World> world;
    // Plain pointers into the world, set by Build; they must not be used after TearDown.
    LevelsControl* levels = nullptr;
    PlayerBottleManager* bottle = nullptr;
};

}  // namespace game::test
