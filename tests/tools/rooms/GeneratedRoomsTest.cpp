// The generated files in the source tree are what the layouts give: regenerated into a scratch
// folder, every room template, prop, room list and planned route reads the same, so a hand edit
// of a generated file (or a layout changed without `make rooms`) fails here. A malformed layout is
// reported by file and field, and the other rooms are still written.

#include "engine/core/Log.h"
#include "game/GameSetup.h"
#include "game/GameTestSupport.h"
#include "tools/rooms/Rooms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using rooms::Json;

class GeneratedRoomsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleOutput(false);
        game::RegisterGameComponents();
        options.sourceAssets = HF_SOURCE_ASSETS_DIR;
        options.outAssets = (fs::path(dir.Path()) / "assets").string();
        options.layoutsDir = std::string(HF_SOURCE_ASSETS_DIR) + "/layouts";
        options.sceneFile = std::string(HF_SOURCE_ASSETS_DIR) + "/scenes/MainScene.json";
        options.routesFile = (fs::path(dir.Path()) / "planned-routes.json").string();
    }
    void TearDown() override { engine::Log::SetConsoleOutput(true); }

    static std::string Read(const fs::path& p) { return game::test::ReadWholeFile(p.string()); }

    game::test::ScratchDir dir;
    rooms::GenerateOptions options;
};

TEST_F(GeneratedRoomsTest, TheFilesInTheSourceTreeAreWhatTheLayoutsGive) {
    const rooms::GenerateReport report = rooms::Generate(options);
    ASSERT_TRUE(report.errors.empty()) << report.errors.front();
    EXPECT_EQ(report.failedRoutes, 0);
    EXPECT_GE(report.rooms, 26);
    for (const std::string& file : report.changed) {  // every file written into the empty folder
        const bool routes = file == options.routesFile;
        const fs::path written = routes ? fs::path(file) : fs::path(options.outAssets) / file;
        const fs::path shipped =
            routes ? fs::path(HF_TEST_PLANNED_ROUTES) : fs::path(HF_SOURCE_ASSETS_DIR) / file;
        EXPECT_TRUE(Read(written) == Read(shipped))
            << shipped.string() << " is not what the layouts give: run `make rooms` (and edit the layout, "
            << "not the generated file)";
    }
    // The room lists and the routes are among them.
    for (const std::string& file :
         {std::string("data/CompositeLevels.json"), std::string("scenes/MainScene.json"), options.routesFile,
          std::string("props/kitchen/Fridge.json")})
        EXPECT_NE(std::find(report.changed.begin(), report.changed.end(), file), report.changed.end())
            << file;
    // Every playable room template in the tree comes from a layout.
    for (const char* folder : {"rooms", "rooms/composite"}) {
        for (const auto& e : fs::directory_iterator(fs::path(HF_SOURCE_ASSETS_DIR) / folder)) {
            if (!e.is_regular_file()) continue;
            EXPECT_TRUE(fs::exists(fs::path(options.outAssets) / folder / e.path().filename()))
                << e.path().string() << " has no layout file";
        }
    }
}

// While a room with its own wallpaper stands, the rooms painted after it (in a prepared level, the
// finish room) switch their wall, floor and skirting off: its own must run on under them, or the
// finish boxes would stand in front of nothing.
TEST_F(GeneratedRoomsTest, ARoomWithItsOwnWallpaperLaysItsWallAndFloorUnderTheWholeFinishRoom) {
    auto child = [](const Json& o, const std::string& name) -> const Json* {
        if (!o.contains("children")) return nullptr;
        for (const Json& c : o["children"])
            if (c.value("name", "") == name) return &c;
        return nullptr;
    };
    // The right end of a shell part along x, from the room's start.
    auto rightEnd = [&](const Json& shell, const char* part) {
        const Json* o = child(shell, part);
        if (!o) return -1e9f;
        return o->at("position")[0].get<float>() + o->at("components")[0]["mesh"]["size"][0].get<float>() / 2;
    };
    auto read = [](const fs::path& file) { return Json::parse(game::test::ReadWholeFile(file.string())); };
    const fs::path rooms = fs::path(HF_SOURCE_ASSETS_DIR) / "rooms";
    const Json finish = read(rooms / "FinishRoom.json");
    const float finishEnd =
        std::max(rightEnd(*child(finish, "Shell"), "Floor"), rightEnd(*child(finish, "Shell"), "BackWall"));
    int withWallpaper = 0;
    for (const auto& e : fs::directory_iterator(rooms)) {
        if (e.path().extension() != ".json") continue;
        const Json room = read(e.path());
        const Json* shell = child(room, "Shell");
        if (!shell || !shell->at("components")[0].contains("customMaterial")) continue;
        ++withWallpaper;
        const float end = child(room, "EndPoint")->at("position")[0].get<float>();
        for (const char* part : {"Floor", "BackWall", "Skirting"})
            EXPECT_GE(rightEnd(*shell, part), end + finishEnd - 0.01f)
                << e.path().filename().string() << ": " << part << " ends before the finish room does";
    }
    EXPECT_GE(withWallpaper, 1) << "a shipped room with its own wallpaper";
}

TEST_F(GeneratedRoomsTest, AMalformedLayoutIsNamedAndTheOtherRoomsAreStillWritten) {
    const fs::path layouts = fs::path(dir.Path()) / "layouts";
    fs::copy(options.layoutsDir, layouts, fs::copy_options::recursive);
    std::ofstream(layouts / "pieces" / "Kitchen_2.json")
        << R"({"name": "Kitchen_2", "roomType": "Kitchen", "kind": "piece",
              "props": [{"prop": "Table"}, {"prop": "Fridge", "secondTap": "soon"}]})";
    options.layoutsDir = layouts.string();
    const rooms::GenerateReport report = rooms::Generate(options);
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("Kitchen_2.json: props[1].secondTap:"), std::string::npos)
        << report.errors[0];
    EXPECT_FALSE(report.Ok());
    int layoutFiles = 0;
    for (const char* folder : {"rooms", "pieces"})
        for (const auto& e : fs::directory_iterator(layouts / folder)) layoutFiles += e.is_regular_file();
    EXPECT_EQ(report.rooms, layoutFiles - 1);
    const fs::path out(options.outAssets);
    EXPECT_TRUE(fs::exists(out / "rooms/composite/Kitchen_1.json"));
    EXPECT_TRUE(fs::exists(out / "rooms/Bethroom_3.json"));
    EXPECT_FALSE(fs::exists(out / "rooms/composite/Kitchen_2.json"));
    // The room lists would lose the piece (and renumber the catalog's pieces): they are left alone.
    EXPECT_FALSE(fs::exists(out / "data/CompositeLevels.json"));
    EXPECT_FALSE(fs::exists(options.routesFile));
}

}  // namespace
