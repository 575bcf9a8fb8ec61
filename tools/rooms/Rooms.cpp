/*
 * Turns hand-written room layouts into room templates by flying a simulated bottle along each
 * route and standing the next prop where the bottle comes down. Generate reads the flight settings
 * from the bottle's template, has the props written, then passes both to WriteRooms, which parses
 * the layouts, builds each one through BuildFitted and BuildRoom, and writes the result along with
 * the room lists, the planned taps and a set of fixed templates such as the entry and finish
 * rooms. The templates are assembled as Json trees whose components refer to children by path, so
 * child names and those paths must change together. Output goes through WriteIfChanged, which
 * collects changed files and errors in a GenerateReport. The order matters: flight before props,
 * props before rooms, and the room lists only after each layout has parsed.
 */
#include "tools/rooms/Rooms.h"
#include "tools/rooms/props/PropFamilies.h"

#include "engine/core/Template.h"
#include "game/core/PlayerBottleManager.h"
#include "game/data/RoomType.h"
#include "tools/rooms/FinishDressing.h"
#include "tools/rooms/ForegroundDressing.h"
#include "tools/rooms/JsonWriter.h"
#include "tools/rooms/Props.h"
#include "tools/rooms/RoomLayout.h"
#include "tools/rooms/TitlePosters.h"
#include "tools/rooms/props/RoomLooks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

namespace rooms {

namespace {

using game::BottleFlight::FreeFlight;
using game::BottleFlight::Params;

// Prepared rooms reach this far to the left of their start, where the hidden entry room leaves
// nothing to see.
constexpr float LEFT_MARGIN = 5.0f;
// The finish boxes stand at +1.5, +3 and +4.5 from the finish room's start; their trigger
// volumes are this wide and tall.
constexpr float FINISH_BOX_WIDTH = 1.5f;
constexpr float FINISH_TRIGGER_HEIGHT = 3.2f;
// The finish room's length, and how far its shell runs on beyond its end point.
constexpr float FINISH_LENGTH = 9.0f;
// BuildRoom adds this and FINISH_LENGTH to the shell of a room with its own wallpaper, and
// FinishRoom ends its own shell at the same sum, 9 + 4 = 13 units from its start. Change them
// together for both, or one wall ends before the other.
constexpr float FINISH_SHELL_BEYOND = 4.0f;

// Used both as the prefab path inside each coin and as the file WriteRooms writes the burst to, so
// the two cannot drift apart.
const char* COIN_BURST = "props/common/CoinBurst.json";

// The look of one room type as Shell needs it: textures, the panel, a starting colour set and the
// pilaster's colour.
struct Theme {
    std::string type;
    Json floor;       // neutral: the floor colour tints it
    Json wall;        // the first wallpaper; the colourer lays the level's own
    Json wainscot;    // null: none
    ColorSet colors;  // the type's first colour set, what a room shows before it is painted
    std::string trim;
};

// Describes a texture by its kind and colours. The keys of `extra` are copied last, so an extra
// called "kind" or "colors" would replace the one set here.
Json Tex(const std::string& kind, std::initializer_list<std::string> colors, Json extra = Json::object()) {
    Json t = {{"kind", kind}, {"colors", Json::array()}};
    for (auto& c : colors) t["colors"].push_back(c);
    for (auto it = extra.begin(); it != extra.end(); ++it) t[it.key()] = it.value();
    return t;
}

// Starts from a plain look (first wallpaper, first colour set, no panel, white trim) and changes
// only what a type needs; types not named below keep that look. Both the wallpaper list and the
// type's palette must hold at least one entry, because front() is taken without a check.
Theme ThemeFor(const std::string& type) {
    Theme t{type, FloorTexture(type), Wallpapers().front(), nullptr, PaletteOf(type).front(), "#ffffff"};
    // Lower panels in neutral finishes, which sit with every colour set of their type.
    if (type == "Bethroom")
        t.wainscot = Tex("tiles", {"#ffffff", "#d5dde2"}, {{"count", Json::array({6, 3})}, {"grout", 0.05}});
    if (type == "Kitchen")
        t.wainscot = Tex("tiles", {"#ffffff", "#d9e0e6"}, {{"count", Json::array({8, 4})}, {"grout", 0.05}});
    if (type == "Garage") t.wainscot = Tex("stripes", {"#ffd60a", "#2b2d42"}, {{"count", 10}});
    // Both stripes have the same colour, so the panel shows as one plain band.
    if (type == "Gym") t.wainscot = Tex("stripes", {"#ee6c4d", "#ee6c4d"}, {{"count", 2}});
    if (type == "Garage") t.trim = "#ffd60a";
    if (type == "Gym") t.trim = "#ee6c4d";
    if (type == "Simpsons") t.trim = "#9d4edd";
    return t;
}

// A box centred on `c`. The collider, when asked for, has the same size as the mesh, so what is
// seen and what is hit agree.
Json Part(const std::string& name, Vec3 c, Vec3 size, const Json& material, bool collider = false) {
    Json comps = Json::array({Renderer(BoxMesh(size), material)});
    if (collider) comps.push_back(BoxColliderComp(size));
    return Object(name, c, comps);
}

// The floor (on the Ground layer), the back wall with its lower panel and skirting, and a pilaster
// where the room begins; the shell's colourer paints them for the level. `endX` is the room's end
// point (the wallpaper repeats twice per unit of it). A cartoon-family room also has two side
// walls, standing behind the plane of flight, that the VIP view takes away, and a garden view the
// colourer shows.
Json Shell(const Theme& theme, float x0, float x1, float endX) {
    const float len = x1 - x0, mid = (x0 + x1) / 2;
    // The floor reaches from FLOOR_FRONT to the back face of the back wall. That wall is 0.2 thick
    // and centred at WALL_Z + 0.1, so its visible face lies exactly at WALL_Z and the parts below
    // are placed against that.
    const float depth = WALL_Z + 0.2f - FLOOR_FRONT, zMid = (WALL_Z + 0.2f + FLOOR_FRONT) / 2;
    const bool cartoon = theme.type == "Simpsons";
    const std::array<float, 2> paperScale{2.0f * endX, 3.5f};
    // The colourer has to stay the shell's first component, because GiveOwnWallpaper reaches it as
    // components[0].
    Json shell = Object("Shell", {}, Json::array({ShellColorizer(cartoon)}));
    // Centred at -0.1 and 0.2 thick, the floor has its top at y = 0, the height on which props
    // with a zero root stand. It is the one part of the shell with a collider.
    Json floor = Part("Floor", {mid, -0.1f, zMid}, {len, 0.2f, depth},
                      Mat(theme.colors.floor, theme.floor, {len / 2.0f, depth / 2.0f}, 0.3f), true);
    floor["layer"] = "Ground";
    floor["components"].push_back({{"type", "SoundOnGroundCollision"}});  // what lands on it sounds
    AddChild(shell, floor);
    AddChild(shell, Part("BackWall", {mid, WALL_HEIGHT / 2, WALL_Z + 0.1f}, {len, WALL_HEIGHT, 0.2f},
                         WallMat(theme.colors.wall, theme.wall, paperScale)));
    if (!theme.wainscot.is_null())
        AddChild(shell, Part("Panel", {mid, 0.75f, WALL_Z - 0.02f}, {len, 1.5f, 0.04f},
                             Mat("#ffffff", theme.wainscot, {len / 1.5f, 1}, 0.4f)));
    // The layers stand out from the wall by different amounts so that no two front faces share a
    // plane: the panel by 0.04, the skirting by 0.06 + 0.04 = 0.10 and the pilaster by 0.05 + 0.06
    // = 0.11.
    AddChild(shell,
             Part("Skirting", {mid, 0.12f, WALL_Z - 0.06f}, {len, 0.24f, 0.08f}, Mat(theme.colors.plintus)));
    AddChild(shell, Part("Pilaster", {0, WALL_HEIGHT / 2, WALL_Z - 0.05f}, {0.22f, WALL_HEIGHT, 0.12f},
                         Mat(theme.trim, nullptr, {1, 1}, 0.3f)));
    if (cartoon) {
        // The side walls stop at z = 0.3, while the bottle reaches only 0.35 / 2 = 0.175 behind
        // the plane of flight, which leaves 0.125 between them.
        const float back = WALL_Z, front = 0.3f;  // the bottle (0.35 deep) flies at z = 0
        // These walls stand at the start and end points, not at the shell's ends, so a prepared
        // room's left margin lies outside them.
        for (auto [name, x] : {std::pair{"SideWallLeft", 0.0f}, std::pair{"SideWallRight", endX}})
            AddChild(shell,
                     Part(name, {x, WALL_HEIGHT / 2, (back + front) / 2}, {0.16f, WALL_HEIGHT, back - front},
                          WallMat(theme.colors.wall, theme.wall, {1, 3.5f})));
        // The view's parts are stacked towards the viewer in small z steps, with front faces at
        // -0.01 for the frame, -0.03 sky, -0.045 far hill, -0.05 hill, -0.06 sun and cloud and
        // -0.085 mullion. Reordering the depths changes what covers what.
        Json view = Object("GardenView", {endX * 0.62f, 6.0f, WALL_Z - 0.03f});
        view["active"] = false;
        AddChild(view, Part("Frame", {0, 0, 0.01f}, {2.6f, 1.8f, 0.04f}, Mat("#ffffff")));
        AddChild(view, Part("Sky", {0, 0, -0.02f}, {2.3f, 1.5f, 0.02f}, UnlitMat("#8ecae6")));
        AddChild(view, Part("Hill", {-0.35f, -0.5f, -0.04f}, {1.6f, 0.5f, 0.02f}, UnlitMat("#52b788")));
        AddChild(view, Part("FarHill", {0.5f, -0.42f, -0.035f}, {1.3f, 0.66f, 0.02f}, UnlitMat("#74c69d")));
        AddChild(view,
                 Object("Sun", {0.75f, 0.38f, -0.05f},
                        Json::array({Renderer(CylinderMesh(0.2f, 0.02f), UnlitMat("#ffd23f"))}), {90, 0, 0}));
        AddChild(
            view,
            Object("Cloud", {-0.5f, 0.35f, -0.05f},
                   Json::array({Renderer(RoundedBoxMesh({0.6f, 0.2f, 0.02f}, 0.09f), UnlitMat("#ffffff"))})));
        AddChild(view, Part("Mullion", {0, 0, -0.07f}, {0.06f, 1.5f, 0.03f}, Mat("#ffffff")));
        AddChild(shell, view);
    }
    return shell;
}

// Gives the shell's colourer the room's own wallpaper, over a shell `length` long. While such a room
// is alive the colourer switches off the wall, floor and skirting of the rooms painted after it
// (for a prepared room: the finish room), so its shell runs on under the finish room.
void GiveOwnWallpaper(Json& shell, const OwnWallpaper& paper, float length, const std::string& room) {
    // The repeat count follows from the size of one tile, so the pattern keeps its scale however
    // long the shell is: 25 units with a tile 2.5 wide give 10 repeats. Neither tile size may be
    // zero.
    Json material =
        WallMat("#ffffff", paper.texture, {length / paper.tileWidth, WALL_HEIGHT / paper.tileHeight});
    // The room's name goes into the material's name, so rooms with different names give their
    // wallpapers different ones.
    material["name"] = room + "Wallpaper";
    // Shell puts its colourer first among its components; the settings would land on another
    // component if that order changed.
    Json& colourer = shell["components"][0];
    colourer["customMaterial"] = material;
    colourer["floorColor"] = paper.floorColor;
    colourer["plintusColor"] = paper.plintusColor;
}

// A coin on its holder: the holder decides whether it shows, the coin pays when flown through.
Json CoinHolder(int index, Vec3 at) {
    // The holder and its coin refer to each other by paths from the room, "Coins/Coin1" and
    // "Coins/Coin1/Coin" for index 1. They work only if the holder is added under the room's
    // "Coins" child, as BuildRoom does, and if each index is used once in a room.
    const std::string holder = "Coin" + std::to_string(index);
    Json coin =
        Object("Coin", {},
               Json::array({
                   {{"type", "CollectibleCoin"}, {"enabler", "Coins/" + holder}, {"psPrefab", COIN_BURST}},
                   {{"type", "SphereCollider"}, {"radius", 0.38f}, {"isTrigger", true}},
                   {{"type", "TweenAnimation"},
                    {"kind", "LocalRotate"},
                    {"to", V(0, 360, 0)},
                    {"relative", true},
                    {"duration", 1.6f},
                    {"ease", "Linear"},
                    {"loops", -1}},
               }));
    // The disc's radius of 0.28 is smaller than the trigger's 0.38, so a bottle that passes just
    // beside the visible coin still collects it.
    Json coinMat = {{"color", "#ffd23f"}, {"colors", {{"_EmissionColor", "#5a3d00"}}}, {"smoothness", 0.9f}};
    AddChild(coin, Object("Disc", {}, Json::array({Renderer(CylinderMesh(0.28f, 0.07f, 28), coinMat)}),
                          {90, 0, 0}));
    AddChild(coin,
             Object("Star", {0, 0, -0.04f},
                    Json::array({Renderer(CylinderMesh(0.16f, 0.02f, 5), Mat("#fff3b0"))}), {90, 0, 0}));
    Json h = Object(
        holder, at,
        Json::array({{{"type", "CollectibleEnabler"}, {"collectibleCoin", "Coins/" + holder + "/Coin"}}}));
    AddChild(h, coin);
    return h;
}

// A placed prop: a copy of its template, or, when the layout gives settings for its components, the
// template's root written out with the settings merged into those components' fields.
Json PlacedProp(const PropInfo& p, const std::string& name, Vec3 at, const Json& settings) {
    // Without settings the room holds a reference to the prop's file. With settings it holds a
    // full copy, so a later change to the prop reaches such a room only when the room is generated
    // again.
    if (settings.empty()) return {{"name", name}, {"template", p.file}, {"position", V(at)}};
    Json o = p.root;
    o["name"] = name;
    o["position"] = V(at);
    // Settings are looked up by component type: each component of that type gets them, and a type
    // the root does not have is passed over silently. A field's value is replaced whole, not
    // merged with the old one.
    for (Json& c : o["components"])
        if (settings.contains(c.value("type", "")))
            for (auto& [field, value] : settings[c["type"].get<std::string>()].items()) c[field] = value;
    return o;
}

// Picks the solid a step lands on. An index of 0 or more names it, and one past the end throws; a
// negative index takes the widest solid, the first of them when several are equally wide, and
// needs a prop with at least one solid.
const Solid& LandingTop(const PropInfo& p, int index) {
    if (index >= 0) return p.solids.at(size_t(index));
    return *std::max_element(p.solids.begin(), p.solids.end(),
                             [](const Solid& a, const Solid& b) { return a.x1 - a.x0 < b.x1 - b.x0; });
}

// Where a kick from (x, y) comes down through height `target` (the free flight, no obstacles),
// followed at 1 ms steps.
float LandingX(const Params& flight, float x, float y, float target, float secondTap) {
    // The flight starts with a kick at once. A `secondTap` above 0 adds a second kick that many
    // seconds later, and 0 or less means a single kick. With 0.25 the second kick comes after
    // about 250 steps, unless the bottle has already come down by then.
    FreeFlight f(flight, {x, y});
    f.Kick();
    float t = 0;
    bool second = secondTap > 0;
    // The step limit is 100 seconds of flight, so a flight that does not come down to the target
    // ends too. In that case the last x is returned as it is, without the landing shortfall taken
    // off.
    for (int i = 0; i < 100000; ++i) {
        if (second && t >= secondTap) {
            f.Kick();
            second = false;
        }
        f.Step(0.001f);
        t += 0.001f;
        // Only a falling bottle counts as landing; otherwise a target above the start would be met
        // on the way up.
        if (f.velocity.y < 0 && f.position.y <= target)
            return f.position.x - game::BottleFlight::LANDING_SHORTFALL;
    }
    return f.position.x;
}

// What one build yields. BuildRoom fills it by position in its return statement, so the order of
// the fields must match the order there.
struct Built {
    Json room;
    bool ok = true;
    std::vector<Kick> kicks;  // the planned taps, the last one leaving the room
    // BuildFitted reads this and `lastHalf` to work out how far to shift the last landing.
    float offBy = 0;          // how much further the room runs than its last kick planned
    float lastHalf = 1;       // half the width of the last landing top, less its margins
    std::string log;          // the route's check, kick by kick
};

// Lays out and checks one room. The first half moves a planned point (x, y) from landing to
// landing and places the props under it; the second half flies the same kicks over the finished
// set of solids and writes the room tree. A failed check is reported in `ok`, but the room is
// still built.
Built BuildRoom(const RoomLayout& spec, const Params& flight, const std::map<std::string, PropInfo>& props,
                bool quiet) {
    const Theme theme = ThemeFor(spec.type);
    std::vector<Placed> placed;
    std::vector<Solid> solids;
    std::vector<Kick> kicks;
    std::vector<std::array<float, 2>> landings;  // planned
    Json furniture = Object("Furniture", {});
    // Adds a prop to the list of placed props, to the solids in room coordinates and to the
    // furniture tree. The name must be a key of `props`, or at() throws.
    auto place = [&](const std::string& name, Vec3 at, int n, const Json& settings) {
        const PropInfo& p = props.at(name);
        // Keeps a pointer into `props`, which stays valid because the map is not changed during
        // the build.
        placed.push_back({&p, at});
        for (Solid s : p.solids) {
            // A prop set back or forward (an extra's z) may leave the plane of flight.
            if (s.z0 + at.z > flight.box.z / 2 || s.z1 + at.z < -flight.box.z / 2) continue;
            solids.push_back({s.x0 + at.x, s.x1 + at.x, s.y0 + at.y, s.y1 + at.y, s.landable});
        }
        AddChild(furniture, PlacedProp(p, name + (n ? std::to_string(n) : ""), at, settings));
    };

    // Lay the route out: each prop goes where the previous kick comes down.
    float x = spec.spawnX, y = 0;
    // Counts placed props over both the route and the extras, so the suffixes do not repeat: props
    // A, B and A again become A, B1 and A2. A step that reuses the previous prop does not advance
    // it.
    int n = 0;
    // A prop that carries the bottle (a ride) moves it on before its next kick.
    Vec3 carry;
    // Makes the kick for leaving the current prop and moves the planned point by the prop's carry,
    // so it has to run before LandingX reads x and y. Clearing `carry` afterwards makes each ride
    // count once.
    auto carried = [&](float secondTap) {
        Kick k{secondTap, carry.x, carry.y};
        x += carry.x;
        y += carry.y;
        carry = {};
        return k;
    };
    // On entering each turn, x and y are the point where the bottle stands after the previous
    // step. Each step adds exactly one entry to `landings`, so saveAt and tutorialAt can use step
    // numbers as indices into it.
    for (size_t i = 0; i < spec.steps.size(); ++i) {
        const Step& s = spec.steps[i];
        // A step without a prop needs one placed before it, so the first step of a layout must
        // name its prop. Its `top` must also be a real index, since the widest-solid fallback of
        // LandingTop is not used here.
        if (s.prop.empty()) {
            // Another top of the prop placed last (the upper bunk over the lower one).
            const Solid& top = placed.back().prop->solids.at(size_t(s.top));
            const Kick k = carried(s.secondTap);
            // The prop already stands, so here x is simply where the flight comes down to that
            // height. Whether the top really lies under that point is left to the route check
            // further down.
            x = LandingX(flight, x, y, top.y1 + placed.back().at.y, s.secondTap);
            kicks.push_back(k);
            y = top.y1 + placed.back().at.y;
            landings.push_back({x, y});
            continue;
        }
        const PropInfo& p = props.at(s.prop);
        const Solid& top = LandingTop(p, s.top);
        const float topY = top.y1 + s.rootY;
        // The first prop stands under the spawn point and has no kick leading to it; from the
        // second step on, one kick is recorded for each step.
        if (i > 0) {
            const Kick k = carried(s.secondTap);
            x = LandingX(flight, x, y, topY, s.secondTap);
            Kick kick = k;
            // The prop for this step has not been placed yet, so placed.back() is still the one
            // the bottle is leaving. Calling place() earlier would ask the wrong prop.
            kick.thrown = !placed.empty() && ThrowsTheBottle(placed.back().prop->root);
            kicks.push_back(kick);
        }
        const float half = (top.x1 - top.x0) / 2;
        const float centre = (top.x0 + top.x1) / 2;
        // `aim` says where on the top the bottle lands: 0 is the middle, and 1 or -1 is 0.2 short
        // of the right or left edge. For a top from -1 to 1, with x = 5 and aim = 1, the root goes
        // to 5 - 0 - 0.8 = 4.2, so the bottle lands 0.8 right of the middle.
        const float rootX = x - centre - s.aim * (half - 0.2f);
        place(s.prop, {rootX, s.rootY, 0}, n++, s.settings);
        y = topY;
        landings.push_back({x, y});
        // The ride is only remembered here; it takes effect when the next kick, or the leaving
        // kick, is made.
        carry = p.carry;
    }
    // Measured before the extras are placed, so an extra does not make the room longer.
    float lastRight = 0;
    for (const Solid& s : solids) lastRight = std::max(lastRight, s.x1);
    // The room ends where the last kick hands the bottle on: into the first finish box, or onto
    // the next piece's first top.
    const Kick leaving = carried(spec.leavingSecondTap);
    const float onward = LandingX(flight, x, y, spec.prepared ? 0.9f : 1.0f, spec.leavingSecondTap);
    // A prepared room puts the end point 1.3 before the landing. If the last kick comes down at
    // 12.3, the length is 11, the first finish box is centred at 12.5 and the bottle lands 0.2
    // left of its middle.
    float length = spec.prepared ? onward - 1.3f : onward - PIECE_ENTRY_X;
    const float planned = length;
    // The room must also contain its last solid with 0.15 to spare. With a planned length of 10
    // and a solid ending at 10.1, the room becomes 10.25 long and the hand-over is off by 0.25,
    // which is what BuildFitted tries to remove.
    length = std::max(length, lastRight + 0.15f);
    Kick leavingKick = leaving;
    leavingKick.thrown = !placed.empty() && ThrowsTheBottle(placed.back().prop->root);
    // With this one, `kicks` has as many entries as the layout has steps: one for each step after
    // the first, and the kick that leaves the room.
    kicks.push_back(leavingKick);

    for (const Extra& e : spec.extras) place(e.prop, e.at, n++, e.settings);

    // Check the route over everything placed, as the bottle will meet it.
    std::string report;
    std::vector<std::array<float, 2>> apexes, flown;
    // The x the bottle must reach to pass the check. For a prepared room it is the left edge of
    // the first finish trigger, length + 1.5 - 0.75; for a piece it is 0.4 past the end point.
    const float finishX = spec.prepared ? length + 1.5f - FINISH_BOX_WIDTH / 2 : length + 0.4f;
    const bool ok =
        CheckRoute(flight, solids, landings[0][0], landings[0][1], kicks, finishX, report, &apexes, &flown);
    std::ostringstream log;
    if (!quiet)
        log << spec.name << (ok ? ": route ok" : ": ROUTE FAILS") << ", length " << length
            << ", handover off by " << length - planned << "\n"
            << report;
    if (!spec.prepared && !quiet) {
        // A piece is entered wherever the previous one lets the bottle go: try the entry further
        // left and right with single kicks only.
        for (float shift : {-0.6f, 0.6f}) {
            std::string r;
            // Default kicks, as many as the real route has, stand in for the planned ones. The
            // outcome goes only into the log and does not change `ok`.
            std::vector<Kick> single(kicks.size());
            const bool entryOk =
                CheckRoute(flight, solids, landings[0][0] + shift, landings[0][1], single, finishX, r);
            log << "  entry shifted by " << shift << (entryOk ? ": single kicks win" : ": needs timing")
                << "\n";
        }
    }

    // Only a prepared room gets the left margin; a piece starts exactly at 0, where the one before
    // it ends.
    const float x0 = spec.prepared ? -LEFT_MARGIN : 0.0f;
    Json room = Object(spec.name, {});
    Json savePaths = Json::array();
    // The paths count from 1 and must match the names given to the SavePoints children below.
    for (size_t i = 0; i < spec.saveAt.size(); ++i)
        savePaths.push_back("SavePoints/Save" + std::to_string(i + 1));
    room["components"] = Json::array({
        {{"type", "LevelDef"},
         {"startPoint", "StartPoint"},
         {"endPoint", "EndPoint"},
         {"spawnPoint", "SpawnPoint"},
         {"savePoints", savePaths},
         {"canBeSpawnRoom", true},
         {"roomType", spec.type},
         {"simpsonsHasGreen", spec.simpsonsHasGreen}},
        {{"type", "SaveDotConstructor"}, {"_level", "."}, {"showSaveDot", true}},
    });
    AddChild(room, Object("StartPoint", {}));
    AddChild(room, Object("EndPoint", {length, 0, 0}));
    // The bottle spawns on the first prop's top, the same point the route check starts from.
    AddChild(room, Object("SpawnPoint", {landings[0][0], landings[0][1], 0}));
    Json saves = Object("SavePoints", {});
    for (size_t i = 0; i < spec.saveAt.size(); ++i) {
        // `saveAt` holds step numbers, and a save point sits on that step's planned landing. A
        // number past the last step throws.
        auto& l = landings.at(size_t(spec.saveAt[i]));
        AddChild(saves, Object("Save" + std::to_string(i + 1), {l[0], l[1], 0}));
    }
    AddChild(room, saves);
    // The longer shell is only for the wallpaper; the end point and the end passed to Shell stay
    // at `length`.
    const float shellEnd = spec.wallpaper ? length + FINISH_LENGTH + FINISH_SHELL_BEYOND : length;
    Json shell = Shell(theme, x0, shellEnd, length);
    if (spec.wallpaper) GiveOwnWallpaper(shell, *spec.wallpaper, shellEnd - x0, spec.name);
    AddChild(room, shell);
    AddChild(room, furniture);
    AddChild(room, ForegroundDressing(spec.type, x0, length));
    Json coins = Object("Coins", {});
    int coinCount = 0;
    // The kick with index i - 1 is the one that lands on step i, so a coin asked for on step 2
    // hangs 0.5 above apexes[1]. The bound on `apexes` covers a route with fewer recorded apexes
    // than steps. The kick that leaves the room gets no coin, nor does a wish on step 0, which has
    // no kick before it.
    for (size_t i = 1; i < spec.steps.size() + 1 && i - 1 < apexes.size(); ++i) {
        const bool want = i < spec.steps.size() ? spec.steps[i].coin : false;
        if (!want) continue;
        auto& a = apexes[i - 1];
        AddChild(coins, CoinHolder(++coinCount, {a[0], a[1] + 0.5f, 0}));
    }
    if (coinCount) AddChild(room, coins);
    // A negative value means no tutorial. The trigger is centred 0.75 above the landing and is 0.7
    // high, so it covers 0.4 to 1.1 above the top and not the top itself.
    if (spec.tutorialAt >= 0) {
        auto& l = landings.at(size_t(spec.tutorialAt));
        AddChild(room, Object("TutorialTrigger", {l[0], l[1] + 0.75f, 0},
                              Json::array({{{"type", "TutorialTrigger"}, {"debug", false}},
                                           BoxColliderComp({0.6f, 0.7f, 1.0f}, {}, true)})));
    }
    // Looks back for the last step that names a prop, the same one whose aim BuildFitted changes.
    // A top 2 wide gives 1 - 0.2 = 0.8; the floor of 0.1 keeps the later division finite for a
    // narrow top.
    float lastHalf = 1;
    for (size_t i = spec.steps.size(); i-- > 0;)
        if (!spec.steps[i].prop.empty()) {
            const Solid& t = LandingTop(props.at(spec.steps[i].prop), spec.steps[i].top);
            lastHalf = std::max(0.1f, (t.x1 - t.x0) / 2 - 0.2f);
            break;
        }
    return {room, ok, kicks, length - planned, lastHalf, log.str()};
}

// Builds a room; when its last top reaches past the planned end, moves the last landing further
// right on that top (at most to its safe edge) so the hand-over stays where it was planned.
Built BuildFitted(RoomLayout spec, const Params& flight, const std::map<std::string, PropInfo>& props,
                  bool quiet) {
    // `spec` is a copy, so changing its aim leaves the caller's layout alone. The trial builds are
    // quiet because only the last one's log is wanted.
    Built b = BuildRoom(spec, flight, props, true);
    // Tries at most four times and accepts an error of up to 0.02. If another solid reaches
    // further right than the last prop, or the aim is already at 1, the room simply stays longer
    // than planned.
    for (int tries = 0; tries < 4 && b.offBy > 0.02f; ++tries) {
        for (size_t i = spec.steps.size(); i-- > 0;)
            if (!spec.steps[i].prop.empty()) {
                // Dividing by the usable half-width turns a distance into a change of aim. With
                // offBy 0.2 and lastHalf 0.8 the aim rises by 0.25, which moves the prop 0.25 *
                // 0.8 = 0.2 to the left while the bottle still comes down at the same x.
                spec.steps[i].aim = std::min(1.0f, spec.steps[i].aim + b.offBy / b.lastHalf);
                break;
            }
        b = BuildRoom(spec, flight, props, true);
    }
    // Builds once more from the settled layout, this time with the caller's `quiet`, so the log
    // describes the room that is written.
    return BuildRoom(spec, flight, props, quiet);
}

// ---- The rooms around the play ----

Json EntryRoom() {
    const Theme theme = ThemeFor("LivingRoom");
    const float length = 6.0f;
    Json room = Object("EntryRoom", {});
    room["components"] = Json::array({{{"type", "LevelDef"},
                                       {"startPoint", "StartPoint"},
                                       {"endPoint", "EndPoint"},
                                       {"canBeSpawnRoom", false},
                                       {"roomType", "Bethroom"},
                                       {"simpsonsGreenFence", "GreenFence"}}});
    AddChild(room, Object("StartPoint", {}));
    AddChild(room, Object("EndPoint", {length, 0, 0}));
    // The shell starts 4 units before the start point, so there is wall and floor to the left of
    // where the room begins.
    Json shell = Shell(theme, -4.0f, length, length);
    AddChild(room, shell);
    // The front door and a coat rack: the house begins here.
    Json door = Object("FrontDoor", {2.5f, 0, 0});
    AddChild(door, Part("Frame", {0, 1.3f, WALL_Z - 0.04f}, {1.5f, 2.7f, 0.08f}, Mat("#ffffff")));
    AddChild(door, Part("Door", {0, 1.25f, WALL_Z - 0.09f}, {1.25f, 2.5f, 0.06f},
                        Mat("#e76f51", nullptr, {1, 1}, 0.4f)));
    AddChild(door, Object("Knob", {0.45f, 1.2f, WALL_Z - 0.15f},
                          Json::array({Renderer(SphereMesh(0.06f), Mat("#f2c14e", nullptr, {1, 1}, 0.8f))})));
    AddChild(door, Part("Mat", {0, 0.01f, 0.2f}, {1.6f, 0.02f, 1.0f},
                        Mat("#ffffff", Tex("stripes", {"#bc6c25", "#dda15e"}, {{"count", 6}}))));
    AddChild(room, door);
    AddChild(room, {{"name", "Plant"}, {"template", "props/common/Plant.json"}, {"position", V(4.6f, 0, 0)}});
    AddChild(
        room,
        {{"name", "Picture"}, {"template", "props/common/FlowerPicture.json"}, {"position", V(0.3f, 0, 0)}});
    // A green hedge in front of the house, shown when a cartoon-family level begins.
    Json fence = Object("GreenFence", {});
    // Hidden at first; the LevelDef above refers to it by the name "GreenFence". The hedges are
    // 1.7 wide at steps of 1.8, which leaves gaps of 0.1, and they stand at z = -1.6, in front of
    // the plane of flight.
    fence["active"] = false;
    for (int i = 0; i < 5; ++i)
        AddChild(fence,
                 Object("Hedge", {-3.0f + i * 1.8f, 0.55f, -1.6f},
                        Json::array({Renderer(RoundedBoxMesh({1.7f, 1.1f, 0.7f}, 0.3f), Mat("#52b788"))})));
    AddChild(room, fence);
    return room;
}

// The finish boxes are not part of this room; they are separate templates from FinishBoxes, and
// only their surroundings are built here.
Json FinishRoom() {
    const Theme theme = ThemeFor("LivingRoom");
    const float length = FINISH_LENGTH;
    Json room = Object("FinishRoom", {});
    room["components"] = Json::array({{{"type", "LevelDef"},
                                       {"startPoint", "StartPoint"},
                                       {"endPoint", "EndPoint"},
                                       {"canBeSpawnRoom", false},
                                       {"roomType", "Bethroom"}}});
    AddChild(room, Object("StartPoint", {}));
    AddChild(room, Object("EndPoint", {length, 0, 0}));
    Json shell = Shell(theme, 0, length + FINISH_SHELL_BEYOND, length);
    // The house ends in a side wall beyond the boxes.
    AddChild(shell, Part("EndWall", {length, WALL_HEIGHT / 2, -1.2f}, {0.4f, WALL_HEIGHT, 4.6f},
                         Mat("#f4efe6", nullptr, {1, 1}, 0.05f)));
    AddChild(room, shell);
    // Bunting over the boxes.
    Json bunting = Object("Bunting", {});
    // Twelve flags run from x = 0.6 to 7.2 in one slow wave: the lowest hangs at about 4.35 near
    // the fourth flag and the highest at about 4.84 near the tenth. The colours repeat after five,
    // and the half turn points the cones downwards.
    const char* colors[] = {"#ff595e", "#ffca3a", "#8ac926", "#1982c4", "#6a4c93"};
    for (int i = 0; i < 12; ++i)
        AddChild(bunting, Object("Flag", {0.6f + i * 0.6f, 4.6f - 0.25f * std::sin(i * 0.55f), WALL_Z - 0.2f},
                                 Json::array({Renderer(
                                     {{"shape", "cone"}, {"radius", 0.2f}, {"height", 0.4f}, {"segments", 3}},
                                     Mat(colors[i % 5]))}),
                                 {180, 0, 0}));
    AddChild(room, bunting);
    AddChild(room, FinishDressing());
    return room;
}

// The system does not start by itself and has no burst of its own. The Finisher in FinishBox
// refers to it by the name "Confetti" and carries the amount, 100, which fits under the limit of
// 300 particles.
Json Confetti() {
    return Object("Confetti", {0, 1.2f, 0},
                  Json::array({{
                      {"type", "ParticleSystem"},
                      {"duration", 1.0f},
                      {"looping", false},
                      {"playOnAwake", false},
                      {"startLifetime", {1.2f, 2.0f}},
                      {"startSpeed", {5.0f, 9.0f}},
                      {"startSize", {0.1f, 0.2f}},
                      {"startColor", "#ff595e"},
                      {"startColor2", "#8ac926"},
                      {"gravityModifier", 0.6f},
                      {"drag", 1.2f},
                      {"maxParticles", 300},
                      {"burstCount", 0},
                      {"shape", "Cone"},
                      {"coneAngle", 35},
                      {"sprite", "Square"},
                      {"angularVelocity", {-360, 360}},
                      {"colorOverLifeEnd", "#ffffff00"},
                  }}),
                  {-90, 0, 0});
}

// A part that is only seen. It has no collider, so decoration built with it can reach past the
// solid shape without changing what the bottle hits.
Json Deco(const std::string& name, Vec3 at, const Json& mesh, const Json& mat, Vec3 rot = {}) {
    return Object(name, at, Json::array({Renderer(mesh, mat)}), rot);
}

// "Land here": a bright arrow bobbing over the box and a ring on its top that pulses, so the
// finish reads as the goal from the first room it comes into view.
Json Beacon(float height) {
    const float arrowY = height + 1.7f;
    // The tracks find their targets by the child names "Arrow" and "Ring". In each track the first
    // and last keys are equal, so the 0.9 second loop has no jump. A key starts with a number,
    // which keeps it a JSON array; a list of pairs that start with strings would become an object.
    Json bob = {{"path", "Arrow"},
                {"property", "position"},
                {"interpolation", "smooth"},
                {"keys", {{0, {0, arrowY, 0}}, {0.45, {0, arrowY - 0.3f, 0}}, {0.9, {0, arrowY, 0}}}}};
    Json glow = {{"path", "Ring"},
                 {"property", "color"},
                 {"interpolation", "smooth"},
                 {"keys", {{0, "#ffe066"}, {0.45, "#fff7cc"}, {0.9, "#ffe066"}}}};
    // The ring grows to 1.12 in x and z only, so it widens without getting thicker.
    Json pulse = {{"path", "Ring"},
                  {"property", "scale"},
                  {"interpolation", "smooth"},
                  {"keys", {{0, {1, 1, 1}}, {0.45, {1.12, 1, 1.12}}, {0.9, {1, 1, 1}}}}};
    Json controller = {
        {"entry", "Invite"},
        {"clips", {{"Invite", {{"loop", true}, {"length", 0.9}, {"tracks", {bob, glow, pulse}}}}}}};
    Json beacon = Object("Beacon", {}, Json::array({{{"type", "Animator"}, {"controller", controller}}}));
    // Stands at the height of the first key in `bob`. For a box 0.95 high that is 2.65, and the
    // arrow dips to 2.35 halfway through the loop.
    Json arrow = Object("Arrow", {0, arrowY, 0});
    AddChild(arrow, Deco("Head", {0, 0, 0}, {{"shape", "cone"}, {"radius", 0.26f}, {"height", 0.42f}},
                         UnlitMat("#ffb703"), {180, 0, 0}));
    AddChild(arrow, Deco("Shaft", {0, 0.38f, 0}, BoxMesh({0.16f, 0.4f, 0.16f}), UnlitMat("#ffb703")));
    AddChild(beacon, arrow);
    AddChild(beacon, Deco("Ring", {0, height + 0.03f, 0}, TorusMesh(0.5f, 0.05f), UnlitMat("#ffe066")));
    return beacon;
}

// The box the bottle must reach: a solid container and a tall trigger volume over it.
Json FinishBox(const std::string& type, const std::function<void(Json&)>& dress, float height) {
    // The root carries the trigger and the finishing components, "Body" the solid collider and
    // "Look" whatever `dress` adds. The trigger is 1.5 wide, as wide as the spacing of the boxes,
    // so neighbouring triggers meet without overlapping.
    Json box = Object("FinishBox_" + type, {});
    box["components"] = Json::array({
        {{"type", "Finisher"}, {"confettis", "Confetti"}, {"confettisAmount", 100}},
        {{"type", "FinishTrigger"}},
        BoxColliderComp({FINISH_BOX_WIDTH, FINISH_TRIGGER_HEIGHT, 1.4f}, {0, FINISH_TRIGGER_HEIGHT / 2, 0},
                        true),
    });
    // `height` sets the top the bottle can stand on and also the height of the beacon, so it has
    // to suit the shape that `dress` draws.
    AddChild(box, Object("Body", {0, height / 2, 0}, Json::array({BoxColliderComp({1.2f, height, 1.0f})})));
    Json look = Object("Look", {});
    dress(look);
    AddChild(box, look);
    AddChild(box, Confetti());
    AddChild(box, Beacon(height));
    return box;
}

// One box for each room type, paired with the type's name, from which WriteRooms makes the file
// name. The last argument of each FinishBox call is the solid height chosen for that look.
std::vector<std::pair<std::string, Json>> FinishBoxes() {
    std::vector<std::pair<std::string, Json>> boxes;
    boxes.push_back(
        {"Bethroom",
         FinishBox(
             "Bethroom",
             [](Json& l) {
                 AddChild(
                     l, Deco("Basket", {0, 0.45f, 0}, CylinderMesh(0.6f, 0.9f),
                             Mat("#ffffff", Tex("checks", {"#f3e1c0", "#d9b98a"}, {{"count", 10}}), {3, 1})));
                 AddChild(l, Deco("Rim", {0, 0.9f, 0}, TorusMesh(0.6f, 0.05f), Mat("#c9a46d")));
                 AddChild(l, Deco("Towel", {0.1f, 0.92f, 0}, SphereMesh(0.45f), Mat("#ffadad")));
                 AddChild(l, Deco("Bow", {0, 1.45f, 0}, TorusMesh(0.18f, 0.06f), Mat("#ffd23f"), {90, 0, 0}));
             },
             0.95f)});
    boxes.push_back(
        {"KidsRoom",
         FinishBox(
             "KidsRoom",
             [](Json& l) {
                 AddChild(l, Deco("Chest", {0, 0.4f, 0}, RoundedBoxMesh({1.2f, 0.8f, 0.9f}, 0.06f),
                                  Mat("#ffffff", Tex("stripes", {"#4d96ff", "#6bcb77"}, {{"count", 6}}))));
                 AddChild(l, Deco("Lid", {0, 0.9f, -0.2f}, RoundedBoxMesh({1.25f, 0.1f, 0.95f}, 0.04f),
                                  Mat("#ffd93d"), {-35, 0, 0}));
                 AddChild(l, Deco("Ball", {0.2f, 0.95f, 0.1f}, SphereMesh(0.25f), Mat("#ff6b6b")));
             },
             0.85f)});
    // Wraps a gift in the given paper and ribbon. The ribbons are 0.02 larger than the gift on the
    // sides they cross, 0.92 against 0.9 and 1.12 against 1.1, so they stand 0.01 proud of its
    // faces instead of sharing a plane with them.
    auto gift = [](const std::string& type, const std::string& paper, const std::string& ribbon) {
        return FinishBox(
            type,
            [=](Json& l) {
                AddChild(l, Deco("Gift", {0, 0.45f, 0}, RoundedBoxMesh({1.1f, 0.9f, 0.9f}, 0.04f),
                                 Mat("#ffffff", Tex("dots", {paper, "#ffffff"}, {{"count", 5}}))));
                AddChild(l, Deco("RibbonV", {0, 0.45f, 0}, BoxMesh({0.16f, 0.92f, 0.92f}), Mat(ribbon)));
                AddChild(l, Deco("RibbonH", {0, 0.45f, 0}, BoxMesh({1.12f, 0.92f, 0.16f}), Mat(ribbon)));
                AddChild(l,
                         Deco("BowL", {-0.15f, 1.0f, 0}, TorusMesh(0.14f, 0.05f), Mat(ribbon), {90, 30, 0}));
                AddChild(l,
                         Deco("BowR", {0.15f, 1.0f, 0}, TorusMesh(0.14f, 0.05f), Mat(ribbon), {90, -30, 0}));
            },
            0.95f);
    };
    boxes.push_back({"LivingRoom", gift("LivingRoom", "#e63946", "#ffd23f")});
    boxes.push_back(
        {"Simpsons",
         FinishBox(
             "Simpsons",
             [](Json& l) {
                 // A striped tub of popcorn for the cartoon sofa's film night.
                 AddChild(
                     l,
                     Deco("Tub", {0, 0, 0},
                          {{"shape", "lathe"},
                           {"profile", {{0, 0}, {0.46, 0}, {0.6, 0.9}, {0.54, 0.9}, {0.4, 0.06}, {0, 0.06}}}},
                          Mat("#ffffff", Tex("stripes", {"#ffffff", "#e63946"}, {{"count", 8}}), {1, 1})));
                 // Seven balls fill the open mouth of the tub. The outermost sits about 0.39 from
                 // the middle and has a radius of 0.15, so it reaches 0.54, just the inner radius
                 // of the rim.
                 const float puffs[][3] = {{0, 0.98f, 0},          {-0.25f, 0.93f, 0.1f},
                                           {0.26f, 0.94f, -0.08f}, {0.1f, 0.95f, 0.3f},
                                           {-0.1f, 0.94f, -0.3f},  {0.3f, 0.9f, 0.25f},
                                           {-0.3f, 0.9f, -0.22f}};
                 for (auto& q : puffs)
                     AddChild(l, Deco("Popcorn", {q[0], q[1], q[2]}, SphereMesh(0.15f), Mat("#fff3c4")));
             },
             0.9f)});
    boxes.push_back(
        {"Kitchen",
         FinishBox(
             "Kitchen",
             [](Json& l) {
                 AddChild(l, Deco("Pot", {0, 0.4f, 0}, CylinderMesh(0.58f, 0.8f),
                                  Mat("#d8dde3", nullptr, {1, 1}, 0.9f)));
                 // The pot is a closed cylinder ending at 0.8, so the soup is set with its surface
                 // at 0.78 + 0.025 = 0.805 to show just above it.
                 AddChild(l, Deco("Soup", {0, 0.78f, 0}, CylinderMesh(0.52f, 0.05f), Mat("#f4a261")));
                 AddChild(l, Deco("HandleL", {-0.68f, 0.65f, 0}, TorusMesh(0.1f, 0.03f), Mat("#2a2a2e"),
                                  {90, 0, 0}));
                 AddChild(l, Deco("HandleR", {0.68f, 0.65f, 0}, TorusMesh(0.1f, 0.03f), Mat("#2a2a2e"),
                                  {90, 0, 0}));
             },
             0.85f)});
    boxes.push_back({"Garage", FinishBox(
                                   "Garage",
                                   [](Json& l) {
                                       AddChild(l, Deco("Tyre", {0, 0.2f, 0}, TorusMesh(0.45f, 0.18f),
                                                        Mat("#2a2a2e", nullptr, {1, 1}, 0.1f)));
                                       // The upper tyre ends at 0.55 + 0.18 = 0.73, just under the
                                       // solid height of 0.75 passed below.
                                       AddChild(l, Deco("Tyre2", {0, 0.55f, 0}, TorusMesh(0.45f, 0.18f),
                                                        Mat("#2a2a2e", nullptr, {1, 1}, 0.1f)));
                                       AddChild(l,
                                                Deco("Cone", {0, 1.0f, 0},
                                                     {{"shape", "cone"}, {"radius", 0.25f}, {"height", 0.6f}},
                                                     Mat("#ff7b00")));
                                   },
                                   0.75f)});
    boxes.push_back(
        {"Gym",
         FinishBox(
             "Gym",
             [](Json& l) {
                 // Lying on its side with a radius of 0.4 and centred at 0.4, the bag touches the
                 // floor and its upper side is at 0.8, the solid height of this box.
                 AddChild(l, Deco("Bag", {0, 0.4f, 0}, CapsuleMesh(0.4f, 1.3f), Mat("#ee6c4d"), {0, 0, 90}));
                 AddChild(l,
                          Deco("Strap", {0, 0.82f, 0}, TorusMesh(0.3f, 0.04f), Mat("#293241"), {90, 0, 0}));
             },
             0.8f)});
    return boxes;
}

Json LevelTitle() {
    // A framed sign over the first room: a bottle standing on a star, flying away when play starts.
    // The builder moves the root along the row; the sign below it is what the tween rewinds and
    // flies away, so a rewind never undoes the move.
    Json root = Object("LevelTitle", {0, 4.3f, WALL_Z - 0.08f});
    // WallTitle finds the tween through the child name "Sign". The tween has autoPlay off, so the
    // sign stays in place until something starts it.
    root["components"] = Json::array({{{"type", "WallTitle"}, {"thisAnimation", "Sign"}}});
    Json title = Object("Sign", {});
    title["components"] = Json::array({
        {{"type", "TweenAnimation"},
         {"kind", "LocalMove"},
         {"to", V(0, 7, 0)},
         {"relative", true},
         {"duration", 0.8f},
         {"ease", "InBack"},
         {"autoPlay", false}},
    });
    AddChild(title, Deco("Board", {0, 0, 0}, RoundedBoxMesh({3.2f, 1.6f, 0.08f}, 0.12f), Mat("#ffffff")));
    // The picture: one poster of the level's room type, or this default one.
    Json posters = TitlePosters();
    // RoomTypeDesigns goes on the parent of the posters, and the "Default" picture is added beside
    // them as one more child. The assignment replaces any components the posters' root came with.
    posters["components"] = Json::array({{{"type", "RoomTypeDesigns"}}});
    Json picture = Object("Default", {});
    AddChild(picture, Deco("Inner", {0, 0, -0.05f}, RoundedBoxMesh({2.9f, 1.3f, 0.04f}, 0.1f),
                           Mat("#ffffff", Tex("stripes", {"#4d96ff", "#5aa7ff"}, {{"count", 6}}))));
    AddChild(
        picture,
        Deco("Bottle", {-0.7f, 0.05f, -0.1f},
             {{"shape", "lathe"},
              {"profile", {{0, -0.45}, {0.17, -0.45}, {0.18, 0.1}, {0.07, 0.3}, {0.07, 0.45}, {0, 0.45}}}},
             Mat("#7ae582", nullptr, {1, 1}, 0.8f), {0, 0, -20}));
    AddChild(picture, Deco("Arc", {0.25f, 0.15f, -0.1f}, TorusMesh(0.6f, 0.04f), Mat("#ffffff"), {90, 0, 0}));
    for (int i = 0; i < 3; ++i)
        AddChild(picture, Deco("Star", {0.2f + i * 0.45f, -0.35f, -0.1f}, CylinderMesh(0.17f, 0.04f, 5),
                               Mat("#ffd23f"), {90, 0, 0}));
    AddChild(posters, picture);
    AddChild(title, posters);
    AddChild(root, title);
    return root;
}

Json FinishTitle() {
    // A chequered banner on two poles over the finish boxes.
    Json t = Object("FinishTitle", {0, 0, 0.6f});
    // The banner spans 3.0 to 3.8 in height, and the poles, 3.8 long and centred at 1.9, run from
    // the floor to its upper edge. They stand at 2.4 on either side, just outside the banner's
    // half-width of 2.3.
    AddChild(t, Deco("Banner", {0, 3.4f, 0}, BoxMesh({4.6f, 0.8f, 0.04f}),
                     Mat("#ffffff", Tex("checks", {"#ffffff", "#222222"}, {{"count", 8}}), {3, 0.5f})));
    for (float x : {-2.4f, 2.4f})
        AddChild(
            t, Deco("Pole", {x, 1.9f, 0}, CylinderMesh(0.06f, 3.8f), Mat("#d8dde3", nullptr, {1, 1}, 0.9f)));
    for (float x : {-2.4f, 2.4f}) AddChild(t, Deco("Knob", {x, 3.85f, 0}, SphereMesh(0.12f), Mat("#ffd23f")));
    return t;
}

Json Checkpoint() {
    // A little flag in front of the furniture that runs up its pole when the bottle passes.
    Json flagUp = {{"path", "Pole/Flag"},
                   {"property", "position"},
                   {"interpolation", "smooth"},
                   {"keys", {{0, {0.22, 0.55, 0}}, {0.4, {0.22, 1.05, 0}}}}};
    // Runs over the same 0.4 seconds as the raising of the flag, so it turns green as it reaches
    // the top.
    Json flagGreen = {
        {"path", "Pole/Flag"}, {"property", "color"}, {"keys", {{0, "#ff595e"}, {0.4, "#8ac926"}}}};
    Json pop = {{"path", "Pole"},
                {"property", "scale"},
                {"interpolation", "smooth"},
                {"keys", {{0, {1, 1, 1}}, {0.15, {1.3, 1.3, 1.3}}, {0.4, {1, 1, 1}}}}};
    // Starts and ends at -15 degrees, so the wave loops without a jump. Both "Idle" and "Used"
    // play it.
    Json wave = {{"path", "Pole/Flag"},
                 {"property", "rotation"},
                 {"interpolation", "smooth"},
                 {"keys", {{0, {0, -15, 0}}, {0.6, {0, 15, 0}}, {1.2, {0, -15, 0}}}}};
    // "Used" repeats the final pose of "Use", raised to 1.05 and green, as tracks with a single
    // key. Change the last keys of flagUp and flagGreen together with these, or the flag jumps
    // when the clip changes.
    Json holdUp = {{"path", "Pole/Flag"}, {"property", "position"}, {"keys", {{0, {0.22, 1.05, 0}}}}};
    Json holdGreen = {{"path", "Pole/Flag"}, {"property", "color"}, {"keys", {{0, "#8ac926"}}}};
    // The clips form a one-way path: "Idle" until the trigger "Use", then the 0.4 second "Use"
    // clip, which goes on to "Used" by itself. No clip leads back to "Idle".
    Json controller = {
        {"entry", "Idle"},
        {"triggers", {{"Use", "Use"}}},
        {"clips",
         {{"Idle", {{"loop", true}, {"length", 1.2}, {"tracks", {wave}}}},
          {"Use", {{"length", 0.4}, {"next", "Used"}, {"tracks", {flagUp, flagGreen, pop}}}},
          {"Used", {{"loop", true}, {"length", 1.2}, {"tracks", {holdUp, holdGreen, wave}}}}}}};
    Json dot = Object("SaveDot", {});
    // The animator sits on the same object as SaveDot, hence the path ".". The trigger reaches
    // from the floor to a height of 6, so a bottle flying high over the flag is caught as well as
    // a low one.
    dot["components"] = Json::array({
        {{"type", "SaveDot"}, {"thisAnimator", "."}},
        {{"type", "Animator"}, {"controller", controller}},
        BoxColliderComp({0.6f, 6.0f, 1.0f}, {0, 3.0f, 0}, true),
    });
    Json pole = Object("Pole", {0, 0, -1.4f});
    AddChild(pole, Deco("Base", {0, 0.03f, 0}, CylinderMesh(0.22f, 0.06f), Mat("#ffffff")));
    AddChild(pole,
             Deco("Stick", {0, 0.6f, 0}, CylinderMesh(0.03f, 1.2f), Mat("#d8dde3", nullptr, {1, 1}, 0.9f)));
    // Position and colour match the first keys of flagUp and flagGreen, so the flag does not jump
    // when the "Use" clip begins.
    AddChild(pole, Deco("Flag", {0.22f, 0.55f, 0}, BoxMesh({0.4f, 0.26f, 0.02f}), Mat("#ff595e")));
    AddChild(pole, Deco("Top", {0, 1.22f, 0}, SphereMesh(0.05f), Mat("#ffd23f")));
    AddChild(dot, pole);
    return dot;
}

// The burst neither loops nor plays on awake; a coin names this file as its `psPrefab`.
Json CoinBurst() {
    return Object("CoinBurst", {},
                  Json::array({{
                      {"type", "ParticleSystem"},
                      {"duration", 0.5f},
                      {"looping", false},
                      {"playOnAwake", false},
                      {"startLifetime", {0.4f, 0.8f}},
                      {"startSpeed", {2.0f, 4.5f}},
                      {"startSize", {0.1f, 0.2f}},
                      {"startColor", "#ffd23f"},
                      {"startColor2", "#fff3b0"},
                      {"gravityModifier", 0.3f},
                      {"maxParticles", 64},
                      {"shape", "Sphere"},
                      {"shapeRadius", 0.2f},
                      {"sprite", "Star"},
                      {"blend", "Additive"},
                      {"colorOverLifeEnd", "#ffd23f00"},
                  }}));
}

}  // namespace

namespace {

// A file that cannot be opened and an empty file both give an empty string, so callers have to
// look at `ok` to tell them apart.
std::string ReadText(const std::string& file, bool& ok) {
    std::ifstream in(file);
    ok = bool(in);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The room type's place in the game's list, then the number after the last '_' ("Kitchen_10"
// after "Kitchen_9").
bool ListOrder(const RoomLayout* a, const RoomLayout* b) {
    // A type the game does not know is treated as Undefined instead of failing the sort.
    auto type = [](const RoomLayout* r) {
        return int(game::ROOM_TYPES.Parse(r->type).value_or(game::RoomType::Undefined));
    };
    // A name without '_' or without digits after it counts as number 0.
    auto number = [](const RoomLayout* r) {
        const size_t u = r->name.rfind('_');
        return u == std::string::npos ? 0 : std::atoi(r->name.c_str() + u + 1);
    };
    // Compares type, then number, then the whole name. Comparing names alone would put
    // "Kitchen_10" before "Kitchen_9"; the name at the end settles equal numbers, so the order
    // does not depend on how the files were read.
    if (type(a) != type(b)) return type(a) < type(b);
    if (number(a) != number(b)) return number(a) < number(b);
    return a->name < b->name;
}

// Lists the .json files directly in `dir`, without its subfolders. A missing folder gives an empty
// list because the error goes into `ec`. The order of a directory iteration is unspecified, so the
// sort keeps runs repeatable.
std::vector<std::string> LayoutFiles(const std::string& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The scene's text with the level builder's list of prepared rooms replaced, the rest as it was.
std::optional<std::string> WithRoomList(const std::string& scene, const std::vector<std::string>& rooms,
                                        std::string& error) {
    // Works on the text instead of parsing and dumping the scene, which keeps the layout of the
    // rest of the file.
    const std::string key = "\"roomsPrefabs\"";
    const size_t at = scene.find(key);
    // Each search passes a failed one on as npos, so the single test of `close` below covers a
    // missing key, '[' or ']'.
    const size_t open = at == std::string::npos ? at : scene.find('[', at);
    // Takes the first ']' after the opening bracket, so the list must be flat and no entry in it
    // may contain that character.
    const size_t close = open == std::string::npos ? open : scene.find(']', open);
    // A second occurrence of the key is refused as well, since it would be unclear which list to
    // replace.
    if (close == std::string::npos || scene.find(key, at + 1) != std::string::npos) {
        error = "expected one list \"roomsPrefabs\" (the level builder's prepared rooms)";
        return std::nullopt;
    }
    // If the key is on the first line, rfind returns npos and adding 1 wraps to 0, the start of
    // the text.
    const size_t lineStart = scene.rfind('\n', at) + 1;
    // Whatever stands before the key on its line is reused as indentation, so the key is expected
    // to come first on its line.
    const std::string indent = scene.substr(lineStart, at - lineStart);
    std::string list = "[";
    for (size_t i = 0; i < rooms.size(); ++i)
        list += "\n" + indent + "  " + Json(rooms[i]).dump() + (i + 1 < rooms.size() ? "," : "");
    list += "\n" + indent + "]";
    std::string out = scene.substr(0, open) + list + scene.substr(close + 1);
    // Parsed only to check the result, with exceptions off; the text itself is returned. A scene
    // that was already malformed elsewhere is refused here too.
    const Json check = Json::parse(out, nullptr, false);
    if (check.is_discarded()) {
        error = "the scene is not valid JSON";
        return std::nullopt;
    }
    return out;
}

}  // namespace

// Leaves a file alone when it already holds this text, so its timestamp stays and `changed` lists
// only real changes. `file` is recorded without `outDir`; an empty `outDir` means `file` is a full
// path of its own.
void WriteIfChanged(const std::string& outDir, const std::string& file, const std::string& text,
                    GenerateReport& report) {
    const std::filesystem::path path =
        outDir.empty() ? std::filesystem::path(file) : std::filesystem::path(outDir) / file;
    bool exists = false;
    // The left side runs first and sets `exists`. Without that second test, writing an empty text
    // to a file that is not there would count as unchanged.
    if (ReadText(path.string(), exists) == text && exists) return;
    std::error_code ec;
    // The error code is not looked at, because a folder that could not be made shows up as a
    // failed write just below.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::trunc);
    out << text;
    // Closed before the test, so an error that appears only when the buffer is flushed is still
    // reported.
    out.close();
    if (!out)
        report.errors.push_back(path.string() + ": cannot be written");
    else
        report.changed.push_back(file);
}

// Builds what the layouts describe, then the fixed templates. One malformed layout does not stop
// the others: the sound ones are still built and written, and only the lists and routes that need
// the complete set are held back.
GenerateReport WriteRooms(const GenerateOptions& options, const Params& flight,
                          const std::map<std::string, PropInfo>& props) {
    GenerateReport report;
    std::vector<std::string> files = LayoutFiles(options.layoutsDir + "/rooms");
    for (const std::string& f : LayoutFiles(options.layoutsDir + "/pieces")) files.push_back(f);
    if (files.empty()) report.errors.push_back(options.layoutsDir + ": no layout files in rooms/ or pieces/");

    // Read every layout first: the room lists are written only when all of them are sound.
    std::vector<RoomLayout> layouts;
    // Also false when no layout was found, so an empty or mistyped folder does not empty the lists
    // in the scene.
    bool allRead = !files.empty();
    for (const std::string& file : files) {
        bool ok = false;
        const std::string text = ReadText(file, ok);
        std::vector<std::string> errors;
        std::optional<RoomLayout> layout;
        if (!ok)
            errors.push_back(file + ": cannot be read");
        else
            layout = RoomLayout::Parse(text, file, props, errors);
        const std::string folder = std::filesystem::path(file).parent_path().filename().string();
        const std::string stem = std::filesystem::path(file).stem().string();
        // With the name tied to the file, two layouts in one folder cannot share a name.
        if (layout && layout->name != stem)
            errors.push_back(file + ": name: \"" + layout->name + "\" must be the file's name, \"" + stem +
                             "\"");
        // The folder and the layout's own kind must agree; `prepared` decides below which of the
        // two lists the room goes into.
        if (layout && layout->prepared != (folder == "rooms"))
            errors.push_back(file + ": kind: a " + (layout->prepared ? "prepared room" : "piece") +
                             " belongs in layouts/" + (layout->prepared ? "rooms/" : "pieces/"));
        for (const std::string& e : errors) {
            std::cout << e << "\n";
            report.errors.push_back(e);
        }
        if (layout && errors.empty())
            layouts.push_back(std::move(*layout));
        else
            allRead = false;
    }

    Json routes = Json::object();
    for (size_t i = 0; i < layouts.size(); ++i) {
        const RoomLayout& layout = layouts[i];
        Built b = BuildFitted(layout, flight, props, false);
        // A room whose route fails is counted and its log printed, but its template is still
        // written.
        report.failedRoutes += b.ok ? 0 : 1;
        ++report.rooms;
        std::cout << "rooms " << i + 1 << "/" << layouts.size() << ": " << layout.name
                  << (layout.prepared ? "" : " (piece)") << (b.ok ? "" : ": ROUTE FAILS") << "\n";
        if (options.verbose || !b.ok) std::cout << b.log;
        std::cout.flush();
        WriteIfChanged(options.outAssets, layout.TemplatePath(), TemplateText(b.room), report);
        Json taps = Json::array();
        // Kicks from a prop that throws the bottle are left out, since the player does not tap for
        // them. Rounding to whole milliseconds in double keeps the numbers short: 0.35f would be
        // printed as 0.3499999940395355, while 350 / 1000 gives 0.35.
        for (const Kick& k : b.kicks)
            if (!k.thrown) taps.push_back(double(std::lround(k.secondTap * 1000)) / 1000);
        routes[layout.TemplatePath()] = taps;
    }

    if (allRead) {
        std::vector<const RoomLayout*> prepared, pieces;
        // The pointers refer into `layouts`, which must not grow or be reordered from here on.
        for (const RoomLayout& l : layouts) (l.prepared ? prepared : pieces).push_back(&l);
        std::stable_sort(prepared.begin(), prepared.end(), ListOrder);
        std::stable_sort(pieces.begin(), pieces.end(), ListOrder);
        std::vector<std::string> roomList;
        for (const RoomLayout* l : prepared) roomList.push_back(l->TemplatePath());
        Json pieceList = Json::array();
        for (const RoomLayout* l : pieces) pieceList.push_back(l->TemplatePath());
        WriteIfChanged(options.outAssets, "data/CompositeLevels.json",
                       Json{{"prefabs", pieceList}}.dump(2) + "\n", report);
        bool ok = false;
        const std::string scene = ReadText(options.sceneFile, ok);
        std::string error = ok ? "" : "cannot be read";
        // The room list and the level colours are applied one after the other to the text in
        // memory, so the scene is written only if both succeed. The first failure leaves its
        // reason in `error`.
        std::optional<std::string> written = ok ? WithRoomList(scene, roomList, error) : std::nullopt;
        if (written) written = WithLevelColors(*written, error);
        if (written)
            WriteIfChanged(options.outAssets,
                           "scenes/" + std::filesystem::path(options.sceneFile).filename().string(), *written,
                           report);
        else
            report.errors.push_back(options.sceneFile + ": " + error);
        // The planned routes in room-list order, so the file reads as the game plays.
        Json ordered = Json::object();
        for (const RoomLayout* l : prepared) ordered[l->TemplatePath()] = routes[l->TemplatePath()];
        for (const RoomLayout* l : pieces) ordered[l->TemplatePath()] = routes[l->TemplatePath()];
        // The empty folder makes WriteIfChanged use the routes file's path as given, outside the
        // generated assets.
        WriteIfChanged("", options.routesFile, RoutesText(ordered), report);
    } else {
        std::cout << "the room lists and the planned routes are left as they were: a layout is malformed\n";
    }

    // The fixed templates do not depend on the layouts and are written even when one of those is
    // malformed.
    WriteIfChanged(options.outAssets, "rooms/EntryRoom.json", TemplateText(EntryRoom()), report);
    WriteIfChanged(options.outAssets, "rooms/FinishRoom.json", TemplateText(FinishRoom()), report);
    for (auto& [type, box] : FinishBoxes())
        WriteIfChanged(options.outAssets, "rooms/finish/FinishBox_" + type + ".json", TemplateText(box),
                       report);
    WriteIfChanged(options.outAssets, "rooms/LevelTitle.json", TemplateText(LevelTitle()), report);
    WriteIfChanged(options.outAssets, "rooms/FinishTitle.json", TemplateText(FinishTitle()), report);
    WriteIfChanged(options.outAssets, "rooms/Checkpoint.json", TemplateText(Checkpoint()), report);
    WriteIfChanged(options.outAssets, COIN_BURST, TemplateText(CoinBurst()), report);
    WriteIfChanged(options.outAssets, LAVA_FLOOR, TemplateText(LavaFloor()), report);
    return report;
}

// Reads the bottle's flight settings first, because landings, room lengths and prop building all
// rest on them. Without them it prints the errors and returns before anything is written.
GenerateReport Generate(const GenerateOptions& options) {
    GenerateReport report;
    engine::TemplateLibrary library({options.sourceAssets});
    engine::TemplateLoadResult bottle = library.LoadFile(options.bottleTemplate);
    std::string error;
    std::optional<Params> flight;
    if (bottle.Ok()) flight = game::PlayerBottleManager::FlightOfTemplate(*bottle.value, error);
    if (!flight) {
        for (const std::string& e : bottle.errors) report.errors.push_back(options.sourceAssets + "/" + e);
        if (!error.empty()) report.errors.push_back(options.sourceAssets + "/" + error);
        for (const std::string& e : report.errors) std::cout << e << "\n";
        return report;
    }
    // The props come first: the rooms refer to their template files, and BuildRoom needs the
    // solids, roots and carries returned here.
    const auto props = WriteProps(options.outAssets, *flight, report);
    GenerateReport rooms = WriteRooms(options, *flight, props);
    // The errors and changes from the props go in front, in the order the work was done. The
    // counts of rooms and failed routes come from WriteRooms alone.
    rooms.errors.insert(rooms.errors.begin(), report.errors.begin(), report.errors.end());
    rooms.changed.insert(rooms.changed.begin(), report.changed.begin(), report.changed.end());
    return rooms;
}

}  // namespace rooms
