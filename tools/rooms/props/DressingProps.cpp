// Room dressing: lamps that light up when the bottle knocks them, shelves that carry movers, and
// the views that far levels show through a window.

#include "tools/rooms/PropPalette.h"
#include "tools/rooms/props/PropFamilies.h"
#include "tools/rooms/props/RoomLooks.h"

#include <utility>

namespace rooms {

namespace {

// The light of a lamp: the shade lit from inside, a soft glow around it and a faint pool of
// light under it, hidden until the lamp is knocked. `at` is the shade's centre.
Json LampGlow(Vec3 at, float shadeRadius, float shadeHeight, float poolDrop) {
    Json glowMat = {{"shader", "Unlit"}, {"color", "#ffd87a30"}, {"blend", "Additive"}};
    Json poolMat = {{"shader", "Unlit"}, {"color", "#fff1c218"}, {"blend", "Additive"}};
    Json glow = Object("Glow", at);
    glow["active"] = false;
    AddChild(glow, Object("LitShade", {},
                          Json::array({Renderer(CylinderMesh(shadeRadius + 0.01f, shadeHeight + 0.01f),
                                                UnlitMat("#fff3c4"))})));
    AddChild(glow, Object("Halo", {}, Json::array({Renderer(SphereMesh(shadeRadius * 1.35f), glowMat)})));
    AddChild(
        glow,
        Object(
            "Pool", {0, -poolDrop / 2, 0},
            Json::array({Renderer(
                {{"shape", "cone"}, {"radius", shadeRadius * 1.4f}, {"height", poolDrop}, {"segments", 24}},
                poolMat)})));
    return glow;
}

// A shade whose top the bottle can land on; the lamp lights when the bottle touches it.
void Shade(PropBuilder& p, Vec3 centre, float radius, float height, const Json& material) {
    Json& shade = p.Block("Shade", centre, {radius * 2, height, radius * 2}, material, 0.05f);
    shade["components"][0]["mesh"] = {
        {"shape", "cylinder"}, {"radius", radius}, {"height", height}, {"segments", 28}};
    shade["components"].push_back({{"type", "Lamp"}, {"lightSprite", "Glow"}});
}

PropBuilder FloorLamp() {
    PropBuilder p("FloorLamp");
    p.Deco("Base", {0, 0.04f, 0}, CylinderMesh(0.3f, 0.08f), DARK);
    p.Deco("Pole", {0, 0.85f, 0}, CylinderMesh(0.035f, 1.6f, 12), GOLD);
    Shade(p, {0, 1.85f, 0}, 0.55f, 0.5f, Fabric("#fff3d6", "#ffe8b8"));
    p.Deco("Trim", {0, 1.61f, 0}, TorusMesh(0.55f, 0.025f), GOLD, {0, 0, 0});
    p.Deco("Bulb", {0, 1.55f, 0}, SphereMesh(0.1f), Mat("#fffbe6", nullptr, {1, 1}, 0.9f));
    AddChild(p.root, LampGlow({0, 1.85f, 0}, 0.55f, 0.5f, 1.7f));
    return p;
}

// Hangs from the ceiling on a cord; the root is at the floor under it, the shade's top 3.0 up.
PropBuilder PendantLamp() {
    PropBuilder p("PendantLamp");
    p.Deco("Cord", {0, 7.6f, 0}, CylinderMesh(0.015f, 9.2f, 8), DARK);
    Shade(p, {0, 2.8f, 0}, 0.52f, 0.4f, Paint("#2a9d8f"));
    p.Deco("Rim", {0, 2.6f, 0}, TorusMesh(0.52f, 0.03f), GOLD);
    p.Deco("Bulb", {0, 2.55f, 0}, SphereMesh(0.09f), Mat("#fffbe6", nullptr, {1, 1}, 0.9f));
    AddChild(p.root, LampGlow({0, 2.8f, 0}, 0.52f, 0.4f, 2.6f));
    return p;
}

// A wall shelf that moves by one of its movers (InteractPrimitive components on its children);
// a shelf without movers stands still. The root is the top of the board.
PropBuilder BookShelf() {
    PropBuilder p("BookShelf");
    p.root["components"] = Json::array({{{"type", "Shelf"}, {"mode", "Static"}, {"movers", Json::array()}}});
    p.Block("Board", {0, -0.05f, 0.3f}, {1.5f, 0.1f, 1.4f}, Wood("#c68b59", "#9c6644"));
    for (float x : {-0.6f, 0.6f})
        p.Deco("Bracket", {x, -0.25f, WALL_Z - 0.2f}, BoxMesh({0.06f, 0.35f, 0.3f}), DARK);
    const char* spines[] = {"#e63946", "#457b9d", "#f4a261", "#2a9d8f", "#8338ec"};
    for (int i = 0; i < 5; ++i)
        p.Deco("Book", {-0.6f + i * 0.12f, 0.18f + (i % 2) * 0.03f, 0.75f},
               BoxMesh({0.1f, 0.36f + (i % 2) * 0.06f, 0.4f}), Paint(spines[i]));
    p.Deco("Globe", {0.45f, 0.2f, 0.7f}, SphereMesh(0.16f),
           Mat("#ffffff", Json{{"kind", "noise"}, {"scale", 4}, {"colors", {"#48cae4", "#90be6d"}}}, {1, 1},
               0.6f));
    return p;
}

// The books and the globe on a moving shelf's board, added to `board` (whose origin is the
// board's top).
void ShelfOrnaments(Json& board) {
    const char* spines[] = {"#e63946", "#457b9d", "#f4a261", "#2a9d8f", "#8338ec"};
    for (int i = 0; i < 5; ++i)
        AddChild(board, Object("Book", {-0.5f + i * 0.12f, 0.18f + (i % 2) * 0.03f, 0.75f},
                               Json::array({Renderer(BoxMesh({0.1f, 0.36f + (i % 2) * 0.06f, 0.4f}),
                                                     Paint(spines[i]))})));
    AddChild(
        board,
        Object("Globe", {0.35f, 0.2f, 0.7f},
               Json::array({Renderer(
                   SphereMesh(0.16f),
                   Mat("#ffffff", Json{{"kind", "noise"}, {"scale", 4}, {"colors", {"#48cae4", "#90be6d"}}},
                       {1, 1}, 0.6f))})));
}

// The bookshelf on a cross of rails: its shelf either slides to the right along the wall and back,
// or rises and falls, whichever of its two movers the level's stream picks (the idle one stays
// switched off, so only the picked one moves). Either way it travels further than its board is
// wide, at a pace of its own (no spread drawn), from where it rests, and the shelf starts it at
// the player's first kick: the bottle waits for it to come round, at the same moment in every
// run. The slide carries the board's body, which carries the bottle; the lift moves the slide's
// mount, and the board with it. The root is the board's top at rest.
PropBuilder MovingBookShelf() {
    PropBuilder p("MovingBookShelf");
    p.root["components"] = Json::array(
        {{{"type", "Shelf"}, {"mode", "HorizontalMove"}, {"movers", Json::array({"Lift/Board", "Lift"})}}});
    p.Deco("RailX", {1.0f, -0.2f, WALL_Z - 0.05f}, BoxMesh({3.4f, 0.08f, 0.05f}), CHROME);
    p.Deco("RailY", {0, 0.5f, WALL_Z - 0.06f}, BoxMesh({0.08f, 1.9f, 0.05f}), CHROME);
    const Vec3 size{1.2f, 0.1f, 1.4f};
    const Vec3 centre{0, -size.y / 2, 0.3f};
    Json lift = Object("Lift", {},
                       Json::array({{{"type", "TopBotMover"},
                                     {"enabled", false},
                                     {"minY", 0.0f},
                                     {"maxY", 1.4f},
                                     {"timeAnim", 2.2f},
                                     {"timeAnimRndBias", 0.0f}}}));
    Json board = Object("Board", {},
                        Json::array({BoxColliderComp(size, centre),
                                     {{"type", "Rigidbody"}, {"mass", 5.0f}, {"isKinematic", true}},
                                     {{"type", "ForwardBackMove"},
                                      {"enabled", false},
                                      {"minX", 0.0f},
                                      {"maxX", 2.0f},
                                      {"timeAnim", 2.6f},
                                      {"timeAnimRndBias", 0.0f}}}));
    AddChild(board,
             Object("Wood", centre, Json::array({Renderer(BoxMesh(size), Wood("#c68b59", "#9c6644"))})));
    for (float x : {-0.45f, 0.45f})
        AddChild(board, Object("Bracket", {x, -0.25f, WALL_Z - 0.2f},
                               Json::array({Renderer(BoxMesh({0.06f, 0.35f, 0.3f}), DARK)})));
    ShelfOrnaments(board);
    AddChild(lift, board);
    AddChild(p.root, lift);
    p.solids.push_back(
        {-size.x / 2, size.x / 2, -size.y, 0, true, centre.z - size.z / 2, centre.z + size.z / 2});
    return p;
}

// ---- Views for the far levels: one shows through the window, drawn when the level is built ----

constexpr float VIEW_Y = 5.4f, VIEW_W = 3.0f, VIEW_H = 1.9f;

Json Pane(const std::string& name, Vec3 at, Vec3 size, const Json& material) {
    return Object(name, at, Json::array({Renderer(BoxMesh(size), material)}));
}
Json Disc(const std::string& name, Vec3 at, float radius, const std::string& color) {
    return Object(name, at, Json::array({Renderer(CylinderMesh(radius, 0.01f, 24), UnlitMat(color))}),
                  {90, 0, 0});
}

// The window around a view: frame, mullions and sill, in front of the picture.
Json ViewWindow(const std::string& name, const Json& sky) {
    const float z = WALL_Z - 0.03f;
    Json v = Object(name, {0, VIEW_Y, 0});
    v["active"] = false;
    AddChild(v, Pane("Frame", {0, 0, z + 0.01f}, {VIEW_W + 0.24f, VIEW_H + 0.24f, 0.04f}, Mat("#ffffff")));
    AddChild(v, Pane("Sky", {0, 0, z - 0.02f}, {VIEW_W, VIEW_H, 0.01f}, sky));
    AddChild(v, Pane("MullionV", {0, 0, z - 0.08f}, {0.07f, VIEW_H, 0.03f}, Mat("#ffffff")));
    AddChild(v, Pane("MullionH", {0, 0.2f, z - 0.08f}, {VIEW_W, 0.06f, 0.03f}, Mat("#ffffff")));
    AddChild(v,
             Pane("Sill", {0, -VIEW_H / 2 - 0.15f, z - 0.12f}, {VIEW_W + 0.5f, 0.08f, 0.3f}, Mat("#ffffff")));
    return v;
}

Json GardenView() {
    Json v = ViewWindow("Garden", UnlitMat("#a6dcf7"));
    const float z = WALL_Z - 0.06f;
    AddChild(v, Pane("Lawn", {0, -0.6f, z}, {VIEW_W, 0.7f, 0.01f}, UnlitMat("#76c893")));
    AddChild(v,
             Pane("Hedge", {0, -0.2f, z - 0.005f}, {VIEW_W, 0.2f, 0.01f},
                  {{"shader", "Unlit"},
                   {"color", "#ffffff"},
                   {"texture",
                    {{"kind", "dots"}, {"count", 8}, {"radius", 0.45}, {"colors", {"#52b788", "#40916c"}}}},
                   {"textureScale", {4, 1}}}));
    AddChild(v, Pane("Trunk", {-0.8f, -0.05f, z - 0.01f}, {0.12f, 0.7f, 0.01f}, UnlitMat("#8d5524")));
    AddChild(v, Disc("Crown", {-0.8f, 0.45f, z - 0.015f}, 0.42f, "#2d6a4f"));
    for (int i = 0; i < 9; ++i)
        AddChild(v, Pane("Picket", {0.2f + i * 0.14f, -0.52f, z - 0.02f}, {0.06f, 0.42f, 0.01f},
                         UnlitMat("#ffffff")));
    AddChild(v, Pane("Rail", {0.76f, -0.5f, z - 0.025f}, {1.25f, 0.04f, 0.01f}, UnlitMat("#ffffff")));
    const char* petals[] = {"#ff6b6b", "#ffd166", "#f78fb3", "#ffffff"};
    for (int i = 0; i < 8; ++i)
        AddChild(v, Disc("Flower", {-1.35f + i * 0.22f, -0.78f + (i % 3) * 0.05f, z - 0.03f}, 0.05f,
                         petals[i % 4]));
    AddChild(v, Disc("Sun", {1.05f, 0.62f, z - 0.01f}, 0.2f, "#ffe066"));
    return v;
}

Json NightSkyView() {
    Json v = ViewWindow("NightSky", UnlitMat("#1d2b53"));
    const float z = WALL_Z - 0.06f;
    AddChild(v, Disc("Moon", {0.85f, 0.45f, z}, 0.26f, "#fff3c4"));
    AddChild(v, Disc("MoonShade", {0.97f, 0.52f, z - 0.005f}, 0.22f, "#1d2b53"));
    const float stars[][2] = {{-1.3f, 0.7f}, {-0.9f, 0.35f}, {-0.55f, 0.78f}, {-0.2f, 0.5f},
                              {0.25f, 0.8f}, {0.4f, 0.3f},   {1.3f, 0.1f},    {-1.2f, 0.05f},
                              {0.05f, 0.1f}, {1.25f, 0.78f}, {-0.6f, 0.15f},  {0.7f, 0.05f}};
    int n = 0;
    for (auto& s : stars)
        AddChild(v, Disc("Star", {s[0], s[1], z}, n++ % 3 == 0 ? 0.035f : 0.022f, "#ffffff"));
    AddChild(v, Pane("Roofs", {0, -0.72f, z - 0.01f}, {VIEW_W, 0.45f, 0.01f}, UnlitMat("#0d1530")));
    for (int i = 0; i < 4; ++i)
        AddChild(v, Pane("Lit", {-1.1f + i * 0.7f, -0.65f, z - 0.02f}, {0.12f, 0.14f, 0.01f},
                         UnlitMat("#ffd166")));
    return v;
}

Json CityView() {
    Json v = ViewWindow("City", {{"shader", "Unlit"},
                                 {"color", "#ffffff"},
                                 {"texture",
                                  {{"kind", "stripes"},
                                   {"count", 1},
                                   {"vertical", false},
                                   {"softness", 0.5},
                                   {"colors", {"#ffcf9e", "#ff9a8b"}}}}});
    const float z = WALL_Z - 0.06f;
    AddChild(v, Disc("Sun", {-0.6f, -0.1f, z}, 0.35f, "#fff0a8"));
    const float towers[][3] = {{-1.25f, 0.5f, 0.9f}, {-0.85f, 0.35f, 1.3f}, {-0.4f, 0.45f, 0.7f},
                               {0.05f, 0.3f, 1.5f},  {0.45f, 0.5f, 1.0f},   {0.95f, 0.4f, 1.25f},
                               {1.3f, 0.35f, 0.8f}};
    for (auto& t : towers) {
        AddChild(v, Pane("Tower", {t[0], -VIEW_H / 2 + t[2] / 2, z - 0.01f}, {t[1], t[2], 0.01f},
                         UnlitMat("#6d597a")));
        for (int k = 0; k < int(t[2] / 0.3f); ++k)
            AddChild(v, Pane("Light", {t[0], -VIEW_H / 2 + 0.2f + k * 0.3f, z - 0.02f},
                             {t[1] * 0.5f, 0.06f, 0.01f}, UnlitMat("#ffd6a5")));
    }
    return v;
}

PropBuilder FarViews() {
    PropBuilder p("FarViews");
    // Off the route and without colliders: the window may sit a little left or right.
    p.root["components"] = Json::array(
        {{{"type", "RandomBackGroundActivator"}, {"backGrounds", {"Garden", "NightSky", "City"}}},
         {{"type", "PosRandomizer"}, {"offsetFrom", V(-0.6f, 0, 0)}, {"offsetTo", V(0.6f, 0, 0)}}});
    AddChild(p.root, GardenView());
    AddChild(p.root, NightSkyView());
    AddChild(p.root, CityView());
    return p;
}

}  // namespace

PropList DressingProps() {
    PropList list;
    list.emplace_back("common", FloorLamp());
    list.emplace_back("common", PendantLamp());
    list.emplace_back("common", BookShelf());
    list.emplace_back("common", MovingBookShelf());
    list.emplace_back("common", FarViews());
    return list;
}

}  // namespace rooms
