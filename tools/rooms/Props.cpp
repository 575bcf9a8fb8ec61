// The furniture of every room type, built from primitives. Each prop's tops are the colliders the
// bottle lands on; handles, taps, frames and ornaments have no collider, and what stands behind the
// plane of flight (z > 0.2) never stops the bottle.

#include "tools/rooms/Props.h"

#include "tools/rooms/JsonWriter.h"
#include "tools/rooms/PropPalette.h"
#include "tools/rooms/props/PropFamilies.h"

namespace rooms {

namespace {

// ---- Bathroom ----

PropBuilder Cabinet() {
    // The body spans y 0 to 1.2 and z -0.4 to 0.6, so the landing height is 1.2. To change the
    // height, move the centre by half as much, or the cabinet leaves the floor.
    PropBuilder p("Cabinet");
    p.Block("Body", {0, 0.6f, 0.1f}, {1.3f, 1.2f, 1.0f}, Wood("#e9c89b", "#c99a66"), 0.03f);
    for (int i = 0; i < 3; ++i) {
        // Centres fall at 0.25, 0.61 and 0.97; with fronts 0.3 high that leaves gaps of 0.06 and
        // ends at 1.12, below the top of the body.
        const float y = 0.25f + i * 0.36f;
        // The body's front face is at z -0.4. A panel 0.02 thick centred on -0.405 reaches -0.415,
        // so it shows 0.015 proud of the face instead of flickering in the same plane.
        p.Deco("Drawer", {0, y, -0.405f}, BoxMesh({1.15f, 0.3f, 0.02f}), Paint("#f6dcb5"));
        Knob(p, {0, y, -0.43f});
    }
    p.Deco("Plant", {0.4f, 1.35f, 0.45f}, SphereMesh(0.18f), Paint("#6cc46c"));
    p.Deco("Pot", {0.4f, 1.25f, 0.45f}, CylinderMesh(0.12f, 0.16f), Paint("#e4774f"));
    return p;
}

// The landing height is 2.2. The doors run from 0.02 to 0.52 on either side of the middle, which
// leaves a gap of 0.04, and the knobs sit at 0.06 beside that gap.
PropBuilder TallCabinet() {
    PropBuilder p("TallCabinet");
    p.Block("Body", {0, 1.1f, 0.1f}, {1.1f, 2.2f, 1.0f}, Paint("#f7f3ea"), 0.03f);
    p.Deco("DoorL", {-0.27f, 1.15f, -0.405f}, BoxMesh({0.5f, 1.9f, 0.02f}), Paint("#bfe3f2"));
    p.Deco("DoorR", {0.27f, 1.15f, -0.405f}, BoxMesh({0.5f, 1.9f, 0.02f}), Paint("#bfe3f2"));
    Knob(p, {-0.06f, 1.1f, -0.43f});
    Knob(p, {0.06f, 1.1f, -0.43f});
    // The pile rests on the top (2.32 - 0.12 = 2.2) and starts at z 0.2, towards the wall, so it
    // is seen behind a bottle standing at z 0.
    p.Deco("Towels", {-0.2f, 2.32f, 0.4f}, RoundedBoxMesh({0.5f, 0.24f, 0.4f}, 0.08f), Paint("#ff9f9f"));
    return p;
}

// Hangs on the wall; the root is the top of the board.
PropBuilder WallShelf() {
    // The board spans y -0.1 to 0, so the height at which a room places this prop is the landing
    // height itself. Its depth runs from z -0.4 to 1.0, which brings it through the plane of
    // flight at z 0.
    PropBuilder p("WallShelf");
    p.Block("Board", {0, -0.05f, 0.3f}, {1.3f, 0.1f, 1.4f}, Wood("#f0d3a8", "#d1a574"));
    p.Deco("BracketL", {-0.5f, -0.25f, WALL_Z - 0.2f}, BoxMesh({0.06f, 0.35f, 0.3f}), CHROME);
    p.Deco("BracketR", {0.5f, -0.25f, WALL_Z - 0.2f}, BoxMesh({0.06f, 0.35f, 0.3f}), CHROME);
    p.Deco("Jar", {-0.4f, 0.17f, 0.65f}, CylinderMesh(0.12f, 0.34f), Mat("#bde0fe", nullptr, {1, 1}, 0.9f));
    p.Deco("Lotion", {0.35f, 0.2f, 0.5f}, CapsuleMesh(0.09f, 0.4f), Paint("#ffc6ff"));
    return p;
}

// Has no collider at all, so its list of solids stays empty and a route can pass in front of it at
// any height. The quarter turn about z lays the upright cylinder along x.
PropBuilder TowelRack() {
    PropBuilder p("TowelRack");
    p.Deco("Rod", {0, 1.8f, WALL_Z - 0.12f}, CylinderMesh(0.03f, 1.1f), CHROME, {0, 0, 90});
    p.Deco("Towel", {0, 1.45f, WALL_Z - 0.12f}, BoxMesh({0.8f, 0.75f, 0.06f}),
           Striped("#ffd6a5", "#ff9f80", 4));
    p.Deco("Towel2", {0, 1.5f, WALL_Z - 0.18f}, BoxMesh({0.5f, 0.6f, 0.05f}), Paint("#a0c4ff"));
    return p;
}

PropBuilder LaundryBasket() {
    PropBuilder p("LaundryBasket");
    p.Deco(
        "Basket", {0, 0.35f, 0.05f}, CylinderMesh(0.42f, 0.7f),
        Mat("#ffffff", Json{{"kind", "checks"}, {"count", 8}, {"colors", {"#f3e1c0", "#d9b98a"}}}, {3, 1}));
    p.Deco("Rim", {0, 0.7f, 0.05f}, TorusMesh(0.42f, 0.04f), Paint("#c9a46d"));
    p.Deco("Clothes", {0, 0.72f, 0.05f}, SphereMesh(0.34f), Fabric("#ffadad", "#ffd6a5"));
    p.Deco("Sock", {0.25f, 0.95f, 0.2f}, CapsuleMesh(0.07f, 0.35f), Paint("#9bf6ff"), {0, 0, 60});
    // One box stands in for basket and clothes: x -0.4 to 0.4, top at 0.8. The clothes are a
    // sphere reaching 0.72 + 0.34 = 1.06, so the bottle comes to rest within the heap and not on
    // its crown.
    p.Collider("Top", {0, 0.4f, 0.05f}, {0.8f, 0.8f, 0.8f});
    return p;
}

PropBuilder Stool() {
    PropBuilder p("Stool");
    p.Deco("Seat", {0, 0.57f, 0}, CylinderMesh(0.34f, 0.1f), Paint("#ffb4a2"));
    for (float x : {-0.22f, 0.22f})
        for (float z : {-0.18f, 0.18f}) p.Deco("Leg", {x, 0.26f, z}, CylinderMesh(0.04f, 0.52f, 10), CHROME);
    // The box reaches from the floor to 0.62, the upper face of the seat (0.57 + 0.05), so the
    // bottle meets a closed side below the seat and cannot pass between the legs.
    p.Collider("Top", {0, 0.31f, 0}, {0.66f, 0.62f, 0.66f});
    return p;
}

// ---- Kids' room ----

PropBuilder ToyChest() {
    PropBuilder p("ToyChest");
    p.Block("Chest", {0, 0.38f, 0.1f}, {1.4f, 0.76f, 0.9f}, Striped("#ffadad", "#ffd6a5", 8), 0.05f);
    // The lid spans y 0.75 to 0.85 and overlaps the chest by 0.01, so no slit shows. BlockChest
    // stands its loose blocks on this lid and repeats the 0.85 as LID_TOP; change both together.
    p.Block("Lid", {0, 0.8f, 0.1f}, {1.5f, 0.1f, 1.0f}, Paint("#4d96ff"), 0.04f);
    p.Deco("Star", {0, 0.4f, -0.36f}, SphereMesh(0.14f), Paint("#ffd93d"));
    p.Deco("Teddy", {0.45f, 1.05f, 0.45f}, SphereMesh(0.17f), Paint("#c68b59"));
    p.Deco("TeddyHead", {0.45f, 1.3f, 0.45f}, SphereMesh(0.12f), Paint("#c68b59"));
    return p;
}

PropBuilder BunkBed() {
    PropBuilder p("BunkBed");
    const Json frame = Wood("#ffd6a5", "#e0a96d");
    // The lower bed spans x -1.75 to 1.25 and the upper one -0.35 to 1.25. The 1.4 on the left has
    // nothing above it, so there the bottle can come down onto the lower top at 0.6; further right
    // the upper bed closes the way from 1.7 to 2.0.
    p.Block("LowerBed", {-0.25f, 0.3f, 0.2f}, {3.0f, 0.6f, 1.3f}, frame, 0.04f);
    // The blanket reaches 0.68 while the collider ends at 0.6, so a landed bottle stands 0.08 deep
    // in it.
    p.Deco(
        "LowerBlanket", {-0.25f, 0.63f, 0.2f}, RoundedBoxMesh({2.9f, 0.1f, 1.25f}, 0.04f),
        Mat("#ffffff", Json{{"kind", "checks"}, {"count", 6}, {"colors", {"#9bf6ff", "#caffbf"}}}, {2, 1}));
    p.Block("UpperBed", {0.45f, 1.85f, 0.2f}, {1.6f, 0.3f, 1.3f}, frame, 0.04f);
    p.Deco("UpperBlanket", {0.45f, 2.03f, 0.2f}, RoundedBoxMesh({1.5f, 0.08f, 1.25f}, 0.04f),
           Mat("#ffffff", Json{{"kind", "dots"}, {"count", 6}, {"colors", {"#ffc6ff", "#ffffff"}}}, {2, 1}));
    for (float x : {-0.35f, 1.25f}) p.Deco("Post", {x, 1.2f, 0.85f}, BoxMesh({0.1f, 2.4f, 0.1f}), frame);
    p.Deco("Ladder", {1.35f, 1.0f, 0.7f}, BoxMesh({0.06f, 2.0f, 0.06f}), frame);
    p.Deco("Pillow", {-1.4f, 0.75f, 0.4f}, RoundedBoxMesh({0.5f, 0.18f, 0.6f}, 0.08f), Paint("#ffffff"));
    return p;
}

PropBuilder ToyBlock() {
    PropBuilder p("ToyBlock");
    p.Block("Block", {0, 0.3f, 0}, {0.6f, 0.6f, 0.6f}, Paint("#ff6b6b"), 0.05f);
    // The block's face is at z -0.3 and the plate covers -0.31 to -0.30, so it lies on the face
    // without sinking in.
    p.Deco("Letter", {0, 0.3f, -0.305f}, BoxMesh({0.3f, 0.3f, 0.01f}), Paint("#ffffff"));
    return p;
}

// The blocks are turned by 0, 12 and 24 degrees and the middle one is shifted by 0.05 for looks. A
// single upright box, 1.8 high, does the colliding, so these offsets make no ledges that a flight
// could catch on.
PropBuilder BlockTower() {
    PropBuilder p("BlockTower");
    const char* colors[] = {"#4d96ff", "#6bcb77", "#ffd93d"};
    for (int i = 0; i < 3; ++i)
        p.Deco("Block", {i == 1 ? 0.05f : 0.0f, 0.3f + i * 0.6f, 0},
               RoundedBoxMesh({0.6f, 0.6f, 0.6f}, 0.05f), Paint(colors[i]), {0, i * 12.0f, 0});
    p.Collider("Tower", {0, 0.9f, 0}, {0.62f, 1.8f, 0.62f});
    return p;
}

// A toy chest with two letter blocks left loose on the left of its lid, in the plane of flight: a
// landing too short knocks them down, and they clack at each hit until they first reach the floor.
// They are loose bodies from their first frame (a block frozen then never clacks) and start at rest
// on the lid, so they stand as they were however long the room waits down the row, and a route
// that lands short of them plays the same every time. Their boxes are recorded as tops so that the
// planner's route check flies clear of them.
PropBuilder BlockChest() {
    // Starts from the finished ToyChest, so its parts and its recorded solids for chest and lid
    // are inherited. The blocks are then added by hand because they need more components than
    // Block attaches.
    PropBuilder p = ToyChest();
    p.name = "BlockChest";
    // The constructor has already written "ToyChest" into the root. The name field decides the
    // file name and the map key, the root the object's own name, so both have to change.
    p.root["name"] = p.name;
    p.material = Material::Plastic;
    // The keys must match the part names given in ToyChest, since TagSounds compares them with
    // each object's name; a part that matches none falls back to the plastic above.
    p.partMaterials = {{"Chest", Material::Wood}, {"Lid", Material::Wood}};
    constexpr float SIDE = 0.36f, LID_TOP = 0.85f;
    const char* colors[] = {"#ff595e", "#ffca3a"};
    // The lower block spans x -0.68 to -0.32 and y 0.85 to 1.21, the upper one -0.66 to -0.30 and
    // 1.21 to 1.57. Each starts exactly in contact with what is below it, so nothing drops when
    // the room starts, and the lid stays free from -0.30 to 0.75.
    const Vec3 at[] = {{-0.5f, LID_TOP + SIDE / 2, 0}, {-0.48f, LID_TOP + SIDE * 1.5f, 0}};
    for (int i = 0; i < 2; ++i) {
        Json block =
            Object("Block" + std::to_string(i + 1), at[i],
                   Json::array({Renderer(RoundedBoxMesh({SIDE, SIDE, SIDE}, 0.04f), Paint(colors[i])),
                                BoxColliderComp({SIDE, SIDE, SIDE}),
                                {{"type", "Rigidbody"}, {"mass", 0.3f}},
                                {{"type", "CubesSound"}, {"soundName", "plasticDrop"}}}),
                   {0, i * 15.0f, 0});
        // A child of the block, so the letter moves along when the block is knocked down. It has
        // to be added before the block joins the root, because AddChild is handed a copy there and
        // later changes to this local value would be lost.
        AddChild(block, Object("Letter", {0, 0, -SIDE / 2 - 0.005f},
                               Json::array({Renderer(BoxMesh({0.2f, 0.2f, 0.01f}), Paint("#ffffff"))})));
        AddChild(p.root, block);
        // AddChild records nothing, so the solid is entered here. It ignores the 15 degree turn of
        // the second block and takes the block as square to the axes.
        p.solids.push_back({at[i].x - SIDE / 2, at[i].x + SIDE / 2, at[i].y - SIDE / 2, at[i].y + SIDE / 2,
                            true, -SIDE / 2, SIDE / 2});
    }
    return p;
}

// ---- Kitchen ----

PropBuilder KitchenCounter() {
    PropBuilder p("KitchenCounter");
    p.Block("Base", {0, 0.46f, 0.1f}, {2.2f, 0.92f, 1.1f}, Paint("#fefae0"), 0.02f);
    // The worktop covers y 0.92 to 1.0 and sticks out 0.05 beyond the base on each side, so the
    // landing height is 1.0 and the usable edges are at x -1.15 and 1.15.
    p.Block("Worktop", {0, 0.96f, 0.1f}, {2.3f, 0.08f, 1.2f},
            Mat("#ffffff", Json{{"kind", "noise"}, {"scale", 16}, {"colors", {"#5c6770", "#86939e"}}}, {2, 1},
                0.6f));
    for (float x : {-0.55f, 0.55f}) {
        p.Deco("Door", {x, 0.45f, -0.455f}, BoxMesh({1.0f, 0.75f, 0.02f}), Paint("#e9c46a"));
        // Puts each knob at the edge next to the middle: -0.55 + 0.4 = -0.15 and 0.55 - 0.4 =
        // 0.15, so the two doors look hinged at the outer sides.
        Knob(p, {x + (x < 0 ? 0.4f : -0.4f), 0.6f, -0.48f});
    }
    // Hob, pot and kettle start at z 0.2 or further back and have no collider, so the whole
    // worktop counts as a top in the planner.
    p.Deco("Hob", {0.5f, 1.01f, 0.45f}, BoxMesh({0.7f, 0.02f, 0.5f}), DARK);
    p.Deco("Pot", {0.5f, 1.15f, 0.45f}, CylinderMesh(0.18f, 0.26f), Paint("#e76f51"));
    p.Deco("Kettle", {-0.6f, 1.12f, 0.5f}, SphereMesh(0.15f), CHROME);
    return p;
}

PropBuilder Fridge() {
    PropBuilder p("Fridge");
    p.Block("Body", {0, 1.0f, 0.15f}, {1.0f, 2.0f, 1.0f}, Mat("#f1faee", nullptr, {1, 1}, 0.6f), 0.08f);
    p.Deco("Split", {0, 1.3f, -0.352f}, BoxMesh({0.96f, 0.03f, 0.01f}), Paint("#a8dadc"));
    p.Deco("Handle", {0.38f, 1.6f, -0.4f}, CapsuleMesh(0.03f, 0.4f), CHROME);
    p.Deco("Handle2", {0.38f, 0.9f, -0.4f}, CapsuleMesh(0.03f, 0.5f), CHROME);
    // A cylinder stands upright by default; the quarter turn about x makes its round face look at
    // the camera.
    p.Deco("Magnet", {-0.2f, 1.65f, -0.36f}, CylinderMesh(0.07f, 0.02f), Paint("#ff595e"), {90, 0, 0});
    p.Deco("Magnet2", {0.05f, 1.5f, -0.36f}, CylinderMesh(0.06f, 0.02f), Paint("#1982c4"), {90, 0, 0});
    return p;
}

PropBuilder Table() {
    PropBuilder p("Table");
    const Json wood = Wood("#ddb892", "#b08968", 2, 1);
    // The top from y 0.78 to 0.86 is the table's one collider. The legs are for looks, so the
    // space underneath is open to the bottle, unlike at Chair and Workbench.
    p.Block("Top", {0, 0.82f, 0.1f}, {1.8f, 0.08f, 1.3f}, wood, 0.02f);
    for (float x : {-0.78f, 0.78f})
        for (float z : {-0.45f, 0.65f}) p.Deco("Leg", {x, 0.39f, z}, BoxMesh({0.08f, 0.78f, 0.08f}), wood);
    p.Deco("Cloth", {0, 0.87f, 0.1f}, BoxMesh({0.7f, 0.01f, 1.32f}), Striped("#ffffff", "#e63946", 8));
    p.Deco("Bowl", {0.5f, 0.95f, 0.5f}, SphereMesh(0.16f), Paint("#ffb703"));
    return p;
}

PropBuilder Chair() {
    PropBuilder p("Chair");
    const Json wood = Wood("#ddb892", "#b08968");
    p.Block("Seat", {0, 0.5f, 0}, {0.6f, 0.07f, 0.6f}, Paint("#e76f51"), 0.02f);
    // Fills the space between the legs from the floor to 0.46, just under the seat at 0.465, so
    // the bottle is stopped there instead of sliding under the chair. It is 0.05 narrower than the
    // seat on each side.
    p.Collider("Under", {0, 0.23f, 0}, {0.5f, 0.46f, 0.5f});
    // The back rest has no collider, so a flight along z 0 passes in front of it and the seat can
    // be reached from both sides.
    p.Deco("Back", {0, 0.95f, 0.3f}, BoxMesh({0.6f, 0.8f, 0.06f}), wood);
    for (float x : {-0.25f, 0.25f})
        for (float z : {-0.25f, 0.25f}) p.Deco("Leg", {x, 0.23f, z}, BoxMesh({0.05f, 0.46f, 0.05f}), wood);
    return p;
}

// Hangs on the wall; the root is the top.
PropBuilder WallCupboard() {
    PropBuilder p("WallCupboard");
    // The body hangs from y -0.7 to 0, so the placement height equals the landing height, as with
    // WallShelf.
    p.Block("Body", {0, -0.35f, 0.3f}, {1.2f, 0.7f, 1.4f}, Paint("#a8dadc"), 0.03f);
    p.Deco("Door", {0, -0.35f, -0.41f}, BoxMesh({1.1f, 0.6f, 0.02f}), Paint("#f1faee"));
    Knob(p, {0, -0.55f, -0.44f});
    return p;
}

// ---- Garage ----

PropBuilder Workbench() {
    PropBuilder p("Workbench");
    const Json wood = Wood("#c8a27a", "#8d6748", 2, 1);
    p.Block("Top", {0, 0.95f, 0.15f}, {2.4f, 0.1f, 1.2f}, wood);
    // These legs are solid over z -0.35 to 0.65 and so stand across the plane of flight; a bottle
    // flying low hits the near one at x -1.16. Their tops at 0.9 meet the underside of the
    // worktop, which leaves 1.0 as the landing height.
    for (float x : {-1.1f, 1.1f}) p.Block("Leg", {x, 0.45f, 0.15f}, {0.12f, 0.9f, 1.0f}, Paint("#457b9d"));
    p.Deco("Shelf", {0, 0.25f, 0.3f}, BoxMesh({2.1f, 0.05f, 0.8f}), wood);
    p.Deco("Vice", {-0.8f, 1.1f, 0.5f}, BoxMesh({0.3f, 0.2f, 0.25f}), Paint("#e63946"));
    // Hangs on the wall although it belongs to the bench, so it moves with the bench along the
    // row. The tools sit 0.04 nearer to the camera than the board to show in front of it.
    p.Deco("Pegboard", {0, 2.2f, WALL_Z - 0.03f}, BoxMesh({2.2f, 1.2f, 0.03f}),
           Mat("#ffffff", Json{{"kind", "dots"}, {"count", 12}, {"colors", {"#d4a373", "#6b4f36"}}}, {2, 1}));
    p.Deco("Hammer", {-0.5f, 2.2f, WALL_Z - 0.07f}, BoxMesh({0.08f, 0.6f, 0.04f}), Paint("#bc6c25"));
    p.Deco("Wrench", {0.3f, 2.25f, WALL_Z - 0.07f}, BoxMesh({0.07f, 0.5f, 0.03f}), CHROME, {0, 0, 20});
    return p;
}

PropBuilder TyreStack() {
    PropBuilder p("TyreStack");
    // The centres at 0.16, 0.46 and 0.76 are 0.3 apart, twice the tube radius, so the tyres just
    // touch. The topmost one ends at 0.91.
    for (int i = 0; i < 3; ++i) p.Deco("Tyre", {0, 0.16f + i * 0.3f, 0.05f}, TorusMesh(0.38f, 0.15f), RUBBER);
    p.Deco("Hub", {0, 0.8f, 0.05f}, CylinderMesh(0.22f, 0.05f), CHROME);
    // One box closes the hole in the middle, so the bottle can land at 0.9 anywhere across the
    // stack and does not drop into the tyres.
    p.Collider("Stack", {0, 0.45f, 0.05f}, {1.0f, 0.9f, 1.0f});
    return p;
}

PropBuilder Toolbox() {
    PropBuilder p("Toolbox");
    p.Block("Box", {0, 0.25f, 0}, {0.9f, 0.5f, 0.6f}, Paint("#d62828"), 0.04f);
    // The handle crosses the plane of flight just above the lid but has no collider, so a landing
    // on the lid at 0.5 is not disturbed by it.
    p.Deco("Handle", {0, 0.56f, 0}, CapsuleMesh(0.03f, 0.5f), DARK, {0, 0, 90});
    p.Deco("Latch", {0, 0.35f, -0.305f}, BoxMesh({0.12f, 0.08f, 0.01f}), CHROME);
    return p;
}

PropBuilder OilDrum() {
    PropBuilder p("OilDrum");
    p.Deco("Drum", {0, 0.55f, 0.05f}, CylinderMesh(0.4f, 1.1f), Striped("#2a9d8f", "#264653", 6));
    // The box is as wide as the drum's diameter, 2 x 0.4 = 0.8, and as high as the drum, so the
    // edges the planner sees match the drawn ones.
    p.Collider("Top", {0, 0.55f, 0.05f}, {0.8f, 1.1f, 0.8f});
    return p;
}

// ---- Gym ----

PropBuilder WeightBench() {
    PropBuilder p("WeightBench");
    p.Block("Pad", {0, 0.5f, 0}, {1.7f, 0.16f, 0.5f}, Mat("#1d3557", nullptr, {1, 1}, 0.4f), 0.06f);
    // Closes the space under the pad from the floor to 0.42, where the pad begins. It ends at x
    // 0.7 while the pad reaches 0.85, so the pad overhangs by 0.15 at each end.
    p.Collider("Frame", {0, 0.21f, 0}, {1.4f, 0.42f, 0.4f});
    p.Deco("LegL", {-0.7f, 0.21f, 0}, BoxMesh({0.08f, 0.42f, 0.5f}), CHROME);
    p.Deco("LegR", {0.7f, 0.21f, 0}, BoxMesh({0.08f, 0.42f, 0.5f}), CHROME);
    // Bar, plates and uprights stand at z 0.55. Even the plates, with radius 0.28, come no nearer
    // than z 0.27, so they frame the landing on the pad from behind.
    p.Deco("Bar", {0, 1.3f, 0.55f}, CylinderMesh(0.03f, 2.0f), CHROME, {0, 0, 90});
    for (float x : {-0.85f, 0.85f})
        p.Deco("Plate", {x, 1.3f, 0.55f}, CylinderMesh(0.28f, 0.08f), RUBBER, {0, 0, 90});
    for (float x : {-0.5f, 0.5f}) p.Deco("Upright", {x, 0.8f, 0.55f}, BoxMesh({0.06f, 1.1f, 0.06f}), CHROME);
    return p;
}

PropBuilder DumbbellRack() {
    PropBuilder p("DumbbellRack");
    p.Block("Rack", {0, 0.45f, 0.1f}, {1.6f, 0.9f, 0.7f}, Paint("#495057"), 0.03f);
    const char* colors[] = {"#ef476f", "#ffd166", "#06d6a0", "#118ab2"};
    for (int i = 0; i < 4; ++i) {
        // Four sets at x -0.6, -0.2, 0.2 and 0.6, evenly spread over a rack that spans -0.8 to
        // 0.8. The colour list must hold as many entries as the loop has turns.
        const float x = -0.6f + i * 0.4f;
        p.Deco("Bell", {x, 0.5f, -0.3f}, CapsuleMesh(0.06f, 0.3f), CHROME, {0, 90, 0});
        p.Deco("WeightA", {x, 0.5f, -0.42f}, CylinderMesh(0.1f, 0.08f), Paint(colors[i]), {90, 0, 0});
        p.Deco("WeightB", {x, 0.5f, -0.2f}, CylinderMesh(0.1f, 0.08f), Paint(colors[i]), {90, 0, 0});
    }
    return p;
}

// A foam jump box: a dark body, a red grip pad on top and a white band across the front, so it
// reads as gym kit and not as a bale or a crate. Stacks of them give the gym its heights.
void FoamBox(PropBuilder& p, const std::string& name, float y) {
    // The y passed in is the bottom of the box, which makes y + 0.8 the landing height. The pad is
    // centred at y + 0.79 and 0.04 thick, so it shows 0.01 above the collider.
    p.Block(name, {0, y + 0.4f, 0}, {0.9f, 0.8f, 0.8f}, Mat("#2b2d42", nullptr, {1, 1}, 0.15f), 0.04f);
    p.Deco(name + "Pad", {0, y + 0.79f, 0}, RoundedBoxMesh({0.92f, 0.04f, 0.82f}, 0.015f),
           Mat("#ef233c", nullptr, {1, 1}, 0.1f));
    p.Deco(name + "Band", {0, y + 0.5f, -0.405f}, BoxMesh({0.9f, 0.12f, 0.01f}), Paint("#f8f9fa"));
}

PropBuilder PlyoBox() {
    PropBuilder p("PlyoBox");
    FoamBox(p, "Box", 0);
    return p;
}

PropBuilder PlyoStack(const std::string& name, int boxes) {
    PropBuilder p(name);
    // The step of 0.8 has to equal the box height in FoamBox, or the boxes overlap or float. Two
    // boxes give a top at 1.6 and three give 2.4; the numbered names keep the parts apart.
    for (int i = 0; i < boxes; ++i) FoamBox(p, "Box" + std::to_string(i + 1), 0.8f * float(i));
    return p;
}

// ---- Living rooms ----

PropBuilder Sofa(const std::string& name, const Json& cloth, const Json& cushion) {
    PropBuilder p(name);
    // The seat is a top at 0.6 between two arms that are tops of their own at 0.8. An arm is 0.35
    // wide, so after the route check's margin of 0.12 at either edge just 0.11 of it counts as a
    // safe landing.
    p.Block("Seat", {0, 0.3f, 0.05f}, {2.0f, 0.6f, 1.1f}, cloth, 0.1f);
    // The arm spans x -1.325 to -0.975 and reaches 0.025 into the seat, which closes the seam
    // between the rounded shapes.
    p.Block("ArmL", {-1.15f, 0.4f, 0.05f}, {0.35f, 0.8f, 1.1f}, cloth, 0.12f);
    p.Block("ArmR", {1.15f, 0.4f, 0.05f}, {0.35f, 0.8f, 1.1f}, cloth, 0.12f);
    p.Deco("Back", {0, 0.85f, 0.5f}, RoundedBoxMesh({2.6f, 0.8f, 0.3f}, 0.12f), cloth);
    p.Deco("Cushion", {-0.5f, 0.72f, 0.3f}, RoundedBoxMesh({0.6f, 0.45f, 0.15f}, 0.07f), cushion,
           {-12, 0, 0});
    p.Deco("Cushion2", {0.5f, 0.72f, 0.3f}, RoundedBoxMesh({0.6f, 0.45f, 0.15f}, 0.07f), cushion,
           {-12, 0, 0});
    return p;
}

PropBuilder TvStand() {
    PropBuilder p("TvStand");
    p.Block("Stand", {0, 0.3f, 0.1f}, {1.8f, 0.6f, 0.9f}, Wood("#6f4e37", "#4b3425", 2, 1), 0.03f);
    p.Deco("Tv", {0, 1.2f, 0.48f}, BoxMesh({1.6f, 0.95f, 0.08f}), DARK);
    // The picture covers z 0.425 to 0.435, just in front of the screen's face at 0.44. Placed any
    // deeper it would vanish inside the set.
    p.Deco(
        "Picture", {0, 1.2f, 0.43f}, BoxMesh({1.5f, 0.85f, 0.01f}),
        Mat("#ffffff", Json{{"kind", "stripes"}, {"count", 5}, {"colors", {"#8ecae6", "#219ebc"}}}, {1, 1}));
    p.Deco("Foot", {0, 0.68f, 0.48f}, BoxMesh({0.3f, 0.16f, 0.2f}), DARK);
    return p;
}

PropBuilder Bookshelf() {
    PropBuilder p("Bookshelf");
    const Json wood = Wood("#a98467", "#6c584c");
    // The case is one closed box up to 2.3 with no shelves cut into it; the books are thin plates
    // laid on its front face at z -0.25.
    p.Block("Case", {0, 1.15f, 0.2f}, {1.2f, 2.3f, 0.9f}, wood, 0.02f);
    const char* colors[] = {"#e63946", "#f4a261", "#2a9d8f", "#264653", "#e9c46a", "#8ab17d"};
    // The colour index moves on by two per shelf: the first column takes colours 0, 2 and 4, and
    // the last takes 4, 0 and 2 after wrapping at 6. So no colour repeats within a column or
    // between neighbours.
    for (int shelf = 0; shelf < 3; ++shelf)
        for (int i = 0; i < 5; ++i)
            p.Deco("Book", {-0.42f + i * 0.2f, 0.45f + shelf * 0.7f, -0.26f}, BoxMesh({0.14f, 0.5f, 0.02f}),
                   Paint(colors[(shelf * 2 + i) % 6]));
    return p;
}

PropBuilder Armchair() {
    PropBuilder p("Armchair");
    const Json cloth = Fabric("#e07a5f", "#f2cc8f");
    // The seat ends at x 0.45, exactly where the arms begin, and they reach 0.75. The tops are at
    // 0.56 for the seat and 0.76 for the arms.
    p.Block("Seat", {0, 0.28f, 0.05f}, {0.9f, 0.56f, 1.0f}, cloth, 0.1f);
    p.Block("ArmL", {-0.6f, 0.38f, 0.05f}, {0.3f, 0.76f, 1.0f}, cloth, 0.1f);
    p.Block("ArmR", {0.6f, 0.38f, 0.05f}, {0.3f, 0.76f, 1.0f}, cloth, 0.1f);
    p.Deco("Back", {0, 0.9f, 0.45f}, RoundedBoxMesh({1.5f, 0.9f, 0.25f}, 0.1f), cloth);
    return p;
}

PropBuilder CartoonLamp() {
    PropBuilder p("CartoonLamp");
    p.Deco("Base", {0, 0.04f, 0.1f}, CylinderMesh(0.3f, 0.08f), Paint("#5e548e"));
    p.Deco("Pole", {0, 0.8f, 0.1f}, CylinderMesh(0.03f, 1.5f), GOLD);
    p.Deco("Shade", {0, 1.7f, 0.1f},
           {{"shape", "cone"}, {"radius", 0.45f}, {"height", 0.5f}, {"segments", 24}}, Paint("#ffb3c6"));
    p.Deco("Glow", {0, 1.55f, 0.1f}, SphereMesh(0.14f), UnlitMat("#fff3b0"));
    // Just the upper part of the shade, y 1.75 to 1.95, is solid. Pole and base have no collider,
    // so the bottle can fly underneath or land at 1.95, on a box 0.7 wide.
    p.Collider("ShadeTop", {0, 1.85f, 0.1f}, {0.7f, 0.2f, 0.7f});
    return p;
}

PropBuilder SideTable() {
    PropBuilder p("SideTable");
    p.Block("Top", {0, 0.62f, 0.05f}, {0.8f, 0.06f, 0.8f}, Paint("#f2e8cf"), 0.02f);
    // The stem's collider is a little wider than the drawn pole, 0.16 against 0.12, and stops a
    // bottle that flies in under the top.
    p.Collider("Stem", {0, 0.3f, 0.05f}, {0.16f, 0.6f, 0.16f});
    p.Deco("StemLook", {0, 0.3f, 0.05f}, CylinderMesh(0.06f, 0.6f), GOLD);
    p.Deco("Vase", {0.1f, 0.8f, 0.25f}, CylinderMesh(0.09f, 0.3f), Paint("#6a4c93"));
    return p;
}

// ---- Anywhere ----

PropBuilder Crate() {
    PropBuilder p("Crate");
    p.Block("Crate", {0, 0.4f, 0}, {0.8f, 0.8f, 0.8f}, Wood("#e6c79c", "#b5895a"), 0.02f);
    return p;
}

PropBuilder Plant() {
    PropBuilder p("Plant");
    // Pure decoration set back to z 0.55, with no collider, so it can fill a gap in a row without
    // changing a route.
    p.Deco("Pot", {0, 0.25f, 0.55f}, CylinderMesh(0.25f, 0.5f), Paint("#e07a5f"));
    p.Deco("Leaves", {0, 0.85f, 0.55f}, SphereMesh(0.42f), Paint("#52b788"));
    p.Deco("Leaves2", {0.2f, 1.15f, 0.5f}, SphereMesh(0.28f), Paint("#74c69d"));
    return p;
}

PropBuilder Window() {
    PropBuilder p("Window");
    // The height above the floor is built into the parts, so the root belongs on the floor. Going
    // towards the camera, frame, sky and cross each start where the layer behind ends (0.06 and
    // 0.08 off the wall), so no two faces share a plane and flicker.
    p.Deco("Frame", {0, 3.0f, WALL_Z - 0.03f}, BoxMesh({1.8f, 2.0f, 0.06f}), Paint("#ffffff"));
    p.Deco("Sky", {0, 3.0f, WALL_Z - 0.07f}, BoxMesh({1.6f, 1.8f, 0.02f}),
           Mat("#ffffff", Json{{"kind", "noise"}, {"scale", 3}, {"colors", {"#8fd0ff", "#e3f4ff"}}}, {1, 1},
               0.9f));
    p.Deco("Cross", {0, 3.0f, WALL_Z - 0.09f}, BoxMesh({0.08f, 1.8f, 0.02f}), Paint("#ffffff"));
    p.Deco("Cross2", {0, 3.0f, WALL_Z - 0.09f}, BoxMesh({1.6f, 0.08f, 0.02f}), Paint("#ffffff"));
    p.Deco("Sill", {0, 1.95f, WALL_Z - 0.15f}, BoxMesh({2.0f, 0.08f, 0.3f}), Paint("#ffffff"));
    return p;
}

PropBuilder Picture(const std::string& name, const std::string& a, const std::string& b) {
    PropBuilder p(name);
    // The hanging height of 3.2 is part of the prop, so its root stays at floor level, as with
    // Window. The art begins where the frame's front face ends, 0.055 off the wall.
    p.Deco("Frame", {0, 3.2f, WALL_Z - 0.03f}, BoxMesh({1.2f, 0.9f, 0.05f}), GOLD);
    p.Deco("Art", {0, 3.2f, WALL_Z - 0.06f}, BoxMesh({1.05f, 0.75f, 0.01f}),
           Mat("#ffffff", Json{{"kind", "floral"}, {"count", 2}, {"colors", {a, b, "#ffffff"}}}, {1, 1}));
    return p;
}

// What the furniture written here is made of (the families set their own on their builders).
const std::map<std::string, Material> FURNITURE_MATERIALS = {
    {"Bathtub", Material::Glass},       {"Toilet", Material::Glass},       {"TowelRack", Material::Cloth},
    {"LaundryBasket", Material::Cloth}, {"Stool", Material::Plastic},      {"ToyBlock", Material::Plastic},
    {"BlockTower", Material::Plastic},  {"Fridge", Material::Metal},       {"TyreStack", Material::Rubber},
    {"Toolbox", Material::Metal},       {"OilDrum", Material::Metal},      {"WeightBench", Material::Cloth},
    {"Treadmill", Material::Rubber},    {"DumbbellRack", Material::Metal}, {"Sofa", Material::Cloth},
    {"Armchair", Material::Cloth},      {"CartoonCouch", Material::Cloth}, {"CartoonLamp", Material::Cloth},
};

// Goes by the ending of the type, so "BoxCollider" counts and so would other shapes named that
// way. The length test keeps the compare offset valid for short or absent types; a trigger is no
// solid, as nothing bounces off it.
bool IsSolidCollider(const Json& component) {
    const std::string type = component.value("type", "");
    return type.size() > 8 && type.compare(type.size() - 8, 8, "Collider") == 0 &&
           !component.value("isTrigger", false);
}

// Every solid collider of the prop gets a Sounds tag of its part's material, so the bottle voices
// what it hits (SoundOnPlayerCollision) and the floors what falls on them. A part that carries its
// own Sounds keeps it; a part that voices its own hits (CubesSound) gets none, or each hit would
// sound twice.
void TagSounds(Json& object, const PropBuilder& p) {
    if (object.contains("components")) {
        bool solid = false, tagged = false;
        // Looks through all the components before adding one, since the order of collider and
        // sound in the list is free and a push_back during the loop could move the array.
        for (const Json& comp : object["components"]) {
            const std::string type = comp.value("type", "");
            solid = solid || IsSolidCollider(comp);
            tagged = tagged || type == "Sounds" || type == "CubesSound";
        }
        if (solid && !tagged) {
            // The prop's material is the default and an entry for this object's own name overrides
            // it. In BlockChest "Lid" becomes WoodKnock. Children do not inherit an override from
            // their parent; each is looked up by its own name.
            Material m = p.material;
            for (const auto& [part, partMaterial] : p.partMaterials)
                if (object.value("name", "") == part) m = partMaterial;
            object["components"].push_back({{"type", "Sounds"}, {"_soundName", SoundOf(m)}});
        }
    }
    if (object.contains("children"))
        for (Json& child : object["children"]) TagSounds(child, p);
}

}  // namespace

std::map<std::string, PropInfo> WriteProps(const std::string& outAssets,
                                           const game::BottleFlight::Params& flight, GenerateReport& report) {
    // Pairs a folder under props/ with a finished builder. The folder goes into the path alone,
    // while the result is keyed by prop name, so names have to be unique across all folders and
    // families; a repeated name would replace the earlier entry.
    std::vector<std::pair<std::string, PropBuilder>> all = {
        {"bathroom", Cabinet()},
        {"bathroom", TallCabinet()},
        {"bathroom", WallShelf()},
        {"bathroom", TowelRack()},
        {"bathroom", LaundryBasket()},
        {"bathroom", Stool()},
        {"kids", ToyChest()},
        {"kids", BunkBed()},
        {"kids", ToyBlock()},
        {"kids", BlockTower()},
        {"kids", BlockChest()},
        {"kitchen", KitchenCounter()},
        {"kitchen", Fridge()},
        {"kitchen", Table()},
        {"kitchen", Chair()},
        {"kitchen", WallCupboard()},
        {"garage", Workbench()},
        {"garage", TyreStack()},
        {"garage", Toolbox()},
        {"garage", OilDrum()},
        {"gym", WeightBench()},
        {"gym", DumbbellRack()},
        {"gym", PlyoBox()},
        {"gym", PlyoStack("PlyoStack", 2)},
        {"gym", PlyoStack("PlyoTower", 3)},
        {"living", Sofa("Sofa", Fabric("#8ecae6", "#a9d6e5"), Paint("#ffb703"))},
        {"living", TvStand()},
        {"living", Bookshelf()},
        {"living", Armchair()},
        {"living", SideTable()},
        {"cartoon", Sofa("CartoonCouch", Fabric("#c77dff", "#b362f0"), Paint("#ffd60a"))},
        {"cartoon", CartoonLamp()},
        {"cartoon", Picture("SailboatPicture", "#48cae4", "#ffffff")},
        {"common", Crate()},
        {"common", Plant()},
        {"common", Window()},
        {"common", Picture("FlowerPicture", "#ffe5ec", "#ff8fab")},
    };
    // The families of props that move, open, react or dress a room, each in its own file.
    for (auto family : {MovingProps, OpeningProps, ReactingProps, DressingProps})
        for (auto& entry : family()) all.push_back(std::move(entry));
    std::map<std::string, PropInfo> info;
    for (auto& [folder, p] : all) {
        // Must come before TagSounds, which reads the material. A prop without an entry keeps what
        // its builder set, as BlockChest does, while an entry wins over the builder, also for a
        // prop from one of the families.
        if (auto m = FURNITURE_MATERIALS.find(p.name); m != FURNITURE_MATERIALS.end()) p.material = m->second;
        // Changes the root in place, so it has to run before the text is written and before the
        // root is copied into the result; otherwise file and layouts would disagree about the
        // sounds.
        TagSounds(p.root, p);
        const std::string file = "props/" + folder + "/" + p.name + ".json";
        WriteIfChanged(outAssets, file, TemplateText(p.root), report);
        // The layouts get just the solids that reach the plane of flight, so a collider set far
        // back still goes into the template but does not limit a route.
        info[p.name] = PropInfo{file, InFlightPlane(p.solids, flight), p.root, p.carry};
    }
    return info;
}

}  // namespace rooms
