// The room colourer: which palette entry and wallpaper a level paints, the cartoon rooms' extra
// walls under the VIP view, rooms with their own wallpaper, the green colouring and the lava floor.

#include "DressingFixture.h"

#include "engine/core/GameObject.h"
#include "game/core/GameController.h"
#include "game/levels/LavaLevel.h"
#include "game/ui/debug/SROptions.h"

namespace game::test {
namespace {

// The scene is not built in SetUp, because painting depends on the progress level, the static
// flags and the templates. A test sets those first, then calls BuildPainted, spawns its rooms and
// runs frames to get them painted.
class RoomColorizerTest : public DressingFixture {
protected:
    /// A painted room template of `length` with `settings` on its colourer.
    void AddRoom(const std::string& path, float length, const std::string& settings = "",
                 const std::string& children = "") {
        // The shape says "Bethroom" in every test, yet the palette does not follow it: a room made
        // here is painted from palette 3 at progress 27. The progress level decides the room type.
        RoomShape shape{path, "Bethroom", length, 1, {}};
        Add(path, RoomJson(shape, ShellJson(settings, children)));
    }
    // The room is placed before its first frame runs, so anything laid relative to it, such as the
    // lava floor, uses the final position.
    engine::GameObject* Spawn(const std::string& path, float x = 0) {
        engine::GameObject* room = world->Instantiate(path);
        room->transform().SetPosition({x, 0, 0});
        return room;
    }
    int LavaFloors() { return int(world->FindObjectsOfType<LavaLevel>().size()); }
};

TEST_F(RoomColorizerTest, PaintsTheSetOfTheProgressLevelFromItsRoomTypesPaletteAndTheFirstPalettesWallpaper) {
    // progress level -> palette index of its room type
    const struct {
        int progress;
        int palette;
    } cases[] = {
        {27, 3} /* Kitchen */, {0, 0} /* Bethroom */, {12, 6} /* Simpsons */, {34, 5} /* LivingRoom */};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        // Gives each case a scene of its own within one test. The pair is called in this order
        // because the framework has already run SetUp before the body and will run TearDown after
        // it. Progress is set afterwards, on the fresh data.
        TearDown();
        SetUp();
        Data().SetProgressLvl(c.progress);
        BuildPainted([&] { AddRoom("rooms/Painted.json", 12); });
        const auto palettes = Palettes();
        engine::GameObject* room = Spawn("rooms/Painted.json");
        Frames(2);
        const Shell s = ShellOf(*room);
        // Progress 27 takes set 27 % 4 = 3 of palette 3: wall (0.3, 0.3, 0.5), skirting (0.3, 0.1,
        // 0.2), floor (0.3, 0.3, 0.3). Progress 12 takes set 0 of palette 6.
        const RoomColor want = ExpectedSet(c.palette, c.progress % 4);
        EXPECT_EQ(WallColor(s), want.wallColor);
        EXPECT_EQ(FloorColor(s), want.floorColor);
        EXPECT_EQ(SkirtingColor(s), want.plintusColor);
        // The wallpaper comes from palette 0 whatever the room type, as the other palettes hold
        // none. Progress 27 gives 27 % 5 = 2, the floral one, and 34 gives 4, the dots.
        EXPECT_EQ(s.wall->material()->mainTexture(), palettes[0].configTextures[size_t(c.progress % 5)]);
        // The room is 12 long and the horizontal scale is twice that, 24.
        EXPECT_EQ(s.wall->material()->mainTextureScale(), glm::vec2(24.0f, 3.5f));
    }
}

TEST_F(RoomColorizerTest, EachRendererGetsItsOwnMaterialCopy) {
    Data().SetProgressLvl(27);
    BuildPainted([&] { AddRoom("rooms/Painted.json", 10); });
    engine::GameObject* a = Spawn("rooms/Painted.json");
    const Shell before = ShellOf(*a);
    // Taken before the first frame, while the wall still uses the template's material. Holding the
    // pointer also keeps that material alive, so the address comparison at the end cannot meet a
    // reused address.
    const std::shared_ptr<engine::Material> shared = before.wall->sharedMaterial;
    Frames(2);
    // No frame runs after this spawn, so the second room is not painted yet and shows the shared
    // material as it stands.
    engine::GameObject* b = Spawn("rooms/Painted.json", 20);
    const float grey = 0x80 / 255.0f;  // the template's "#808080"
    EXPECT_EQ(ShellOf(*b).wall->sharedMaterial->GetColor(engine::Material::MAIN_COLOR),
              glm::vec4(grey, grey, grey, 1))
        << "a fresh copy still shows the template's colour: painting changed the shared material";
    EXPECT_NE(before.wall->material(), shared.get());
}

TEST_F(RoomColorizerTest, VipViewTakesTheCartoonRoomsExtraWallsAwayAndGivesThemBackWithoutRepainting) {
    Data().SetProgressLvl(12);  // a Simpsons level
    // The view is on before the room exists, so the first painting must take the side wall away by
    // itself; the switches further down test the change while the room stands.
    Data().SetVipEnabled(true);
    BuildPainted([&] {
        // The side wall is listed twice for two purposes: "walls" is what the VIP view switches
        // off, "wallRenders" is what gets the wall's paint.
        AddRoom("rooms/Cartoon.json", 10, R"(,"walls":["Shell/Side"],"wallRenders":["Shell/Side"])",
                R"(,{"name":"Side","components":[{"type":"MeshRenderer","mesh":{"shape":"box","size":[1,1,1]},
                    "material":{"shader":"Wall"}}]})");
    });
    engine::GameObject* room = Spawn("rooms/Cartoon.json");
    Frames(2);
    // The pointer is kept because the checks go on using the side wall while it is switched off.
    engine::GameObject* side = &room->transform().Find("Shell/Side")->gameObject();
    EXPECT_FALSE(side->activeSelf());
    const Shell s = ShellOf(*room);
    EXPECT_EQ(side->GetComponent<engine::MeshRenderer>()->material()->GetColor(engine::Material::MAIN_COLOR),
              ExpectedSet(6, 12 % 4).wallColor)
        << "the extra walls are painted like the main wall";
    // Mark the paint: a repaint would put the palette colour back.
    s.wall->material()->SetColor(engine::Material::MAIN_COLOR, {1, 0, 1, 1});
    // The change takes effect inside the call, with no frame run before the checks.
    Data().SetVipEnabled(false);
    EXPECT_TRUE(side->activeSelf());
    EXPECT_EQ(WallColor(s), glm::vec4(1, 0, 1, 1));
    Data().SetVipEnabled(true);
    EXPECT_FALSE(side->activeSelf());
}

// Progress 27 is a Kitchen level, so the listed wall has to stay even though the view is switched
// on after painting.
TEST_F(RoomColorizerTest, VipViewLeavesTheWallsOfOtherRoomTypes) {
    Data().SetProgressLvl(27);
    BuildPainted(
        [&] { AddRoom("rooms/Walls.json", 10, R"(,"walls":["Shell/Side"])", R"(,{"name":"Side"})"); });
    engine::GameObject* room = Spawn("rooms/Walls.json");
    Frames(2);
    Data().SetVipEnabled(true);
    EXPECT_TRUE(room->transform().Find("Shell/Side")->gameObject().activeSelf());
}

TEST_F(RoomColorizerTest, ARoomWithItsOwnWallpaperSwitchesOffTheRoomsPaintedAfterIt) {
    Data().SetProgressLvl(27);
    BuildPainted([&] {
        AddRoom("rooms/Plain.json", 10);
        AddRoom(
            "rooms/Own.json", 10,
            R"(,"customMaterial":{"name":"OwnPaper","shader":"Wall","color":"#ff8800"},"floorColor":"#112233","plintusColor":"#445566")");
    });
    engine::GameObject* first = Spawn("rooms/Plain.json", 0);
    Frames(2);  // the first room is painted before the second exists
    // The order of these two spawns matters: the room with its own wallpaper must take its first
    // frame before the third room for the third to find the flag raised.
    engine::GameObject* second = Spawn("rooms/Own.json", 10);
    engine::GameObject* third = Spawn("rooms/Plain.json", 20);
    Frames(2);
    const Shell s1 = ShellOf(*first), s2 = ShellOf(*second), s3 = ShellOf(*third);
    for (auto* r : {s1.wall, s1.floor, s1.skirting}) EXPECT_TRUE(r->enabled()) << r->gameObject().name;
    for (auto* r : {s3.wall, s3.floor, s3.skirting}) EXPECT_FALSE(r->enabled()) << r->gameObject().name;
    // The custom material is used as it is, not as a copy, so the pointers are equal.
    EXPECT_EQ(s2.wall->sharedMaterial, s2.colorizer->customMaterial);
    // Floor and skirting come from the room's own settings and not from palette 3; 0x11 / 255 is
    // about 0.067.
    EXPECT_EQ(FloorColor(s2), glm::vec4(0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1));
    EXPECT_EQ(SkirtingColor(s2), glm::vec4(0x44 / 255.0f, 0x55 / 255.0f, 0x66 / 255.0f, 1));
    EXPECT_TRUE(RoomColorizer::overrideWallpaper);
    world->Destroy(second);
    // Destruction is carried out at the end of the frame, so the flag is checked only after one
    // has run.
    Frames(1);
    EXPECT_FALSE(RoomColorizer::overrideWallpaper) << "the flag falls back when that room goes";
    engine::GameObject* fourth = Spawn("rooms/Plain.json", 30);
    Frames(2);
    EXPECT_TRUE(ShellOf(*fourth).wall->enabled());
}

TEST_F(RoomColorizerTest,
       TheNextLevelsRoomsArePaintedAsUsualThoughTheOldRoomWithItsOwnWallpaperGoesAfterThem) {
    Data().SetProgressLvl(27);
    BuildPainted([&] {
        AddRoom("rooms/Plain.json", 10);
        AddRoom("rooms/Own.json", 10,
                R"(,"customMaterial":{"name":"OwnPaper","shader":"Wall","color":"#ff8800"})");
    });
    engine::GameObject* own = Spawn("rooms/Own.json", 0);
    Frames(2);
    // The next level as the session builds it: the old rooms go at the end of the frame, after the
    // new ones have had their first frame.
    world->Destroy(own);
    engine::GameObject* next = Spawn("rooms/Plain.json", 0);
    // The old room still exists during the new room's first frame. If its hold counted there, the
    // new shell would be switched off, so a room on its way out must not affect those that replace
    // it.
    Frames(2);
    const Shell s = ShellOf(*next);
    for (auto* r : {s.wall, s.floor, s.skirting}) EXPECT_TRUE(r->enabled()) << r->gameObject().name;
    EXPECT_EQ(WallColor(s), ExpectedSet(3, 3).wallColor);
    EXPECT_FALSE(RoomColorizer::overrideWallpaper);
}

// The reverse of the previous case: here the new room takes the hold while the old one is still
// waiting to go. If the old room simply cleared the flag when destroyed, the new finish room's
// level would lose its hold.
TEST_F(RoomColorizerTest, ARebuiltLevelKeepsTheHoldOfItsRoomWithItsOwnWallpaper) {
    Data().SetProgressLvl(27);
    BuildPainted([&] {
        AddRoom("rooms/Plain.json", 10);
        AddRoom("rooms/Own.json", 10,
                R"(,"customMaterial":{"name":"OwnPaper","shader":"Wall","color":"#ff8800"})");
    });
    engine::GameObject* own = Spawn("rooms/Own.json", 0);
    engine::GameObject* finish = Spawn("rooms/Plain.json", 10);
    Frames(2);
    // A revive builds the level again in one frame; the old rooms go at its end.
    world->Destroy(own);
    world->Destroy(finish);
    Spawn("rooms/Own.json", 0);
    // The variable now points to the new finish room, which is spawned after the new room with its
    // own wallpaper and must therefore end up switched off.
    finish = Spawn("rooms/Plain.json", 10);
    Frames(2);
    EXPECT_TRUE(RoomColorizer::overrideWallpaper) << "the old room's going leaves the new one's hold";
    const Shell s = ShellOf(*finish);
    for (auto* r : {s.wall, s.floor, s.skirting}) EXPECT_FALSE(r->enabled()) << r->gameObject().name;
}

TEST_F(RoomColorizerTest, GreenColouringOnAndOffReturnsThePaletteColours) {
    Data().SetProgressLvl(27);
    BuildPainted([&] { AddRoom("rooms/Painted.json", 10); });
    engine::GameObject* room = Spawn("rooms/Painted.json");
    Frames(2);
    const Shell s = ShellOf(*room);
    const RoomColor want = ExpectedSet(3, 3);
    // Recolours rooms that are already painted, at once and without a frame. Switching it off must
    // bring back the palette's colours, so they cannot be lost when the green goes on.
    SROptions::Current().SetAroundColor(true);
    EXPECT_TRUE(SROptions::Current().AroundColor());
    for (const glm::vec4& c : {WallColor(s), FloorColor(s), SkirtingColor(s)})
        EXPECT_EQ(c, RoomColorizer::CHROMA_GREEN);
    SROptions::Current().SetAroundColor(false);
    EXPECT_EQ(WallColor(s), want.wallColor);
    EXPECT_EQ(FloorColor(s), want.floorColor);
    EXPECT_EQ(SkirtingColor(s), want.plintusColor);
}

TEST_F(RoomColorizerTest, ChromaWallSwitchesTheShellOffForGood) {
    Data().SetProgressLvl(27);
    // Set after SetUp, which clears it, and before the room is spawned, so that the first painting
    // already finds it.
    RoomColorizer::ChromaWall = true;
    BuildPainted([&] { AddRoom("rooms/Painted.json", 10); });
    engine::GameObject* room = Spawn("rooms/Painted.json");
    Frames(2);
    const Shell s = ShellOf(*room);
    // Asks for another painting by hand; this must not switch the renderers on again.
    s.colorizer->SetRoomCols();
    for (auto* r : {s.wall, s.floor, s.skirting}) EXPECT_FALSE(r->enabled()) << r->gameObject().name;
    // The fixture's TearDown does not touch this flag, so the test lowers it itself.
    RoomColorizer::ChromaWall = false;
}

TEST_F(RoomColorizerTest, OnlyTheBuildThatStaysLaysTheLavaFloorAndErasedRoomsPaintNothing) {
    roomChildren = ShellJson();
    // Makes the level count as a lava level whatever its number. DressingFixture does not reset
    // this flag, so each test that raises it lowers it at the end.
    BonusLevels::overrideLava = true;
    BuildPainted();
    Frames(2);  // the main menu builds the first level, its rooms are painted
    EXPECT_EQ(LavaFloors(), 1);
    // A next level as the session makes one: a build erased in the same frame by the main menu's.
    // Had an erased room reached its first frame, it would have laid the lava floor and taken it
    // along when it went.
    BonusLevels::LavaPlaced = false;
    // Both builds happen before a frame runs, so the second erases the rooms of the first before
    // they get their first frame. The count of one below also shows that the floor of the earlier
    // level went with its room.
    levels->RefreshAll();
    levels->RefreshAll();
    Frames(3);
    auto lava = world->FindObjectsOfType<LavaLevel>();
    ASSERT_EQ(lava.size(), 1u) << "one lava floor, from the build that stays";
    bool underALiveRoom = false;
    // An entry may be empty, so it is tested first. The floor belongs to the standing level if the
    // room definition found above its parent is one of these rooms.
    for (auto& room : levels->Rooms)
        if (room &&
            lava[0]->transform().Parent()->gameObject().GetComponentInParent<LevelDef>() == room.Get())
            underALiveRoom = true;
    EXPECT_TRUE(underALiveRoom);
    EXPECT_TRUE(BonusLevels::LavaPlaced);
    BonusLevels::overrideLava = false;
}

// The same shell as in the test before, but without the override: no floor is laid and the placed
// flag stays down.
TEST_F(RoomColorizerTest, NoLavaFloorOnOrdinaryLevels) {
    roomChildren = ShellJson();
    BuildPainted();
    Frames(3);
    EXPECT_EQ(LavaFloors(), 0);
    EXPECT_FALSE(BonusLevels::LavaPlaced);
}

TEST_F(RoomColorizerTest, TheLavaFloorGoesAtItsOffsetFromTheFirstPaintedColourer) {
    Data().SetProgressLvl(27);
    BonusLevels::overrideLava = true;
    BuildPainted([&] { AddRoom("rooms/Painted.json", 10); });
    Spawn("rooms/Painted.json", 7);
    Spawn("rooms/Painted.json", 17);
    Frames(2);
    auto lava = world->FindObjectsOfType<LavaLevel>();
    ASSERT_EQ(lava.size(), 1u);
    // The first colourer stands at x = 7, so the offset is (100, 0, -185). A floor laid from the
    // second room would be at x = 117.
    EXPECT_EQ(lava[0]->transform().Position(), glm::vec3(107, 0, -185));
    BonusLevels::overrideLava = false;
}

TEST_F(RoomColorizerTest, ALavaLevelWhoseFirstRoomHasItsOwnWallpaperStillGetsItsLavaFloor) {
    Data().SetProgressLvl(27);
    BonusLevels::overrideLava = true;
    BuildPainted([&] {
        AddRoom("rooms/Own.json", 10,
                R"(,"customMaterial":{"name":"OwnPaper","shader":"Wall","color":"#ff8800"})");
        AddRoom("rooms/Painted.json", 10);
    });
    Spawn("rooms/Own.json", 7);
    Spawn("rooms/Painted.json", 17);  // painted after it: its shell is off, so it lays no lava
    Frames(2);
    auto lava = world->FindObjectsOfType<LavaLevel>();
    ASSERT_EQ(lava.size(), 1u);
    // 107 is 7 + 100, so the floor was laid by the room with its own wallpaper; the painted room
    // at 17 would have put it at 117.
    EXPECT_EQ(lava[0]->transform().Position(), glm::vec3(107, 0, -185));
    BonusLevels::overrideLava = false;
}

}  // namespace
}  // namespace game::test
