#include "tools/rooms/Rooms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace rooms {

namespace {

constexpr float KICK_VX = 2.615f;
constexpr float KICK_VY = 11.138f;
constexpr float GRAVITY = 25.082f;
// Prepared rooms reach this far to the left of their start, where the hidden entry room leaves
// nothing to see.
constexpr float LEFT_MARGIN = 5.0f;
// The finish boxes stand at +1.5, +3 and +4.5 from the finish room's start; their trigger
// volumes are this wide and tall.
constexpr float FINISH_BOX_WIDTH = 1.5f;
constexpr float FINISH_TRIGGER_HEIGHT = 3.2f;
// Composite pieces hand the bottle over here: the next piece's first top is centred on it.
constexpr float PIECE_ENTRY_X = 1.25f;

const char* COIN_BURST = "props/common/CoinBurst.json";

struct Theme {
    std::string type;
    Json floor;
    Json wall;
    Json wainscot;  // null: none
    std::string skirting;
    std::string trim;
};

Json Tex(const std::string& kind, std::initializer_list<std::string> colors, Json extra = Json::object()) {
    Json t = {{"kind", kind}, {"colors", Json::array()}};
    for (auto& c : colors) t["colors"].push_back(c);
    for (auto it = extra.begin(); it != extra.end(); ++it) t[it.key()] = it.value();
    return t;
}

Theme ThemeFor(const std::string& type) {
    if (type == "Bethroom")
        return {type,
                Tex("checks", {"#ffffff", "#8ccfe8"}, {{"count", 4}}),
                Tex("stripes", {"#d3f0fb", "#b5e2f5"}, {{"count", 8}, {"vertical", true}}),
                Tex("tiles", {"#9fd8e8", "#ffffff"}, {{"count", Json::array({6, 3})}, {"grout", 0.05}}),
                "#ffffff",
                "#7cc6e8"};
    if (type == "KidsRoom")
        return {type,
                Tex("wood", {"#f3d9b1", "#d9b382"}, {{"planks", 4}}),
                Tex("dots", {"#fff1c1", "#ffc6d9"}, {{"count", 6}, {"radius", 0.18}, {"staggered", true}}),
                nullptr,
                "#ff8fab",
                "#8ecae6"};
    if (type == "Kitchen")
        return {type,
                Tex("checks", {"#ffffff", "#e76f51"}, {{"count", 4}}),
                Tex("stripes", {"#fff8e7", "#ffe9c4"}, {{"count", 6}, {"vertical", true}}),
                Tex("tiles", {"#ffffff", "#d9e4ec"}, {{"count", Json::array({8, 4})}, {"grout", 0.05}}),
                "#ffffff",
                "#e9c46a"};
    if (type == "Garage")
        return {type,
                Tex("noise", {"#9a9a9a", "#b5b5b5"}, {{"scale", 12}, {"octaves", 3}}),
                Tex("tiles", {"#d8cbb8", "#c4b39c"}, {{"count", Json::array({4, 8})}, {"grout", 0.04}}),
                Tex("stripes", {"#ffd60a", "#2b2d42"}, {{"count", 10}}),
                "#2b2d42",
                "#ffd60a"};
    if (type == "Gym")
        return {type,
                Tex("tiles", {"#3d405b", "#2f3147"}, {{"count", Json::array({3, 3})}, {"grout", 0.03}}),
                Tex("stripes", {"#e0fbfc", "#c2e8f0"}, {{"count", 4}}),
                Tex("stripes", {"#ee6c4d", "#ee6c4d"}, {{"count", 2}}),
                "#293241",
                "#ee6c4d"};
    if (type == "LivingRoom")
        return {type,
                Tex("wood", {"#c89f7a", "#a47551"}, {{"planks", 5}}),
                Tex("damask", {"#f7ede2", "#f1dcc9"}, {{"count", 4}}),
                nullptr,
                "#ffffff",
                "#84a59d"};
    // The cartoon family's living room: pink walls, a purple carpet.
    return {type,
            Tex("noise", {"#8e7dbe", "#a393d1"}, {{"scale", 20}, {"octaves", 2}}),
            Tex("stripes", {"#ffb4c6", "#ff9fb5"}, {{"count", 5}, {"vertical", true}}),
            nullptr,
            "#ffffff",
            "#9d4edd"};
}

Json Part(const std::string& name, Vec3 c, Vec3 size, const Json& material, bool collider = false) {
    Json comps = Json::array({Renderer(BoxMesh(size), material)});
    if (collider) comps.push_back(BoxColliderComp(size));
    return Object(name, c, comps);
}

// The floor (on the Ground layer), the back wall with its lower panel and skirting, and a pilaster
// where the room begins.
Json Shell(const Theme& theme, float x0, float x1) {
    const float len = x1 - x0, mid = (x0 + x1) / 2;
    const float depth = WALL_Z + 0.2f - FLOOR_FRONT, zMid = (WALL_Z + 0.2f + FLOOR_FRONT) / 2;
    Json shell = Object("Shell", {});
    Json floor = Part("Floor", {mid, -0.1f, zMid}, {len, 0.2f, depth},
                      Mat("#ffffff", theme.floor, {len / 2.0f, depth / 2.0f}, 0.3f), true);
    floor["layer"] = "Ground";
    AddChild(shell, floor);
    AddChild(shell, Part("BackWall", {mid, WALL_HEIGHT / 2, WALL_Z + 0.1f}, {len, WALL_HEIGHT, 0.2f},
                         WallMat("#ffffff", theme.wall, {len / 2.5f, WALL_HEIGHT / 2.5f})));
    if (!theme.wainscot.is_null())
        AddChild(shell, Part("Panel", {mid, 0.75f, WALL_Z - 0.02f}, {len, 1.5f, 0.04f},
                             Mat("#ffffff", theme.wainscot, {len / 1.5f, 1}, 0.4f)));
    AddChild(shell, Part("Skirting", {mid, 0.12f, WALL_Z - 0.06f}, {len, 0.24f, 0.08f}, Mat(theme.skirting)));
    AddChild(shell, Part("Pilaster", {0, WALL_HEIGHT / 2, WALL_Z - 0.05f}, {0.22f, WALL_HEIGHT, 0.12f},
                         Mat(theme.trim, nullptr, {1, 1}, 0.3f)));
    return shell;
}

// A coin on its holder: the holder decides whether it shows, the coin pays when flown through.
Json CoinHolder(int index, Vec3 at) {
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

/// One step of a layout: the prop that carries the bottle after the kick, how high its root
/// stands (wall shelves), where on its landing top the bottle should come down (0 centre, -1 left
/// edge, +1 right edge), and the second tap of the kick (seconds after the first; 0 none).
struct Step {
    std::string prop;
    float rootY = 0;
    float aim = 0;
    float secondTap = 0;
    bool coin = false;
    int top = -1;  // which solid is the landing top; -1: the widest
};

/// Extra furniture and decoration that the route does not use.
struct Extra {
    std::string prop;
    Vec3 at;
};

struct RoomSpec {
    std::string name;
    std::string type;
    bool prepared = false;
    float spawnX = 1.0f;      // where the first prop's landing top is centred
    std::vector<Step> steps;  // steps[0] is the spawn prop (its kick fields are unused)
    std::vector<Extra> extras;
    std::vector<int> saveAt;  // steps whose landing becomes a save point
    int tutorialAt = -1;      // step whose landing gets the tutorial trigger
    bool simpsonsHasGreen = false;
};

const Solid& LandingTop(const PropInfo& p, int index) {
    if (index >= 0) return p.solids.at(size_t(index));
    return *std::max_element(p.solids.begin(), p.solids.end(),
                             [](const Solid& a, const Solid& b) { return a.x1 - a.x0 < b.x1 - b.x0; });
}

// Where a kick from (x, y) comes down through height `target` (the free flight, no obstacles).
float LandingX(float x, float y, float target, float secondTap) {
    float vx = KICK_VX, vy = KICK_VY, t = 0;
    bool second = secondTap > 0;
    for (int i = 0; i < 100000; ++i) {
        if (second && t >= secondTap) {
            vy = KICK_VY;
            second = false;
        }
        vy -= GRAVITY * 0.001f;
        x += vx * 0.001f;
        y += vy * 0.001f;
        t += 0.001f;
        if (vy < 0 && y <= target) return x - LandingShortfall();
    }
    return x;
}

void Write(const std::string& assets, const std::string& file, const Json& doc) {
    std::ofstream out(assets + "/" + file);
    out << doc.dump(1) << "\n";
}

struct Built {
    Json room;
    bool ok = true;
    std::vector<Kick> kicks;  // the planned taps, the last one leaving the room
    float offBy = 0;          // how much further the room runs than its last kick planned
    float lastHalf = 1;       // half the width of the last landing top, less its margins
};

Built BuildRoom(const RoomSpec& spec, const std::map<std::string, PropInfo>& props, bool quiet) {
    const Theme theme = ThemeFor(spec.type);
    std::vector<Placed> placed;
    std::vector<Solid> solids;
    std::vector<Kick> kicks;
    std::vector<std::array<float, 2>> landings;  // planned
    Json furniture = Object("Furniture", {});
    auto place = [&](const std::string& name, Vec3 at, int n) {
        const PropInfo& p = props.at(name);
        placed.push_back({&p, at});
        for (Solid s : p.solids)
            solids.push_back({s.x0 + at.x, s.x1 + at.x, s.y0 + at.y, s.y1 + at.y, s.landable});
        Json o = {{"name", name + (n ? std::to_string(n) : "")}, {"template", p.file}, {"position", V(at)}};
        AddChild(furniture, o);
    };

    // Lay the route out: each prop goes where the previous kick comes down.
    float x = spec.spawnX, y = 0;
    int n = 0;
    for (size_t i = 0; i < spec.steps.size(); ++i) {
        const Step& s = spec.steps[i];
        if (s.prop.empty()) {
            // Another top of the prop placed last (the upper bunk over the lower one).
            const Solid& top = placed.back().prop->solids.at(size_t(s.top));
            x = LandingX(x, y, top.y1 + placed.back().at.y, s.secondTap);
            kicks.push_back({s.secondTap});
            y = top.y1 + placed.back().at.y;
            landings.push_back({x, y});
            continue;
        }
        const PropInfo& p = props.at(s.prop);
        const Solid& top = LandingTop(p, s.top);
        const float topY = top.y1 + s.rootY;
        if (i > 0) {
            x = LandingX(x, y, topY, s.secondTap);
            kicks.push_back({s.secondTap});
        }
        const float half = (top.x1 - top.x0) / 2;
        const float centre = (top.x0 + top.x1) / 2;
        const float rootX = x - centre - s.aim * (half - 0.2f);
        place(s.prop, {rootX, s.rootY, 0}, n++);
        y = topY;
        landings.push_back({x, y});
    }
    float lastRight = 0;
    for (const Solid& s : solids) lastRight = std::max(lastRight, s.x1);
    // The room ends where the last kick hands the bottle on: into the first finish box, or onto
    // the next piece's first top.
    const float onward = LandingX(x, y, spec.prepared ? 0.9f : 1.0f, 0);
    float length = spec.prepared ? onward - 1.3f : onward - PIECE_ENTRY_X;
    const float planned = length;
    length = std::max(length, lastRight + 0.15f);
    kicks.push_back({});

    for (const Extra& e : spec.extras) place(e.prop, e.at, n++);

    // Check the route over everything placed, as the bottle will meet it.
    std::string report;
    std::vector<std::array<float, 2>> apexes, flown;
    const float finishX = spec.prepared ? length + 1.5f - FINISH_BOX_WIDTH / 2 : length + 0.4f;
    const bool ok =
        CheckRoute(solids, landings[0][0], landings[0][1], kicks, finishX, report, &apexes, &flown);
    if (!quiet)
        std::cout << spec.name << (ok ? ": route ok" : ": ROUTE FAILS") << ", length " << length
                  << ", handover off by " << length - planned << "\n"
                  << report;
    if (!spec.prepared && !quiet) {
        // A piece is entered wherever the previous one lets the bottle go: try the entry further
        // left and right with single kicks only.
        for (float shift : {-0.6f, 0.6f}) {
            std::string r;
            std::vector<Kick> single(kicks.size());
            const bool entryOk =
                CheckRoute(solids, landings[0][0] + shift, landings[0][1], single, finishX, r);
            std::cout << "  entry shifted by " << shift << (entryOk ? ": single kicks win" : ": needs timing")
                      << "\n";
        }
    }

    const float x0 = spec.prepared ? -LEFT_MARGIN : 0.0f;
    Json room = Object(spec.name, {});
    Json savePaths = Json::array();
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
    AddChild(room, Object("SpawnPoint", {landings[0][0], landings[0][1], 0}));
    Json saves = Object("SavePoints", {});
    for (size_t i = 0; i < spec.saveAt.size(); ++i) {
        auto& l = landings.at(size_t(spec.saveAt[i]));
        AddChild(saves, Object("Save" + std::to_string(i + 1), {l[0], l[1], 0}));
    }
    AddChild(room, saves);
    AddChild(room, Shell(theme, x0, length));
    AddChild(room, furniture);
    Json coins = Object("Coins", {});
    int coinCount = 0;
    for (size_t i = 1; i < spec.steps.size() + 1 && i - 1 < apexes.size(); ++i) {
        const bool want = i < spec.steps.size() ? spec.steps[i].coin : false;
        if (!want) continue;
        auto& a = apexes[i - 1];
        AddChild(coins, CoinHolder(++coinCount, {a[0], a[1] + 0.5f, 0}));
    }
    if (coinCount) AddChild(room, coins);
    if (spec.tutorialAt >= 0) {
        auto& l = landings.at(size_t(spec.tutorialAt));
        AddChild(room, Object("TutorialTrigger", {l[0], l[1] + 0.75f, 0},
                              Json::array({{{"type", "TutorialTrigger"}, {"debug", false}},
                                           BoxColliderComp({0.6f, 0.7f, 1.0f}, {}, true)})));
    }
    float lastHalf = 1;
    for (size_t i = spec.steps.size(); i-- > 0;)
        if (!spec.steps[i].prop.empty()) {
            const Solid& t = LandingTop(props.at(spec.steps[i].prop), spec.steps[i].top);
            lastHalf = std::max(0.1f, (t.x1 - t.x0) / 2 - 0.2f);
            break;
        }
    return {room, ok, kicks, length - planned, lastHalf};
}

// Builds a room; when its last top reaches past the planned end, moves the last landing further
// right on that top (at most to its safe edge) so the hand-over stays where it was planned.
Built BuildFitted(RoomSpec spec, const std::map<std::string, PropInfo>& props) {
    Built b = BuildRoom(spec, props, true);
    for (int tries = 0; tries < 4 && b.offBy > 0.02f; ++tries) {
        for (size_t i = spec.steps.size(); i-- > 0;)
            if (!spec.steps[i].prop.empty()) {
                spec.steps[i].aim = std::min(1.0f, spec.steps[i].aim + b.offBy / b.lastHalf);
                break;
            }
        b = BuildRoom(spec, props, true);
    }
    return BuildRoom(spec, props, false);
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
    Json shell = Shell(theme, -4.0f, length);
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
    fence["active"] = false;
    for (int i = 0; i < 5; ++i)
        AddChild(fence,
                 Object("Hedge", {-3.0f + i * 1.8f, 0.55f, -1.6f},
                        Json::array({Renderer(RoundedBoxMesh({1.7f, 1.1f, 0.7f}, 0.3f), Mat("#52b788"))})));
    AddChild(room, fence);
    return room;
}

Json FinishRoom() {
    const Theme theme = ThemeFor("LivingRoom");
    const float length = 9.0f;
    Json room = Object("FinishRoom", {});
    room["components"] = Json::array({{{"type", "LevelDef"},
                                       {"startPoint", "StartPoint"},
                                       {"endPoint", "EndPoint"},
                                       {"canBeSpawnRoom", false},
                                       {"roomType", "Bethroom"}}});
    AddChild(room, Object("StartPoint", {}));
    AddChild(room, Object("EndPoint", {length, 0, 0}));
    Json shell = Shell(theme, 0, length + 4.0f);
    // The house ends in a side wall beyond the boxes.
    AddChild(shell, Part("EndWall", {length, WALL_HEIGHT / 2, -1.2f}, {0.4f, WALL_HEIGHT, 4.6f},
                         WallMat("#ffffff", theme.wall, {2, 4})));
    AddChild(room, shell);
    // Bunting over the boxes.
    Json bunting = Object("Bunting", {});
    const char* colors[] = {"#ff595e", "#ffca3a", "#8ac926", "#1982c4", "#6a4c93"};
    for (int i = 0; i < 12; ++i)
        AddChild(bunting, Object("Flag", {0.6f + i * 0.6f, 4.6f - 0.25f * std::sin(i * 0.55f), WALL_Z - 0.2f},
                                 Json::array({Renderer(
                                     {{"shape", "cone"}, {"radius", 0.2f}, {"height", 0.4f}, {"segments", 3}},
                                     Mat(colors[i % 5]))}),
                                 {180, 0, 0}));
    AddChild(room, bunting);
    return room;
}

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

// The box the bottle must reach: a solid container and a tall trigger volume over it.
Json FinishBox(const std::string& type, const std::function<void(Json&)>& dress, float height) {
    Json box = Object("FinishBox_" + type, {});
    box["components"] = Json::array({
        {{"type", "Finisher"}, {"confettis", "Confetti"}, {"confettisAmount", 100}},
        {{"type", "FinishTrigger"}},
        BoxColliderComp({FINISH_BOX_WIDTH, FINISH_TRIGGER_HEIGHT, 1.4f}, {0, FINISH_TRIGGER_HEIGHT / 2, 0},
                        true),
    });
    AddChild(box, Object("Body", {0, height / 2, 0}, Json::array({BoxColliderComp({1.2f, height, 1.0f})})));
    Json look = Object("Look", {});
    dress(look);
    AddChild(box, look);
    AddChild(box, Confetti());
    return box;
}

Json Deco(const std::string& name, Vec3 at, const Json& mesh, const Json& mat, Vec3 rot = {}) {
    return Object(name, at, Json::array({Renderer(mesh, mat)}), rot);
}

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
                 AddChild(
                     l, Deco("Box", {0, 0.3f, 0}, RoundedBoxMesh({1.2f, 0.6f, 1.0f}, 0.04f), Mat("#ffffff")));
                 AddChild(l, Deco("Donut", {0, 0.75f, 0}, TorusMesh(0.36f, 0.16f), Mat("#e0a96d")));
                 AddChild(l, Deco("Icing", {0, 0.82f, 0}, TorusMesh(0.36f, 0.13f), Mat("#ff70a6")));
             },
             0.9f)});
    boxes.push_back(
        {"Kitchen",
         FinishBox(
             "Kitchen",
             [](Json& l) {
                 AddChild(l, Deco("Pot", {0, 0.4f, 0}, CylinderMesh(0.58f, 0.8f),
                                  Mat("#d8dde3", nullptr, {1, 1}, 0.9f)));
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
    AddChild(title, Deco("Inner", {0, 0, -0.05f}, RoundedBoxMesh({2.9f, 1.3f, 0.04f}, 0.1f),
                         Mat("#ffffff", Tex("stripes", {"#4d96ff", "#5aa7ff"}, {{"count", 6}}))));
    AddChild(
        title,
        Deco("Bottle", {-0.7f, 0.05f, -0.1f},
             {{"shape", "lathe"},
              {"profile", {{0, -0.45}, {0.17, -0.45}, {0.18, 0.1}, {0.07, 0.3}, {0.07, 0.45}, {0, 0.45}}}},
             Mat("#7ae582", nullptr, {1, 1}, 0.8f), {0, 0, -20}));
    AddChild(title, Deco("Arc", {0.25f, 0.15f, -0.1f}, TorusMesh(0.6f, 0.04f), Mat("#ffffff"), {90, 0, 0}));
    for (int i = 0; i < 3; ++i)
        AddChild(title, Deco("Star", {0.2f + i * 0.45f, -0.35f, -0.1f}, CylinderMesh(0.17f, 0.04f, 5),
                             Mat("#ffd23f"), {90, 0, 0}));
    AddChild(root, title);
    return root;
}

Json FinishTitle() {
    // A chequered banner on two poles over the finish boxes.
    Json t = Object("FinishTitle", {0, 0, 0.6f});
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
    Json flagGreen = {
        {"path", "Pole/Flag"}, {"property", "color"}, {"keys", {{0, "#ff595e"}, {0.4, "#8ac926"}}}};
    Json pop = {{"path", "Pole"},
                {"property", "scale"},
                {"interpolation", "smooth"},
                {"keys", {{0, {1, 1, 1}}, {0.15, {1.3, 1.3, 1.3}}, {0.4, {1, 1, 1}}}}};
    Json wave = {{"path", "Pole/Flag"},
                 {"property", "rotation"},
                 {"interpolation", "smooth"},
                 {"keys", {{0, {0, -15, 0}}, {0.6, {0, 15, 0}}, {1.2, {0, -15, 0}}}}};
    Json holdUp = {{"path", "Pole/Flag"}, {"property", "position"}, {"keys", {{0, {0.22, 1.05, 0}}}}};
    Json holdGreen = {{"path", "Pole/Flag"}, {"property", "color"}, {"keys", {{0, "#8ac926"}}}};
    Json controller = {
        {"entry", "Idle"},
        {"triggers", {{"Use", "Use"}}},
        {"clips",
         {{"Idle", {{"loop", true}, {"length", 1.2}, {"tracks", {wave}}}},
          {"Use", {{"length", 0.4}, {"next", "Used"}, {"tracks", {flagUp, flagGreen, pop}}}},
          {"Used", {{"loop", true}, {"length", 1.2}, {"tracks", {holdUp, holdGreen, wave}}}}}}};
    Json dot = Object("SaveDot", {});
    dot["components"] = Json::array({
        {{"type", "SaveDot"}, {"thisAnimator", "."}},
        {{"type", "Animator"}, {"controller", controller}},
        BoxColliderComp({0.6f, 6.0f, 1.0f}, {0, 3.0f, 0}, true),
    });
    Json pole = Object("Pole", {0, 0, -1.4f});
    AddChild(pole, Deco("Base", {0, 0.03f, 0}, CylinderMesh(0.22f, 0.06f), Mat("#ffffff")));
    AddChild(pole,
             Deco("Stick", {0, 0.6f, 0}, CylinderMesh(0.03f, 1.2f), Mat("#d8dde3", nullptr, {1, 1}, 0.9f)));
    AddChild(pole, Deco("Flag", {0.22f, 0.55f, 0}, BoxMesh({0.4f, 0.26f, 0.02f}), Mat("#ff595e")));
    AddChild(pole, Deco("Top", {0, 1.22f, 0}, SphereMesh(0.05f), Mat("#ffd23f")));
    AddChild(dot, pole);
    return dot;
}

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

// ---- The playable rooms ----

std::vector<RoomSpec> PreparedRooms() {
    std::vector<RoomSpec> r;
    // 1: one height, wide tops, one kick each; the tutorial stops the bottle over its first landing.
    r.push_back({"Bethroom_1",
                 "Bethroom",
                 true,
                 1.0f,
                 {{"SinkCabinet"},
                  {"Bathtub", 0, -0.5f},
                  {"SinkCabinet", 0, 0, 0, true},
                  {"Bathtub", 0, -0.3f},
                  {"Cabinet", 0, 0, 0, true}},
                 {{"Toilet", {-2.6f, 0, 0}},
                  {"Plant", {-4.2f, 0, 0}},
                  {"Window", {6.6f, 0, 0}},
                  {"TowelRack", {3.0f, 0, 0}}},
                 {2},
                 1});
    // 2: heights change by up to 1, and one gap wants a second, well-timed tap.
    r.push_back({"Bethroom_2",
                 "Bethroom",
                 true,
                 1.0f,
                 {{"Cabinet"},
                  {"TallCabinet", 0, 0, 0, true},
                  {"Bathtub", 0, -0.4f},
                  {"SinkCabinet", 0, 0, 0.55f, true},
                  {"WallShelf", 1.9f},
                  {"Bathtub", 0, -0.5f, 0, true}},
                 {{"Toilet", {-2.4f, 0, 0}}, {"Window", {7.2f, 0, 0}}, {"LaundryBasket", {-4.0f, 0, 0}}},
                 {2, 4}});
    // 3: a high shelf reached with two kicks, then down over the tub.
    r.push_back({"Bethroom_3",
                 "Bethroom",
                 true,
                 1.0f,
                 {{"SinkCabinet"},
                  {"Cabinet", 0, 0, 0, true},
                  {"WallShelf", 3.2f, 0, 0.42f, true},
                  {"TallCabinet"},
                  {"Bathtub", 0, 0, 0, true},
                  {"LaundryBasket"},
                  {"SinkCabinet", 0, 0, 0.5f, true}},
                 {{"Toilet", {-2.6f, 0, 0}}, {"TowelRack", {-1.0f, 0, 0}}, {"Window", {9.0f, 0, 0}}},
                 {2, 4}});
    // 4: narrower tops, a stool and a basket, a shelf high on the wall.
    r.push_back({"Bethroom_4",
                 "Bethroom",
                 true,
                 1.0f,
                 {{"Cabinet"},
                  {"Stool", 0, 0, 0, true},
                  {"LaundryBasket"},
                  {"WallShelf", 2.0f, 0, 0, true},
                  {"WallShelf", 3.2f},
                  {"Toilet", 0, 0, 0.5f, true},
                  {"TallCabinet"},
                  {"Stool", 0, 0, 0, true}},
                 {{"Plant", {-3.8f, 0, 0}},
                  {"Window", {5.2f, 0, 0}},
                  {"TowelRack", {11.0f, 0, 0}},
                  {"Plant", {12.0f, 0, 0}},
                  {"FlowerPicture", {17.0f, 0, 0}}},
                 {3, 5}});
    // 5: everything at once: double kicks, narrow tops, a high shelf and a long fall.
    r.push_back({"Bethroom_5",
                 "Bethroom",
                 true,
                 1.0f,
                 {{"SinkCabinet"},
                  {"Toilet", 0, 0, 0, true},
                  {"WallShelf", 2.0f, 0, 0.6f, true},
                  {"WallShelf", 3.3f},
                  {"Stool", 0, 0, 0.5f, true},
                  {"TallCabinet"},
                  {"WallShelf", 3.4f, 0, 0, true},
                  {"LaundryBasket", 0, 0, 0.4f},
                  {"Cabinet", 0, 0, 0, true}},
                 {{"Window", {6.0f, 0, 0}},
                  {"TowelRack", {-1.5f, 0, 0}},
                  {"Plant", {11.6f, 0, 0}},
                  {"FlowerPicture", {11.6f, 0, 0}},
                  {"Window", {19.8f, 0, 0}}},
                 {3, 6}});
    return r;
}

std::vector<RoomSpec> Pieces() {
    std::vector<RoomSpec> r;
    auto piece = [&](const std::string& name, const std::string& type, std::vector<Step> steps,
                     std::vector<Extra> extras, std::vector<int> saves, bool green = false) {
        RoomSpec s{name, type, false, PIECE_ENTRY_X, std::move(steps), std::move(extras), std::move(saves),
                   -1,   green};
        r.push_back(std::move(s));
    };
    piece("Bethroom_1", "Bethroom",
          {{"Bathtub"}, {"SinkCabinet", 0, 0, 0, true}, {"Bathtub"}, {"Cabinet", 0, 0, 0, true}},
          {{"Window", {4.5f, 0, 0}}}, {2});
    piece("Bethroom_2", "Bethroom",
          {{"Cabinet"},
           {"TallCabinet", 0, 0, 0, true},
           {"Bathtub", 0, -0.3f},
           {"WallShelf", 1.8f, 0, 0, true},
           {"SinkCabinet"}},
          {{"Toilet", {6.0f, 0, 0}}}, {2});
    piece("Bethroom_3", "Bethroom",
          {{"SinkCabinet"},
           {"LaundryBasket", 0, 0, 0, true},
           {"Bathtub", 0, -0.5f, 0.5f},
           {"WallShelf", 2.2f, 0, 0, true},
           {"Cabinet"}},
          {{"TowelRack", {3.0f, 0, 0}}}, {2});
    piece("Kitchen_1", "Kitchen",
          {{"KitchenCounter"},
           {"Table", 0, 0, 0, true},
           {"KitchenCounter"},
           {"Chair", 0, 0, 0, true},
           {"Table"}},
          {{"Window", {4.0f, 0, 0}}}, {2});
    piece("Kitchen_2", "Kitchen",
          {{"Table"},
           {"Fridge", 0, 0, 0, true},
           {"KitchenCounter", 0, -0.4f},
           {"WallCupboard", 2.0f, 0, 0, true},
           {"KitchenCounter"}},
          {{"Chair", {-0.8f + 2.0f, 0, 0.0f}}}, {2});
    piece("Kitchen_3", "Kitchen",
          {{"KitchenCounter"},
           {"WallCupboard", 2.2f, 0, 0, true},
           {"Fridge"},
           {"Table", 0, 0, 0.5f, true},
           {"Chair"},
           {"KitchenCounter"}},
          {}, {3});
    piece("Garage_1", "Garage",
          {{"Workbench"},
           {"TyreStack", 0, 0, 0, true},
           {"Workbench"},
           {"OilDrum", 0, 0, 0, true},
           {"Workbench"}},
          {}, {2});
    piece("Garage_2", "Garage",
          {{"Workbench"},
           {"Toolbox", 0, 0, 0, true},
           {"TyreStack"},
           {"OilDrum", 0, 0, 0, true},
           {"Workbench", 0, -0.4f}},
          {{"Window", {6.0f, 0, 0}}}, {2});
    piece("Garage_3", "Garage",
          {{"Workbench"},
           {"Crate", 1.0f, 0, 0, true},
           {"OilDrum"},
           {"Workbench", 0, 0, 0.5f, true},
           {"TyreStack"},
           {"Workbench"}},
          {}, {3});
    piece("KidsRoom_1", "KidsRoom",
          {{"ToyChest"},
           {"BunkBed", 0, -1.0f, 0, false, 0},
           {"", 0, 0, 0, true, 1},
           {"ToyChest"},
           {"ToyBlock", 0, 0, 0, true},
           {"ToyChest", 0, 0.4f}},
          {{"Window", {3.5f, 0, 0}}}, {2});
    piece("KidsRoom_2", "KidsRoom",
          {{"ToyChest"},
           {"BlockTower", 0, 0, 0, true},
           {"BunkBed", 0, 0, 0, false, 1},
           {"ToyChest", 0, 0, 0, true},
           {"ToyBlock"},
           {"ToyChest", 0, 0.4f}},
          {}, {2});
    piece("KidsRoom_3", "KidsRoom",
          {{"ToyChest"},
           {"BunkBed", 0, -1.0f, 0, true, 0},
           {"", 0, 0, 0, false, 1},
           {"ToyChest", 0, 0, 0, true},
           {"BlockTower", 0, 0, 0.45f},
           {"ToyChest", 0, 0.4f}},
          {{"FlowerPicture", {2.0f, 0, 0}}}, {2});
    piece("Gym_1", "Gym",
          {{"DumbbellRack"},
           {"WeightBench", 0, 0, 0, true},
           {"DumbbellRack"},
           {"PlyoBox", 0, 0, 0, true},
           {"DumbbellRack"}},
          {{"Window", {5.0f, 0, 0}}}, {2});
    piece("Gym_2", "Gym",
          {{"DumbbellRack"},
           {"Treadmill", 0, 0, 0, true},
           {"PlyoBox"},
           {"Treadmill", 0, 0, 0, true, 0},
           {"DumbbellRack"}},
          {}, {2});
    piece("Gym_3", "Gym",
          {{"WeightBench"},
           {"PlyoBox", 0, 0, 0, true},
           {"PlyoBox", 1.0f},
           {"DumbbellRack", 0, 0, 0.5f, true},
           {"WeightBench"},
           {"DumbbellRack"}},
          {}, {3});
    piece("LivingRoom_1", "LivingRoom",
          {{"TvStand"}, {"Sofa", 0, 0, 0, true}, {"TvStand"}, {"Armchair", 0, 0, 0, true}, {"TvStand"}},
          {{"Window", {4.5f, 0, 0}}, {"FlowerPicture", {8.5f, 0, 0}}}, {2});
    piece("LivingRoom_2", "LivingRoom",
          {{"Sofa"},
           {"Bookshelf", 0, 0, 0, true},
           {"Sofa", 0, -0.3f},
           {"SideTable", 0, 0, 0, true},
           {"TvStand"}},
          {{"Plant", {5.0f, 0, 0}}}, {2});
    piece("LivingRoom_3", "LivingRoom",
          {{"TvStand"},
           {"Armchair", 0, 0, 0, true},
           {"Bookshelf", 0, 0, 0.5f},
           {"Sofa", 0, 0, 0, true},
           {"SideTable"},
           {"Sofa"}},
          {}, {3});
    piece("Simpsons_1", "Simpsons",
          {{"CartoonCouch"},
           {"SideTable", 0, 0, 0, true},
           {"CartoonCouch"},
           {"TvStand", 0, 0, 0, true},
           {"CartoonCouch"}},
          {{"SailboatPicture", {3.5f, 0, 0}}, {"Window", {8.0f, 0, 0}}}, {2}, true);
    piece("Simpsons_2", "Simpsons",
          {{"CartoonCouch"},
           {"CartoonLamp", 0, 0, 0, true},
           {"CartoonCouch", 0, -0.3f},
           {"SideTable", 0, 0, 0, true},
           {"CartoonCouch"}},
          {{"SailboatPicture", {6.0f, 0, 0}}}, {2});
    piece("Simpsons_3", "Simpsons",
          {{"TvStand"},
           {"CartoonCouch", 0, 0, 0, true},
           {"CartoonLamp", 0, 0, 0.45f},
           {"SideTable", 0, 0, 0, true},
           {"CartoonCouch"},
           {"TvStand"}},
          {{"SailboatPicture", {2.0f, 0, 0}}}, {3}, true);
    return r;
}

}  // namespace

int WriteRooms(const std::string& assets, const std::string& routesFile,
               const std::map<std::string, PropInfo>& props) {
    int failures = 0;
    // The file also holds the level checker's routes of whole catalog levels ("catalog:..."):
    // those are kept, only the rooms' own routes are written anew.
    Json routes = Json::object();
    if (std::ifstream in(routesFile); in) {
        Json old = Json::parse(in, nullptr, false);
        if (old.is_object())
            for (auto it = old.begin(); it != old.end(); ++it)
                if (it.key().rfind("catalog:", 0) == 0) routes[it.key()] = it.value();
    }
    auto build = [&](const RoomSpec& spec, const std::string& file) {
        Built b = BuildFitted(spec, props);
        failures += b.ok ? 0 : 1;
        Write(assets, file, b.room);
        Json taps = Json::array();
        for (const Kick& k : b.kicks) taps.push_back(double(std::lround(k.secondTap * 1000)) / 1000);
        routes[file] = taps;
    };
    for (const RoomSpec& spec : PreparedRooms()) build(spec, "rooms/" + spec.name + ".json");
    for (const RoomSpec& spec : Pieces()) build(spec, "rooms/composite/" + spec.name + ".json");
    std::ofstream(routesFile) << routes.dump(1) << "\n";
    Write(assets, "rooms/EntryRoom.json", EntryRoom());
    Write(assets, "rooms/FinishRoom.json", FinishRoom());
    for (auto& [type, box] : FinishBoxes()) Write(assets, "rooms/finish/FinishBox_" + type + ".json", box);
    Write(assets, "rooms/LevelTitle.json", LevelTitle());
    Write(assets, "rooms/FinishTitle.json", FinishTitle());
    Write(assets, "rooms/Checkpoint.json", Checkpoint());
    Write(assets, COIN_BURST, CoinBurst());
    return failures;
}

}  // namespace rooms
