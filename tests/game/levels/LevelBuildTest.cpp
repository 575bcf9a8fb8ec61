// Building levels from room templates: the kind of level by the progress level, the layout end
// to end, the finish boxes, the catalog and piece arithmetic, revive points, coins and bonuses.

#include "game/levels/LevelFixture.h"

#include "engine/physics/BoxCollider.h"
#include "game/core/Finisher.h"
#include "game/levels/CollectibleCoin.h"
#include "game/levels/CollectibleEnabler.h"
#include "game/levels/WallTitle.h"

using game::BonusLevels;
using game::LevelDef;
using game::LevelsControl;
using game::test::LevelFixture;

namespace {

// Sets up a small scene through the inherited fixture, asks LevelsControl to build a level for a
// given progress number, and compares the rooms, their positions and their active flags with
// values worked out from the room shapes. Data flows one way: a test changes the fixture's shapes
// or catalog, calls Build, sets the progress in the shared game data, calls RefreshAll and reads
// levels->Rooms. Changes to the shapes or the catalog must come before Build, which writes them to
// files and templates. The pure index arithmetic and the bonus periods are tested without a scene.
class LevelBuildTest : public LevelFixture {};

// The pairs for 100 and 140 show that the reduction is not a plain remainder: 100 % 20 and 140 %
// 20 are both 0, yet entries 10 and 15 are expected.
TEST(LevelArithmetic, CompositeIndexReducesTheRoomProgressIntoTheCatalog) {
    const std::pair<int, int> cases[] = {{0, 0}, {19, 19}, {20, 0}, {40, 0}, {70, 10}, {100, 10}, {140, 15}};
    for (auto [progress, entry] : cases)
        EXPECT_EQ(LevelsControl::CompositeIndex(progress, 20), entry) << progress;
    // An empty catalog has no entry to point at, so the result is -1 and a caller has to check for
    // it before indexing.
    EXPECT_EQ(LevelsControl::CompositeIndex(3, 0), -1);
}

TEST(LevelArithmetic, PieceIndexScalesNumbersBeyondTheTypesOwnPieces) {
    // 10 pieces of the room type among 60: 3 stays, 25 and 47 are scaled by 1/6.
    const std::pair<int, int> cases[] = {{3, 3}, {9, 9}, {25, 4}, {47, 7}, {59, 9}};
    // A number below the type's own count of 10 is used as it is. Others become k * 10 / 60
    // rounded down: 25 gives 4.17, so 4, and 59 gives 9.83, so 9, which keeps the largest number
    // inside the 10 pieces.
    for (auto [k, piece] : cases) EXPECT_EQ(LevelsControl::PieceIndex(k, 10, 60), piece) << k;
    // With no pieces of the type there is nothing to scale to, and -1 says so.
    EXPECT_EQ(LevelsControl::PieceIndex(2, 0, 60), -1);
}

TEST_F(LevelBuildTest, ProgressZeroBuildsTheFirstPreparedRoomBehindAHiddenEntry) {
    Build();
    levels->RefreshAll();
    EXPECT_EQ(levels->CurrentSceneType, LevelsControl::SceneType::Regular);
    // An ASSERT rather than an EXPECT, because the lines below index rooms 1 and 2 and would read
    // past the end of a shorter list.
    ASSERT_EQ(RoomNames(), (std::vector<std::string>{"Entry", "Bath0", "Finish"}));
    const auto& rooms = levels->Rooms;
    EXPECT_FALSE(rooms[0]->gameObject().activeSelf());
    // End to end from the origin: entry 0..2, room 2..12, finish from 12.
    EXPECT_FLOAT_EQ(rooms[1]->transform().Position().x, 2.0f);
    // The entry is inactive here but still takes its 2 units of the row: 2 + 10 = 12.
    EXPECT_FLOAT_EQ(rooms[2]->transform().Position().x, 12.0f);
    // The first room's spawn point is hidden; it is where the bottle goes and the title stands.
    EXPECT_FALSE(rooms[1]->spawnPoint->activeSelf());
    // The room starts at x = 2 and its spawn point is at local (1, 1, 0), which gives (3, 1, 0).
    EXPECT_EQ(levels->LastCheckpoint, glm::vec3(3, 1, 0));
    ASSERT_TRUE(levels->Title);
    // Height 2 and depth 1 are those of the title template; x is 4, one unit past the spawn point
    // at 3.
    EXPECT_EQ(levels->Title->transform().Position(), glm::vec3(4, 2, 1));
    // Three boxes at +1.5, +3 and +4.5 from the finish room's start, and the finish title at +3.
    std::vector<float> boxes;
    for (auto* f : rooms[2]->gameObject().GetComponentsInChildren<game::Finisher>())
        boxes.push_back(f->transform().Position().x);
    // The finish room starts at 12, so the offsets give 13.5, 15 and 16.5. Comparing whole vectors
    // checks the count and the order of the boxes too.
    EXPECT_EQ(boxes, (std::vector<float>{13.5f, 15.0f, 16.5f}));
    engine::GameObject* title = world->Find("FinishTitle");
    EXPECT_TRUE(title->activeSelf());
    EXPECT_EQ(title->transform().Parent(), &rooms[2]->transform());
    // Only x follows the finish room, 12 + 3 = 15. Height 4 and depth 2 are what the scene gave
    // the title object.
    EXPECT_EQ(title->transform().Position(), glm::vec3(15, 4, 2));
}

TEST_F(LevelBuildTest, ARebuildErasesAtTheEndOfTheFrameAndKeepsTheFinishTitle) {
    Build();
    levels->RefreshAll();
    Frames(1);
    // The Ref is taken before the rebuild because Rooms is refilled by it. It turns false once the
    // object is really gone, which a raw pointer could not show.
    const engine::Ref<LevelDef> oldRoom = levels->Rooms[1];
    levels->RefreshLevel();
    EXPECT_TRUE(oldRoom) << "destroyed only at the end of the frame";
    // Until the frame ends the old room still exists beside the new one, so code running in that
    // frame can meet both and has to look at this flag.
    EXPECT_TRUE(oldRoom->IsBeingDestroyed());
    Frames(1);
    EXPECT_FALSE(oldRoom);
    engine::GameObject* title = world->Find("FinishTitle");
    ASSERT_NE(title, nullptr);
    // The title is a single scene object that hangs under the finish room. It has to leave the old
    // finish room before that room is erased, or it would be destroyed along with its parent.
    EXPECT_EQ(title->transform().Parent(), &levels->Rooms.back()->transform());
    // The first layout ended at 2 + 10 + 8 = 20; a rebuild that continued from there would not put
    // the room at 2 again.
    EXPECT_EQ(levels->Rooms[1]->transform().Position().x, 2.0f) << "each build starts at the origin";
}

TEST_F(LevelBuildTest, LevelKindFollowsTheRoomProgress) {
    struct Case {
        int progress;
        LevelsControl::SceneType kind;
        std::vector<std::string> rooms;
    };
    // Two Bethroom rooms are prepared, so P = 2 is composite (entry 2: pieces 0 and 2, the second
    // scaled to the Bethroom pieces). P = 35 is Bethroom again at room progress 5: entry 5, numbers
    // 2, 0, 1 of the two Bethroom pieces (Bath_A, Bath_B). KidsRoom (P = 5) has one prepared room.
    const Case cases[] = {
        {0, LevelsControl::SceneType::Regular, {"Entry", "Bath0", "Finish"}},
        {1, LevelsControl::SceneType::Regular, {"Entry", "Bath1", "Finish"}},
        {2, LevelsControl::SceneType::Random, {"Entry", "Bath_A", "Bath_B", "Finish"}},
        {5, LevelsControl::SceneType::Regular, {"Entry", "Kids0", "Finish"}},
        {35, LevelsControl::SceneType::Random, {"Entry", "Bath_B", "Bath_A", "Bath_B", "Finish"}},
    };
    // One world serves all the cases, so each case also checks that nothing of the previous level
    // stays in the room list.
    Build();
    for (const Case& c : cases) {
        // Told before it is built (to prepare it ahead), the level lists the rooms it builds.
        std::vector<std::string> told;
        // Asked while the saved progress is still that of the previous case, so the answer has to
        // come from the number passed in.
        for (const engine::TemplateRef& t : levels->TemplatesOfLevel(c.progress))
            told.push_back(std::filesystem::path(t.Path()).stem().string());
        EXPECT_EQ(told, c.rooms) << c.progress;
        Data().SetProgressLvl(c.progress);
        levels->RefreshAll();
        EXPECT_EQ(levels->CurrentSceneType, c.kind) << c.progress;
        // For P = 35 the catalog numbers 2, 0, 1 meet 2 Bethroom pieces among 3 in all: 2 * 2 / 3
        // rounds down to 1, so Bath_B, then 0 is Bath_A and 1 is Bath_B.
        EXPECT_EQ(RoomNames(), c.rooms) << c.progress;
        // The entry room is shown on composite levels only; on a prepared room it is built but
        // hidden.
        EXPECT_EQ(levels->Rooms[0]->gameObject().activeSelf(), c.kind == LevelsControl::SceneType::Random)
            << c.progress;
        // Later rooms show their spawn points; the first room to play hides it.
        for (size_t i = 2; i + 1 < levels->Rooms.size(); ++i)
            EXPECT_TRUE(levels->Rooms[i]->spawnPoint->activeSelf());
        // Lets the rooms replaced by the next RefreshAll be erased at a frame's end, so old levels
        // do not pile up in the world.
        Frames(1);
    }
}

TEST_F(LevelBuildTest, WithoutAUsableCatalogEntryCompositeLevelsLayOutTheTypesPiecesInTurn) {
    // Bethroom has two prepared rooms, so P = 2 and P = 3 are composite at room progress 2 and 3.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {2, {"Entry", "Bath_A", "Bath_B", "Finish"}},
        {3, {"Entry", "Bath_B", "Bath_A", "Finish"}},
    };
    // In the second text each line fails in its own way: no JSON at all, a negative piece number,
    // and the key levelNums where levelsNums is read.
    for (const char* bad : {"", "garbage\n{\"levelsNums\":[-1]}\n{\"levelNums\":[0]}\n"}) {
        catalog = bad;
        Build();
        ASSERT_FALSE(levels->CatalogProblems().empty()) << bad;
        // The summary about the whole catalog comes last, after whatever was noted for single
        // lines, which is why back() is checked and not the first problem.
        EXPECT_NE(levels->CatalogProblems().back().find("text/CompositeLevels.txt"), std::string::npos)
            << levels->CatalogProblems().back();
        EXPECT_NE(levels->CatalogProblems().back().find("no usable entry"), std::string::npos)
            << levels->CatalogProblems().back();
        for (const auto& [progress, rooms] : cases) {
            Data().SetProgressLvl(progress);
            levels->RefreshAll();
            EXPECT_EQ(levels->CurrentSceneType, LevelsControl::SceneType::Random);
            EXPECT_EQ(RoomNames(), rooms) << progress << " " << bad;
            Frames(1);
        }
        // Build must not run twice on one fixture state: it replaces the library while the old
        // world still points at it. Taking everything down and setting it up again by hand gives
        // the next text a fresh start, and the framework's own TearDown then finds nothing built.
        TearDown();
        SetUp();
    }
}

// A room's type comes from its template's data, loaded or still on disk: the root's LevelDef, a
// nested template's root (its LevelDef comes first), a LevelDef without the field (the default),
// none (Undefined). Asking builds no object and loads no template.
TEST_F(LevelBuildTest, RoomTypesAreReadFromTheTemplatesWithoutBuildingOrLoadingThem) {
    // The doubled braces are fmt's escape for literal ones; the text is a LevelDef component of
    // the given type.
    auto withType = [&](const std::string& type) {
        return fmt::format(R"({{"type":"LevelDef","roomType":"{}"}})", type);
    };
    // Templates given to Add are in the library from the start, while those given to WriteFile
    // exist only as files under the library's root, so both ways of reading a type are covered.
    Build("", [&] {
        Add("rooms/Nested.json",
            R"({"template":"rooms/Kids0.json","name":"Nested","components":[)" + withType("Garage") + "]}");
        Add("rooms/Plain.json", R"({"name":"Plain","children":[{"name":"Start"}]})");
        WriteFile("rooms/DiskKitchen.json",
                  R"({"name":"DiskKitchen","components":[)" + withType("Kitchen") + "]}");
        // Declares Gym itself but nests a Kitchen room. The nested root's LevelDef comes first, so
        // Kitchen is the expected type.
        WriteFile("rooms/DiskNested.json",
                  R"({"template":"rooms/DiskKitchen.json","components":[)" + withType("Gym") + "]}");
        WriteFile("rooms/DiskDefault.json",
                  R"({"objects":[{"name":"D","components":[{"type":"LevelDef"}]}]})");
        WriteFile("rooms/DiskPlain.json", R"({"name":"DiskPlain","components":[{"type":"Finisher"}]})");
        // The text is cut off in the middle of a string, so parsing fails; a file that cannot be
        // read as JSON counts as Undefined, as a missing one does.
        WriteFile("rooms/DiskBroken.json", R"({"name":"Disk)");
    });
    Frames(1);
    // Counted after a full frame, so that objects created or erased by the scene's start do not
    // disturb the comparison at the end.
    const size_t objects = world->Objects().size();
    const std::pair<const char*, game::RoomType> cases[] = {
        {"rooms/Bath1.json", game::RoomType::Bethroom},
        {"pieces/Kitchen_A.json", game::RoomType::Kitchen},
        {"rooms/Nested.json", game::RoomType::KidsRoom},
        {"rooms/Plain.json", game::RoomType::Undefined},
        {"rooms/DiskKitchen.json", game::RoomType::Kitchen},
        {"rooms/DiskNested.json", game::RoomType::Kitchen},
        {"rooms/DiskDefault.json", game::RoomType::Bethroom},
        {"rooms/DiskPlain.json", game::RoomType::Undefined},
        {"rooms/DiskBroken.json", game::RoomType::Undefined},
        {"rooms/Missing.json", game::RoomType::Undefined},
    };
    for (const auto& [path, type] : cases) {
        engine::TemplateRef room(path);
        // A reference made from a bare path belongs to no library yet; binding it gives the lookup
        // a place to search.
        room.Bind(library.get());
        EXPECT_EQ(levels->TemplateRoomType(room), type) << path;
    }
    EXPECT_EQ(world->Objects().size(), objects) << "reading a type creates no object";
    // The types of these files were just asked for, so a null result here means the answer came
    // from the file's data and left the library's set of loaded templates unchanged.
    for (const char* path : {"rooms/DiskKitchen.json", "rooms/DiskNested.json", "rooms/DiskDefault.json"})
        EXPECT_EQ(library->Loaded(path), nullptr) << path << " was loaded to read its type";
}

TEST(LevelArithmetic, FallbackCompositeStartsOnePieceFurtherEachLevel) {
    EXPECT_EQ(LevelsControl::FallbackComposite(0, 3).levelsNums, (std::vector<int32_t>{0, 1, 2}));
    // 4 % 3 = 1, so the row starts at piece 1 and wraps around: 1, 2, 0. Each piece appears once.
    EXPECT_EQ(LevelsControl::FallbackComposite(4, 3).levelsNums, (std::vector<int32_t>{1, 2, 0}));
    // The largest int as progress checks that adding the position in the row to the progress does
    // not overflow.
    EXPECT_EQ(LevelsControl::FallbackComposite(2147483647, 1).levelsNums, (std::vector<int32_t>{0}));
    // A negative progress starts at piece 0, just as progress 0 does; wrapping it around instead
    // would give 1, 0.
    EXPECT_EQ(LevelsControl::FallbackComposite(-5, 2).levelsNums, (std::vector<int32_t>{0, 1}));
    // Without pieces the row still holds one number, so the composite is not empty, and no
    // remainder by zero is taken.
    EXPECT_EQ(LevelsControl::FallbackComposite(3, 0).levelsNums, (std::vector<int32_t>{0}));
}

TEST_F(LevelBuildTest, ABadCatalogLineIsSkippedAndTheOthersMoveUp) {
    catalog =
        "{\"levelsNums\":[0]}\n{\"levelsNums\":[1]}\n{\"levelsNums\":[1e400]}\n{\"levelsNums\":[2,0]}\n";
    Build();
    EXPECT_EQ(levels->RandomLevelsCount(), 3);
    ASSERT_EQ(levels->CatalogProblems().size(), 1u);
    EXPECT_NE(levels->CatalogProblems()[0].find("text/CompositeLevels.txt: line 2: not valid JSON"),
              std::string::npos)
        << levels->CatalogProblems()[0];
    Data().SetProgressLvl(2);  // Bethroom room progress 2: the third good entry
    levels->RefreshAll();
    // The entry is now 2, 0. With 2 Bethroom pieces among 3, number 2 becomes 2 * 2 / 3 = 1,
    // Bath_B, and 0 stays Bath_A.
    EXPECT_EQ(RoomNames(), (std::vector<std::string>{"Entry", "Bath_B", "Bath_A", "Finish"}));
}

TEST_F(LevelBuildTest, FinishBoxesFollowTheLastRoomsTypeWithBethroomAsFallback) {
    // Leaves a Kitchen piece as the only one, so the composite level below can consist of nothing
    // else.
    pieces = {{"pieces/Kitchen_A.json", "Kitchen", 7, 1, {}}};
    Build();
    auto boxNames = [&] {
        std::vector<std::string> names;
        for (auto* f : levels->Rooms.back()->gameObject().GetComponentsInChildren<game::Finisher>())
            names.push_back(f->gameObject().name);
        return names;
    };
    Data().SetProgressLvl(25);  // Kitchen, no prepared room: composite
    levels->RefreshAll();
    // The fixture's finish template declares Bethroom as its own type, so the Kitchen boxes can
    // only come from the type of the level before it.
    EXPECT_EQ(boxNames(), (std::vector<std::string>(3, "KitchenBox")));
    Frames(1);
    Data().SetProgressLvl(5);  // KidsRoom has no entry: the Bethroom box
    levels->RefreshAll();
    // The landPoints of the scene list Kitchen and Bethroom only; a type without an entry takes
    // the Bethroom box.
    EXPECT_EQ(boxNames(), (std::vector<std::string>(3, "Box")));
}

TEST_F(LevelBuildTest, ReviveUsesTheLastSavePointBehindTheBottleElseTheSpawnPoint) {
    // Entry 0..2; the room from 2 with its spawn point at x 4 and save points at x 10 and 20.
    prepared = {{"rooms/Bath0.json", "Bethroom", 25, 2, {8, 18}}};
    Build();
    // A death at 25 has both save points behind it and takes the later one, 20. At 8 none is
    // behind, so the spawn point at 4 is used; at 3 it is used too, although it lies ahead of the
    // bottle.
    const std::pair<float, float> cases[] = {{15, 10}, {25, 20}, {8, 4}, {3, 4}};
    for (auto [deathX, reviveX] : cases) {
        // Builds the level anew for each case, so that the checkpoint left by the previous revive
        // has no part in the result.
        levels->RefreshAll();
        levels->ReviveLevelAt(deathX);
        EXPECT_FLOAT_EQ(levels->LastCheckpoint.x, reviveX) << deathX;
    }
}

TEST_F(LevelBuildTest, SaveDotStandsOnTheBaseLineAtTheSpawnPoint) {
    // The scene is needed for its LevelsControl, which holds the marker template passed to
    // AddSaveDot below.
    Build();
    Add("rooms/Dotted.json", R"({"name":"Dotted","components":[
        {"type":"LevelDef","startPoint":"Start","endPoint":"End","spawnPoint":"Spawn","roomType":"Bethroom"},
        {"type":"SaveDotConstructor","_level":".","showSaveDot":true}],
        "children":[{"name":"Start"},{"name":"End","position":[5,0,0]},{"name":"Spawn","position":[2,1,0.5]}]})");
    engine::GameObject* room = world->Instantiate("rooms/Dotted.json");
    auto* def = room->GetComponent<LevelDef>();
    ASSERT_TRUE(def->checkpoint);
    EXPECT_EQ(def->checkpoint->transform().Parent(), &def->spawnPoint->transform());
    // The spawn point is at (2, 1, 0.5). The marker keeps its x and drops height and depth to 0,
    // although it is a child of the spawn point.
    EXPECT_EQ(def->checkpoint->transform().Position(), glm::vec3(2, 0, 0));
    // The marker was already made when the room was instantiated, so a second request must add no
    // other child.
    def->AddSaveDot(levels->CheckpointPrefab);
    EXPECT_EQ(def->spawnPoint->transform().ChildCount(), 1u) << "one marker per room";
}

TEST_F(LevelBuildTest, TheWallTitleAnimatesAwayOnPlayAndStandsAgainOnTheNextBuild) {
    Build(
        R"(,{"name":"WallTitle","position":[0,3,1],"components":[{"type":"WallTitle","thisAnimation":"WallTitle"},
        {"type":"TweenAnimation","kind":"LocalMove","to":[0,8,1],"duration":0.5,"autoPlay":false}]})");
    Frames(1);  // the session's first build shows it
    auto* title = game::WallTitle::Instance();
    ASSERT_NE(title, nullptr);
    title->Hide();
    // 40 frames outlast the tween's 0.5 seconds, so the title is exactly at its end position and
    // not on the way.
    Frames(40);
    EXPECT_EQ(title->transform().Position(), glm::vec3(0, 8, 1));
    levels->RefreshAll();
    // No frame runs after RefreshAll: the title is put back at once, not moved back by the
    // animation.
    EXPECT_EQ(title->transform().Position(), glm::vec3(0, 3, 1));
}

TEST(BonusLevelsTest, PeriodsCountLevelsWonSinceStart) {
    struct Case {
        int period, games;
        bool bonus;
    };
    // 0 never; -1 every level after the first win; 3: the third, sixth... level.
    const Case cases[] = {{0, 2, false}, {0, 5, false}, {-1, 0, false}, {-1, 1, true}, {-1, 4, true},
                          {3, 0, false}, {3, 1, false}, {3, 2, true},   {3, 5, true},  {-3, 2, true}};
    // Declared before the prefs, so the directory outlives them. This test has no fixture and does
    // the global setup and cleanup itself.
    game::test::ScratchDir dir;
    auto prefs = engine::Prefs::Open(dir.Path());
    engine::Prefs::SetGlobal(prefs.get());
    game::NSGameData::GameData::ResetForTests();
    auto& data = game::NSGameData::GameData::Instance();
    for (const Case& c : cases) {
        data.COIN_FRENZY_EVERY_X_LEVEL = c.period;
        data.FLOOR_IS_LAVA_EVERY_X_LEVEL = c.period;
        data.GamesInSession = c.games;
        // GamesInSession counts finished levels, so the level being played is one further: with
        // period 3, 2 games mean the third level and 5 the sixth.
        EXPECT_EQ(BonusLevels::IsCoinFrenzy(), c.bonus) << c.period << " " << c.games;
        EXPECT_EQ(BonusLevels::IsLava(), c.bonus) << c.period << " " << c.games;
    }
    data.GamesInSession = 2;
    // With 2 games won and both periods at 3, coin frenzy and lava fall on the same level, the
    // situation DoubleFun decides about.
    data.COIN_FRENZY_EVERY_X_LEVEL = data.FLOOR_IS_LAVA_EVERY_X_LEVEL = 3;
    data.DOUBLE_FUN_PROBABILITY = 0.5f;
    BonusLevels::roll = 0.6f;
    EXPECT_FALSE(BonusLevels::DoubleFun());
    // A roll equal to the probability still counts as a hit; 0.6 against 0.5 does not.
    BonusLevels::roll = 0.5f;
    EXPECT_TRUE(BonusLevels::DoubleFun());
    game::NSGameData::GameData::ResetForTests();
    // The prefs object dies when the test returns, so the global pointer to it has to be cleared
    // first.
    engine::Prefs::SetGlobal(nullptr);
}

TEST_F(LevelBuildTest, CoinsShowByChanceOnFrenzyAndDoubleFunAndPayOnce) {
    Build();
    Add("props/Coin.json",
        R"({"name":"Holder","components":[{"type":"CollectibleEnabler","collectibleCoin":"Coin"}],
        "children":[{"name":"Coin","components":[{"type":"CollectibleCoin","enabler":"."},
          {"type":"SphereCollider","isTrigger":true,"radius":0.3}]}]})");
    struct Case {
        bool enabled;
        int percent, games, lavaPeriod;
        float roll;
        bool shown;
    };
    // Frenzy every 3rd won level. Lava periods: 0 never, 3 together with the frenzy.
    const Case cases[] = {
        {true, 100, 0, 0, 0.0f, true}, {true, 0, 0, 0, 0.0f, false}, {false, 100, 2, 0, 0.0f, false},
        {true, 0, 2, 0, 0.9f, true},   {true, 0, 2, 3, 0.9f, false}, {true, 0, 2, 3, 0.1f, true},
    };
    Data().COIN_FRENZY_EVERY_X_LEVEL = 3;
    Data().DOUBLE_FUN_PROBABILITY = 0.5f;
    for (const Case& c : cases) {
        Data().COIN_REWARD_ENABLED = c.enabled;
        Data().COIN_REWARD_PERCENT = c.percent;
        Data().GamesInSession = c.games;
        Data().FLOOR_IS_LAVA_EVERY_X_LEVEL = c.lavaPeriod;
        BonusLevels::roll = c.roll;
        // The settings must be in place before this call, because the coin's visibility is read
        // right after it with no frame in between.
        engine::GameObject* holder = world->Instantiate("props/Coin.json");
        EXPECT_EQ(holder->transform().Find("Coin")->gameObject().activeSelf(), c.shown)
            << c.enabled << " " << c.percent << " " << c.games << " " << c.lavaPeriod << " " << c.roll;
    }
    Data().COIN_REWARD_ENABLED = true;
    Data().COIN_REWARD_PERCENT = 100;
    Data().COIN_REWARD_AMOUNT = 7;
    engine::GameObject* holder = world->Instantiate("props/Coin.json");
    auto* coin = holder->GetComponentInChildren<game::CollectibleCoin>();
    engine::GameObject* player = world->CreateObject("Bottle");
    player->tag = "Player";
    auto* collider = player->AddComponent<engine::BoxCollider>();
    engine::GameObject* other = world->CreateObject("Prop");
    // The trigger handlers are called directly, so no physics step is needed. This object has no
    // Player tag, and the tag is what tells the bottle from it.
    coin->OnTriggerEnter(*other->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(Data().VipGems, 0) << "only the bottle collects";
    coin->OnTriggerEnter(*collider);
    EXPECT_EQ(Data().VipGems, 7);
    // The reward of 7 is booked twice: in the player's total and in the count for this level.
    EXPECT_EQ(Data().coinsOnThisLvl, 7);
    EXPECT_TRUE(holder->GetComponent<game::CollectibleEnabler>()->collected);
    // The coin is switched off rather than destroyed, and its holder remembers that it was
    // collected.
    EXPECT_FALSE(coin->gameObject().activeSelf());
}

}  // namespace
