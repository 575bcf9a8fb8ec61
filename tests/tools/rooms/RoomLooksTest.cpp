// The room palettes: every colour set of a room type keeps the tops the bottle lands on (the
// furniture of that type's layouts) apart from the wall behind them, and the floor apart from the
// wall.

#include "game/GameTestSupport.h"
#include "tools/rooms/props/RoomLooks.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;
using rooms::Json;
using Rgb = std::array<float, 3>;

// Least colour difference (CIE76 in Lab, 0..100+) between a wall and what stands in front of it:
// about 10 is told apart at a glance, 20 and more stands out.
constexpr float LEAST_DIFFERENCE = 16.0f;
// The wallpapers are light greys: they darken the wall colour by about this much on average.
constexpr float WALLPAPER_SHADE = 0.92f;

Rgb Hex(const std::string& h) {
    auto at = [&](int i) { return float(std::stoi(h.substr(size_t(1 + 2 * i), 2), nullptr, 16)) / 255.0f; };
    return {at(0), at(1), at(2)};
}

std::array<float, 3> Lab(const Rgb& c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    const float r = lin(c[0]), g = lin(c[1]), b = lin(c[2]);
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

float Difference(const Rgb& a, const Rgb& b) {
    const auto p = Lab(a), q = Lab(b);
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}

// The colour a top shows: its material colour times the mean of its texture's colours.
Rgb Shown(const Json& material) {
    Rgb c = Hex(material.value("color", "#ffffff"));
    if (material.contains("texture") && material["texture"].is_object() &&
        material["texture"].contains("colors")) {
        Rgb mean{0, 0, 0};
        const Json& colors = material["texture"]["colors"];
        for (const Json& t : colors)
            for (int i = 0; i < 3; ++i)
                mean[size_t(i)] += Hex(t.get<std::string>())[size_t(i)] / float(colors.size());
        for (int i = 0; i < 3; ++i) c[size_t(i)] *= mean[size_t(i)];
    }
    return c;
}

// Every part of a prop with both a renderer and a collider: what the bottle lands on.
void Tops(const Json& o, const std::string& prop, std::vector<std::pair<std::string, Rgb>>& out) {
    bool collider = false;
    const Json* material = nullptr;
    // The components are read in place: value() would hand back a copy that dies with the loop.
    static const Json NONE = Json::array();
    const Json& components = o.contains("components") ? o["components"] : NONE;
    for (const Json& c : components) {
        if (c.value("type", "") == "BoxCollider") collider = true;
        if (c.value("type", "") == "MeshRenderer" && c.contains("material")) material = &c["material"];
    }
    if (collider && material && material->is_object())
        out.push_back({prop + "/" + o.value("name", ""), Shown(*material)});
    for (const Json& child : o.value("children", Json::array())) Tops(child, prop, out);
}

Json ReadJson(const fs::path& p) {
    return Json::parse(game::test::ReadWholeFile(p.string()));
}

TEST(RoomLooks, EveryColourSetKeepsTheFurnitureTopsAndTheFloorApartFromTheWall) {
    const fs::path assets = HF_SOURCE_ASSETS_DIR;
    std::map<std::string, Json> props;
    for (auto& e : fs::recursive_directory_iterator(assets / "props"))
        if (e.path().extension() == ".json") props[e.path().stem().string()] = ReadJson(e.path());
    std::map<std::string, std::set<std::string>> used;  // room type -> props on its routes
    for (const char* folder : {"rooms", "pieces"})
        for (auto& e : fs::directory_iterator(assets / "layouts" / folder)) {
            const Json layout = ReadJson(e.path());
            for (const Json& step : layout["props"])
                if (step.contains("prop")) used[layout["roomType"]].insert(step["prop"].get<std::string>());
        }
    ASSERT_EQ(used.size(), 7u);
    for (const auto& [type, names] : used) {
        const auto& sets = rooms::PaletteOf(type);
        EXPECT_GE(sets.size(), 4u) << type;
        for (const rooms::ColorSet& set : sets) {
            Rgb wall = Hex(set.wall);
            for (float& v : wall) v *= WALLPAPER_SHADE;
            EXPECT_GE(Difference(wall, Hex(set.floor)), LEAST_DIFFERENCE)
                << type << " " << set.wall << " floor";
            for (const std::string& name : names) {
                ASSERT_TRUE(props.count(name)) << name;
                std::vector<std::pair<std::string, Rgb>> tops;
                Tops(props[name], name, tops);
                for (const auto& [part, color] : tops)
                    EXPECT_GE(Difference(wall, color), LEAST_DIFFERENCE)
                        << type << " wall " << set.wall << ": " << part;
            }
        }
    }
}

}  // namespace
