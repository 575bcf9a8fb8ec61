// The bottle-against-room figure: surfaces read from a scene's palettes, and skins judged by the
// best-standing part of their edge.

#include "game/data/PlayerData.h"
#include "tools/colorcheck/BottleContrast.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace colorcheck {
namespace {

TEST(BottleContrastTest, SurfacesAreTheWallUnderBothWallpaperTonesAndTheFloor) {
    // The palettes sit deep in the tree; palette 0 is the Bethroom's and holds the wallpapers.
    const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [{"name": "Game", "children": [
      {"name": "Manager", "components": [{"type": "StateGameManager", "levelColors": [
        {"configColors": [{"wallColor": "#ff0000", "floorColor": "#202020"}],
         "configTextures": [{"kind": "stripes", "colors": ["#ffffff", "#808080"]},
                            {"kind": "dots", "colors": ["#c0c0c0", "nonsense"]}]},
        {"configColors": [{"wallColor": "#00ff00", "floorColor": "#ffffff"}, {"wallColor": "#0000ff"}]}
      ]}]}]}]})");
    std::vector<std::string> errors;
    const std::vector<RoomSurface> surfaces = BottleContrast::Surfaces(scene, "Main.json", errors);
    // A bad wallpaper tone, a colour set without a floor and each palette the scene lacks are
    // named; the rest is read.
    auto named = [&](const std::string& text) {
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& e) { return e.find(text) != std::string::npos; });
    };
    EXPECT_EQ(errors.size(), 7u);
    EXPECT_TRUE(named("Main.json: levelColors[0].configTextures[1].colors[1]: "));
    EXPECT_TRUE(named("Main.json: levelColors[1] (KidsRoom).configColors[1].floorColor: missing"));
    EXPECT_TRUE(named("Main.json: levelColors[6] (Simpsons): missing"));
    const struct {
        std::string room, surface;
        int set;
        glm::dvec3 colour;
    } expected[] = {{"Bethroom", "wall", 0, {1, 0, 0}},
                    {"Bethroom", "wall pattern", 0, {0.502, 0, 0}},  // red times the darkest grey
                    {"Bethroom", "floor", 0, {0.125, 0.125, 0.125}},
                    {"KidsRoom", "wall", 0, {0, 1, 0}},
                    {"KidsRoom", "wall pattern", 0, {0, 0.502, 0}},
                    {"KidsRoom", "floor", 0, {1, 1, 1}},
                    {"KidsRoom", "wall", 1, {0, 0, 1}},
                    {"KidsRoom", "wall pattern", 1, {0, 0, 0.502}}};
    ASSERT_EQ(surfaces.size(), std::size(expected));
    for (size_t i = 0; i < surfaces.size(); ++i) {
        EXPECT_EQ(surfaces[i].room, expected[i].room) << i;
        EXPECT_EQ(surfaces[i].surface, expected[i].surface) << i;
        EXPECT_EQ(surfaces[i].colourSet, expected[i].set) << i;
        EXPECT_NEAR(glm::length(surfaces[i].colour - expected[i].colour), 0.0, 0.01) << i;
    }
}

TEST(BottleContrastTest, ThePaleSeeThroughBottleNeedsItsEdgeAgainstAPaleBlueWall) {
    game::PlayerData skin;
    skin.model.name = "Water";
    skin.model.bodyColor = {0.56f, 0.83f, 1.0f, 0.63f};
    const RoomSurface wall{"Bethroom", 0, "wall", {0.5, 0.75, 0.86}};
    const RoomSurface dark{"Gym", 0, "floor", {0.31, 0.36, 0.46}};
    // No edge at all (strength 0) against the edge that follows from the body.
    game::PlayerData bare = skin;
    bare.model.outlineColor = {0, 0, 0, 1e-6f};
    bare.model.rimColor = {0, 0, 0, 1e-6f};
    const struct {
        const char* what;
        const game::PlayerData& skin;
        const RoomSurface& surface;
        bool standsOut;
        const char* part;
    } cases[] = {{"bare on the wall", bare, wall, false, "body"},
                 {"edged on the wall", skin, wall, true, "line"},
                 {"edged on a dark floor", skin, dark, true, "band"}};
    for (const auto& c : cases) {
        const BottleVerdict v = BottleContrast::Judge(BottleContrast::Look(c.skin), c.surface);
        EXPECT_EQ(v.contrast >= BottleContrast::MIN_CONTRAST, c.standsOut) << c.what << ": " << v.contrast;
        EXPECT_EQ(v.part, c.part) << c.what;
    }
}

}  // namespace
}  // namespace colorcheck
