/*
 * Builds the low scenery along the near side of a room as a JSON tree, for one room type and one
 * stretch of x. ForegroundDressing picks the type's row from a table and passes its rugs and lists
 * of things to Design, which lays the rug and calls the things in turn at even steps. Each thing
 * is a function that adds its own parts around the x it is given, standing on the floor at y 0.
 * The things stay under 0.5 high, which a new one should respect to remain low.
 */
#include "tools/rooms/ForegroundDressing.h"

#include "tools/rooms/PropPalette.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace rooms {

namespace {

// The rug is 0.5 deep, so it covers z -1.2 to -0.7, and the things' centres lie near its front
// edge.
constexpr float RUG_Z = -0.95f;
constexpr float THINGS_Z = -1.15f;
// How far apart the low things stand along the room.
constexpr float SPACING = 3.4f;

// One low thing, made at the floor below x.
using Thing = std::function<void(Json& design, float x)>;

// Adds one child with a single renderer to the design; the things below build their parts through
// it.
void Add(Json& design, const std::string& name, Vec3 at, const Json& mesh, const Json& material,
         Vec3 rot = {}) {
    AddChild(design, Object(name, at, Json::array({Renderer(mesh, material)}), rot));
}

// A design: a rug's edge along the room, then low things spaced along it, starting at `phase`.
Json Design(const std::string& name, float x0, float x1, const Json& rug, const std::vector<Thing>& things,
            float phase) {
    Json design = Object(name, {});
    // Designs start switched off, so none shows until something activates it.
    design["active"] = false;
    const float length = x1 - x0;
    // The rug stops 0.5 short of each end of the stretch, so the stretch must be longer than 1.
    Add(design, "Rug", {x0 + 0.5f * length, 0.012f, RUG_Z},
        RoundedBoxMesh({length - 1.0f, 0.02f, 0.5f}, 0.01f), rug);
    int i = 0;
    // The things repeat in list order until 0.6 before the end. From x0 = 0 to x1 = 11 with phase
    // 1.2 they stand at 1.2, 4.6 and 8.0, and a list of two gives first, second, first. The test
    // for an empty list also keeps the modulo below from dividing by zero.
    for (float x = x0 + phase; x < x1 - 0.6f && !things.empty(); x += SPACING, ++i)
        things[size_t(i) % things.size()](design, x);
    return design;
}

Json Tex(const std::string& kind, const std::string& a, const std::string& b, int count) {
    return {{"kind", kind}, {"colors", {a, b}}, {"count", count}};
}

// ---- The low things ---------------------------------------------------------------------------

void Basket(Json& d, float x) {
    Add(d, "Basket", {x, 0.2f, THINGS_Z}, CylinderMesh(0.24f, 0.4f, 18),
        Mat("#ffffff", Tex("checks", "#e9c46a", "#c99a3f", 8), {3, 1}, 0.1f));
    // The towel's underside, at 0.39, is just below the basket's top at 0.4, so no gap shows.
    Add(d, "Towel", {x, 0.42f, THINGS_Z}, RoundedBoxMesh({0.36f, 0.06f, 0.3f}, 0.03f), Paint("#8ecae6"));
}
void Slippers(Json& d, float x) {
    for (float dx : {-0.09f, 0.09f})
        Add(d, "Slipper", {x + dx, 0.04f, THINGS_Z}, RoundedBoxMesh({0.13f, 0.08f, 0.3f}, 0.04f),
            Paint("#ff8fab"));
}
void Blocks(Json& d, float x) {
    const char* colours[] = {"#ff595e", "#ffca3a", "#1982c4"};
    // Three blocks in a row centred on x, each turned 15 degrees more and set 0.05 further back
    // than the one before.
    for (int k = 0; k < 3; ++k)
        Add(d, "Block", {x + 0.26f * float(k) - 0.26f, 0.11f, THINGS_Z + 0.05f * float(k)},
            RoundedBoxMesh({0.22f, 0.22f, 0.22f}, 0.02f), Paint(colours[k]), {0, 15.0f * float(k), 0});
    // The fourth rests on the first two: 0.33 is one block of 0.22 plus half of another, and x -
    // 0.13 is midway between them.
    Add(d, "Block", {x - 0.13f, 0.33f, THINGS_Z}, RoundedBoxMesh({0.22f, 0.22f, 0.22f}, 0.02f),
        Paint("#8ac926"), {0, 30, 0});
}
void Ball(Json& d, float x) {
    Add(d, "Ball", {x, 0.2f, THINGS_Z}, SphereMesh(0.2f), Striped("#ff70a6", "#ffffff", 4));
}
void PaintTin(Json& d, float x) {
    Add(d, "Tin", {x, 0.16f, THINGS_Z}, CylinderMesh(0.16f, 0.32f, 18), CHROME);
    // The label is 0.005 wider in radius than the tin, so it shows around the outside instead of
    // coinciding with the metal.
    Add(d, "Label", {x, 0.15f, THINGS_Z}, CylinderMesh(0.165f, 0.16f, 18), Paint("#3a86ff"));
}
void Tyre(Json& d, float x) {
    Add(d, "Tyre", {x, 0.1f, THINGS_Z}, TorusMesh(0.26f, 0.1f), RUBBER);
}
void Dumbbell(Json& d, float x) {
    // The turn about z lays the bar along the room. Its height of 0.09 equals the weights' radius,
    // so the weights touch the floor.
    Add(d, "Bar", {x, 0.09f, THINGS_Z}, CylinderMesh(0.025f, 0.5f, 12), CHROME, {0, 0, 90});
    for (float dx : {-0.2f, 0.2f})
        Add(d, "Weight", {x + dx, 0.09f, THINGS_Z}, CylinderMesh(0.09f, 0.08f, 16), DARK, {0, 0, 90});
}
void Roller(Json& d, float x) {
    Add(d, "Roller", {x, 0.1f, THINGS_Z}, CylinderMesh(0.1f, 0.7f, 16), Paint("#e63946"), {0, 0, 90});
}
void PetBowl(Json& d, float x) {
    Add(d, "Bowl", {x, 0.05f, THINGS_Z}, CylinderMesh(0.17f, 0.1f, 20), Paint("#e76f51"));
}
void Crate(Json& d, float x) {
    Add(d, "Crate", {x, 0.18f, THINGS_Z}, BoxMesh({0.5f, 0.36f, 0.34f}), Wood("#d4a373", "#a47148"));
    // The onions' centres are 0.03 above the crate's top at 0.36, so they look partly sunk in it.
    for (float dx : {-0.12f, 0.1f})
        Add(d, "Onion", {x + dx, 0.39f, THINGS_Z}, SphereMesh(0.08f), Paint("#c1121f"));
}
void Cushion(Json& d, float x) {
    Add(d, "Cushion", {x, 0.1f, THINGS_Z}, RoundedBoxMesh({0.6f, 0.2f, 0.5f}, 0.08f),
        Fabric("#9d4edd", "#c77dff"));
}
void LowPlant(Json& d, float x) {
    Add(d, "Pot", {x, 0.13f, THINGS_Z}, CylinderMesh(0.17f, 0.26f, 18), Paint("#bc6c25"));
    // The leaves reach down to 0.24, inside the pot's top at 0.26, and overlap one another as one
    // clump.
    for (int k = 0; k < 3; ++k)
        Add(d, "Leaf", {x - 0.08f + 0.08f * float(k), 0.36f, THINGS_Z}, SphereMesh(0.12f), Paint("#40916c"));
}
void Star(Json& d, float x) {
    Add(d, "Star", {x, 0.04f, THINGS_Z}, CylinderMesh(0.3f, 0.08f, 5), Paint("#ffd60a"));
}

}  // namespace

// Returns "Foreground" with an empty "Default" and two designs for `roomType`. A type that matches
// no row gets "Default" alone, without an error.
Json ForegroundDressing(const std::string& roomType, float x0, float x1) {
    Json root = Object("Foreground", {});
    // The innermost braces are a key and its value, the next pair makes the object, and the outer
    // pair is the array's list of elements.
    root["components"] = Json::array({{{"type", "RoomTypeDesigns"}}});
    AddChild(root, Object("Default", {}));
    struct Row {
        const char* type;
        Json rug1, rug2;
        std::vector<Thing> things1, things2;
    };
    const Row rows[] = {
        {"Bethroom",
         Mat("#ffffff", Tex("stripes", "#bde0fe", "#ffffff", 8), {4, 1}, 0.05f),
         Paint("#ffafcc"),
         {Basket, Slippers},
         {Slippers, LowPlant}},
        {"Kitchen",
         Mat("#ffffff", Tex("checks", "#ffffff", "#e63946", 6), {6, 1}, 0.05f),
         Paint("#f4a261"),
         {PetBowl, Crate},
         {Crate, LowPlant}},
        {"Garage",
         Mat("#ffffff", Tex("stripes", "#ffd60a", "#2b2d42", 12), {4, 1}, 0.2f),
         Paint("#495057"),
         {PaintTin, Tyre},
         {Tyre, Crate}},
        {"KidsRoom",
         Mat("#ffffff", Tex("dots", "#caffbf", "#ffadad", 8), {6, 1}, 0.05f),
         Paint("#a0c4ff"),
         {Blocks, Ball},
         {Ball, Blocks, Star}},
        {"Gym",
         Paint("#1d3557"),
         Mat("#ffffff", Tex("stripes", "#e63946", "#f1faee", 8), {4, 1}, 0.1f),
         {Dumbbell, Roller},
         {Roller, Dumbbell}},
        {"LivingRoom",
         Mat("#ffffff", Tex("stripes", "#cdb4db", "#a2d2ff", 10), {4, 1}, 0.05f),
         Paint("#b08968"),
         {Cushion, LowPlant},
         {LowPlant, PetBowl}},
        {"Simpsons",
         Mat("#ffffff", Tex("stripes", "#ffd60a", "#ff70a6", 10), {4, 1}, 0.05f),
         Paint("#70d6ff"),
         {Star, Ball},
         {Ball, Star, Blocks}},
    };
    for (const Row& r : rows) {
        // This compares the text exactly, so the spelling in the table has to match the caller's.
        if (roomType != r.type) continue;
        AddChild(root, Design(roomType + "_1", x0, x1, r.rug1, r.things1, 1.2f));
        // The second design differs in rug, things and phase; starting at 2.6 instead of 1.2 puts
        // its things at other places along the room.
        AddChild(root, Design(roomType + "_2", x0, x1, r.rug2, r.things2, 2.6f));
    }
    return root;
}

}  // namespace rooms
