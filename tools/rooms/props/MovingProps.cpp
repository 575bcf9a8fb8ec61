// Props that move: rides that carry the bottle (a skateboard, a sliding shelf, a bike), sliders
// along X and Y, the vacuum cleaner, a plank that tilts, a cup that slides off, a drill press, the
// treadmill, an exercise bike and a television with a snowy screen. Every moving part is an object
// of its own with the component that moves it; tops the bottle lands on are recorded for the
// planner where they stand when the room starts.

#include "tools/rooms/PropPalette.h"
#include "tools/rooms/props/PropFamilies.h"

namespace rooms {

namespace {

Json Kinematic(float mass = 1.0f) {
    return {{"type", "Rigidbody"}, {"mass", mass}, {"isKinematic", true}, {"useGravity", true}};
}

// A part with a renderer and a box collider of the same size, nested under `parent`, whose top the
// planner records at `rootCenter` (the part's centre relative to the prop's root).
Json& SolidPart(PropBuilder& p, Json& parent, const std::string& name, Vec3 local, Vec3 rootCenter, Vec3 size,
                const Json& material, float rounding = 0.0f) {
    Json mesh = rounding > 0 ? RoundedBoxMesh(size, rounding) : BoxMesh(size);
    AddChild(parent, Object(name, local, Json::array({Renderer(mesh, material), BoxColliderComp(size)})));
    p.solids.push_back({rootCenter.x - size.x / 2, rootCenter.x + size.x / 2, rootCenter.y - size.y / 2,
                        rootCenter.y + size.y / 2, true, rootCenter.z - size.z / 2,
                        rootCenter.z + size.z / 2});
    return parent["children"].back();
}

Json DecoObject(const std::string& name, Vec3 at, const Json& mesh, const Json& material,
                Vec3 rotation = {}) {
    return Object(name, at, Json::array({Renderer(mesh, material)}), rotation);
}

// A platform that carries the bottle `ride` units to the right: the moving part holds its top, a
// trigger over it and the mover; the destination marker stays behind on the root.
Json& Ride(PropBuilder& p, const std::string& part, Vec3 at, float ride, float seconds,
           const std::string& type, Vec3 topCenter, Vec3 topSize) {
    AddChild(p.root, Object(part, at));
    const size_t index = p.root["children"].size() - 1;
    Json& platform = p.root["children"][index];
    SolidPart(p, platform, "Top", topCenter, {at.x + topCenter.x, at.y + topCenter.y, at.z + topCenter.z},
              topSize, Paint("#00000000"));
    platform["components"] = Json::array({
        BoxColliderComp({topSize.x, 0.35f, 0.6f}, {topCenter.x, topCenter.y + topSize.y / 2 + 0.15f, 0},
                        true),
        {{"type", "SkateboardMover"},
         {"destination", "Destination"},
         {"duration", seconds},
         {"typeOfObj", type}},
    });
    AddChild(p.root, Object("Destination", {at.x + ride, at.y, at.z}));
    p.carry = {ride, 0, 0};
    return p.root["children"][index];
}

PropBuilder Skateboard() {
    PropBuilder p("Skateboard");
    Json& board = Ride(p, "Board", {0, 0.1f, 0}, 2.6f, 1.6f, "Skate", {0, 0.05f, 0}, {1.3f, 0.1f, 0.45f});
    board["children"][0]["components"][0] =
        Renderer(RoundedBoxMesh({1.3f, 0.08f, 0.45f}, 0.04f), Striped("#ff6b6b", "#ffd93d", 5));
    for (float x : {-0.42f, 0.42f})
        for (float z : {-0.17f, 0.17f})
            AddChild(board, DecoObject("Wheel", {x, -0.04f, z}, CylinderMesh(0.06f, 0.05f, 16),
                                       Paint("#4d96ff"), {90, 0, 0}));
    AddChild(board, DecoObject("Truck", {-0.42f, -0.01f, 0}, BoxMesh({0.08f, 0.03f, 0.34f}), CHROME));
    AddChild(board, DecoObject("Truck2", {0.42f, -0.01f, 0}, BoxMesh({0.08f, 0.03f, 0.34f}), CHROME));
    AddChild(board, DecoObject("Tail", {-0.62f, 0.07f, 0}, RoundedBoxMesh({0.12f, 0.05f, 0.45f}, 0.02f),
                               Paint("#ff6b6b"), {0, 0, -15}));
    return p;
}

// A shelf on a rail along the wall; the root is the shelf's top.
PropBuilder SlidingShelf() {
    PropBuilder p("SlidingShelf");
    p.Deco("Rail", {1.1f, -0.2f, WALL_Z - 0.05f}, BoxMesh({3.6f, 0.08f, 0.06f}), CHROME);
    Json& shelf = Ride(p, "Shelf", {0, 0, 0}, 2.2f, 2.0f, "Shelf", {0, -0.05f, 0.3f}, {1.2f, 0.1f, 1.4f});
    shelf["children"][0]["components"][0] = Renderer(BoxMesh({1.2f, 0.1f, 1.4f}), Wood("#f0d3a8", "#d1a574"));
    AddChild(shelf,
             DecoObject("Bracket", {-0.45f, -0.22f, WALL_Z - 0.2f}, BoxMesh({0.06f, 0.3f, 0.3f}), CHROME));
    AddChild(shelf,
             DecoObject("Bracket2", {0.45f, -0.22f, WALL_Z - 0.2f}, BoxMesh({0.06f, 0.3f, 0.3f}), CHROME));
    AddChild(shelf, DecoObject("Jar", {0.35f, 0.15f, 0.7f}, CylinderMesh(0.1f, 0.3f), Paint("#ffc6ff")));
    return p;
}

// A bicycle whose rack carries the bottle.
PropBuilder Bike() {
    PropBuilder p("Bike");
    Json& bike = Ride(p, "Bike", {0, 0, 0}, 2.8f, 2.2f, "Bike", {-0.2f, 0.83f, 0}, {0.8f, 0.06f, 0.4f});
    bike["children"][0]["components"][0] = Renderer(BoxMesh({0.8f, 0.06f, 0.4f}), CHROME);
    const Json frame = Paint("#2a9d8f");
    for (float x : {-0.55f, 0.55f}) {
        AddChild(bike, DecoObject("Wheel", {x, 0.34f, 0.05f}, TorusMesh(0.3f, 0.035f), RUBBER, {90, 0, 0}));
        AddChild(bike,
                 DecoObject("Hub", {x, 0.34f, 0.05f}, CylinderMesh(0.05f, 0.08f, 12), CHROME, {90, 0, 0}));
    }
    AddChild(bike, DecoObject("Bar", {0, 0.55f, 0.05f}, CylinderMesh(0.03f, 1.1f, 10), frame, {0, 0, 90}));
    AddChild(bike,
             DecoObject("Down", {0.2f, 0.5f, 0.05f}, CylinderMesh(0.03f, 0.55f, 10), frame, {0, 0, 40}));
    AddChild(bike, DecoObject("Stem", {0.5f, 0.8f, 0.05f}, CylinderMesh(0.03f, 0.5f, 10), frame));
    AddChild(bike, DecoObject("Handlebar", {0.5f, 1.05f, 0.05f}, CapsuleMesh(0.03f, 0.5f), DARK, {90, 0, 0}));
    AddChild(bike, DecoObject("Post", {-0.2f, 0.68f, 0.05f}, CylinderMesh(0.03f, 0.26f, 10), CHROME));
    AddChild(bike,
             DecoObject(
                 "Basket", {0.72f, 0.9f, 0.05f}, BoxMesh({0.22f, 0.2f, 0.34f}),
                 Mat("#ffffff", Json{{"kind", "checks"}, {"count", 4}, {"colors", {"#e9c46a", "#b08968"}}})));
    AddChild(bike, DecoObject("Bell", {0.45f, 1.1f, -0.15f}, SphereMesh(0.05f), GOLD));
    return p;
}

// A glass shelf that glides back and forth along X, or up and down along Y: one leg of its swing
// lasts timeAnim seconds (a spread drawn per level). The root is where it starts (its top).
PropBuilder Slider(const std::string& name, bool vertical) {
    PropBuilder p(name);
    const Vec3 size{1.1f, 0.12f, 1.0f};
    // The mover places the plank's object at its parent's position plus the offset, so the object
    // stays at the root and its look and collider sit where the plank is.
    Json plank =
        Object("Plank", {}, Json::array({BoxColliderComp(size, {0, -size.y / 2, 0.1f}), Kinematic(5.0f)}));
    AddChild(plank, DecoObject("Glass", {0, -size.y / 2, 0.1f}, RoundedBoxMesh(size, 0.04f),
                               Mat("#bde0fe", nullptr, {1, 1}, 0.9f)));
    Json mover = vertical
                     ? Json{{"type", "TopBotMover"}, {"minY", -0.45f}, {"maxY", 0.45f}, {"timeAnim", 2.5f}}
                     : Json{{"type", "ForwardBackMove"}, {"minX", -0.5f}, {"maxX", 0.5f}, {"timeAnim", 3.0f}};
    plank["components"].push_back(mover);
    AddChild(plank, DecoObject("Edge", {0, -size.y / 2, -0.41f}, BoxMesh({1.1f, 0.04f, 0.02f}), GOLD));
    AddChild(p.root, plank);
    p.solids.push_back({-size.x / 2, size.x / 2, -size.y, 0, true, 0.1f - size.z / 2, 0.1f + size.z / 2});
    // A mount on the wall that shows which way it runs.
    if (vertical)
        p.Deco("Track", {0, -0.1f, WALL_Z - 0.05f}, BoxMesh({0.08f, 1.5f, 0.05f}), CHROME);
    else
        p.Deco("Track", {0, -0.1f, WALL_Z - 0.05f}, BoxMesh({2.3f, 0.08f, 0.05f}), CHROME);
    return p;
}

// A canister vacuum cleaner that rolls along the floor, its lid a top to land on: it stands where
// it was put for its first leg, then rolls back and forth to 0.9 on its left. Its handle (the hand)
// is rescaled by the progress level.
PropBuilder VacuumCleaner() {
    PropBuilder p("VacuumCleaner");
    Json cleaner = Object("Cleaner", {0, 0, 0},
                          Json::array({BoxColliderComp({0.8f, 0.5f, 0.5f}, {0, 0.3f, 0}),
                                       Kinematic(3.0f),
                                       {{"type", "EraserMove"},
                                        {"cleanerHand", "Cleaner/Hand"},
                                        {"minX", -0.9f},
                                        {"maxX", 0.0f},
                                        {"firstPathTime", 2.0f},
                                        {"secondPathTime", 4.0f}}}));
    AddChild(cleaner,
             DecoObject("Body", {0, 0.3f, 0}, RoundedBoxMesh({0.8f, 0.45f, 0.5f}, 0.18f), Paint("#e63946")));
    AddChild(cleaner, DecoObject("Lid", {-0.05f, 0.55f, 0}, CylinderMesh(0.2f, 0.06f), DARK));
    for (float x : {-0.28f, 0.28f})
        AddChild(cleaner,
                 DecoObject("Wheel", {x, 0.09f, -0.26f}, CylinderMesh(0.09f, 0.05f, 16), RUBBER, {90, 0, 0}));
    Json hand = Object("Hand", {0.35f, 0.45f, 0.15f});
    AddChild(hand,
             DecoObject("Hose", {0.35f, 0.15f, 0}, TorusMesh(0.25f, 0.04f), Paint("#6c757d"), {90, 0, 0}));
    AddChild(hand, DecoObject("Tube", {0.75f, 0.2f, 0}, CylinderMesh(0.035f, 0.9f, 10), CHROME, {0, 0, -30}));
    AddChild(hand, DecoObject("Nozzle", {1.0f, -0.35f, 0}, BoxMesh({0.35f, 0.06f, 0.2f}), DARK));
    AddChild(cleaner, hand);
    AddChild(p.root, cleaner);
    p.solids.push_back({-0.4f, 0.4f, 0.05f, 0.55f, true, -0.25f, 0.25f});
    return p;
}

// A plank on a hinge at its left end that tilts down on the right when the bottle lands on it.
PropBuilder TiltingPlank() {
    PropBuilder p("TiltingPlank");
    p.Block("Post", {-0.55f, 0.45f, 0.1f}, {0.25f, 0.9f, 0.6f}, Paint("#457b9d"), 0.03f);
    Json plank =
        Object("Hinge", {-0.65f, 0.95f, 0},
               Json::array({Kinematic(5.0f),
                            {{"type", "StopRightMover"}, {"angleTurn", -30.0f}, {"timeAnim", 3.0f}}}));
    AddChild(plank,
             Object("Board", {0.65f, 0, 0.1f},
                    Json::array({Renderer(BoxMesh({1.5f, 0.1f, 0.8f}), Wood("#ddb892", "#b08968", 2, 1)),
                                 BoxColliderComp({1.5f, 0.1f, 0.8f})})));
    AddChild(plank, DecoObject("Pin", {0, 0, -0.42f}, CylinderMesh(0.06f, 0.04f, 12), GOLD, {90, 0, 0}));
    AddChild(p.root, plank);
    p.solids.push_back({-0.75f, 0.75f, 0.9f, 1.0f, true, -0.3f, 0.5f});
    return p;
}

// A kitchen counter with a mug at the right of its worktop: the bottle's take-off brushes the mug,
// which slides off the end and drops.
PropBuilder CupCounter() {
    PropBuilder p("CupCounter");
    p.Block("Base", {0, 0.46f, 0.1f}, {2.0f, 0.92f, 1.1f}, Paint("#fefae0"), 0.02f);
    p.Block("Worktop", {0, 0.96f, 0.1f}, {2.1f, 0.08f, 1.2f},
            Mat("#ffffff", Json{{"kind", "noise"}, {"scale", 16}, {"colors", {"#5c6770", "#86939e"}}}, {2, 1},
                0.6f));
    for (float x : {-0.5f, 0.5f}) {
        p.Deco("Door", {x, 0.45f, -0.455f}, BoxMesh({0.9f, 0.75f, 0.02f}), Paint("#90be6d"));
        Knob(p, {x + (x < 0 ? 0.35f : -0.35f), 0.6f, -0.48f});
    }
    Json cup =
        Object("Cup", {0.55f, 1.15f, 0.25f},
               Json::array({Renderer(CylinderMesh(0.13f, 0.3f), Paint("#ffffff")),
                            BoxColliderComp({0.26f, 0.3f, 0.26f}),
                            Kinematic(0.3f),
                            {{"type", "CupMover"}, {"finishpos", V(1.7f, 1.15f, 0.25f)}, {"speed", 6.0f}}}));
    AddChild(cup, DecoObject("Band", {0, 0.04f, 0}, CylinderMesh(0.135f, 0.08f), Paint("#ef476f")));
    AddChild(cup, DecoObject("Handle", {0.15f, 0, 0}, TorusMesh(0.07f, 0.02f), Paint("#ffffff"), {90, 0, 0}));
    AddChild(p.root, cup);
    return p;
}

// A drill press: the bottle lands on the drill's head, which plunges and comes back.
PropBuilder DrillPress() {
    PropBuilder p("DrillPress");
    p.Block("Base", {0, 0.1f, 0.2f}, {1.0f, 0.2f, 0.8f}, Paint("#495057"), 0.03f);
    p.Deco("Column", {-0.35f, 0.9f, 0.45f}, CylinderMesh(0.07f, 1.6f), CHROME);
    p.Block("Table", {0, 0.75f, 0.2f}, {0.5f, 0.06f, 0.6f}, Paint("#6c757d"));
    Json head = Object("Head", {0, 1.5f, 0.1f},
                       Json::array({Renderer(RoundedBoxMesh({0.8f, 0.3f, 0.7f}, 0.06f), Paint("#f77f00")),
                                    BoxColliderComp({0.8f, 0.3f, 0.7f}),
                                    {{"type", "DrillMachine"}, {"finishpos", V(0, 1.2f, 0.1f)}}}));
    AddChild(head, DecoObject("Chuck", {0, -0.25f, 0}, CylinderMesh(0.06f, 0.2f, 12), CHROME));
    AddChild(head, DecoObject("Bit", {0, -0.42f, 0}, CylinderMesh(0.02f, 0.18f, 8), DARK));
    AddChild(head, DecoObject("Lever", {0.45f, 0, -0.2f}, CapsuleMesh(0.025f, 0.4f), DARK, {0, 0, -50}));
    AddChild(p.root, head);
    p.solids.push_back({-0.4f, 0.4f, 1.35f, 1.65f, true, -0.25f, 0.45f});
    return p;
}

// The treadmill: its belt starts running when the bottle arrives on it.
PropBuilder Treadmill() {
    PropBuilder p("Treadmill");
    p.Block("Deck", {-0.25f, 0.15f, 0.05f}, {2.0f, 0.3f, 0.8f}, DARK, 0.05f);
    p.Deco(
        "Belt", {-0.25f, 0.31f, 0.05f}, BoxMesh({1.8f, 0.02f, 0.6f}),
        Mat("#ffffff", Json{{"kind", "stripes"}, {"count", 8}, {"colors", {"#343a40", "#6c757d"}}}, {1, 4}));
    Json& belt = p.root["children"].back();
    belt["components"].push_back(BoxColliderComp({1.8f, 0.4f, 0.6f}, {0, 0.2f, 0}, true));
    belt["components"].push_back({{"type", "Treadmill"}});
    belt["components"].push_back({{"type", "TreadmillMoving"}});
    p.Block("Console", {0.95f, 0.7f, 0.05f}, {0.4f, 1.4f, 0.8f}, Paint("#e63946"), 0.05f);
    p.Deco("Screen", {0.73f, 1.2f, 0.05f}, BoxMesh({0.02f, 0.3f, 0.5f}),
           Json{{"shader", "Unlit"},
                {"color", "#ffffff"},
                {"texture", {{"kind", "stripes"}, {"count", 6}, {"colors", {"#90e0ef", "#0077b6"}}}},
                {"textureScale", {1.0f, 1.0f}}});
    // The console's read-out keeps scrolling.
    p.root["children"].back()["components"].push_back({{"type", "MaterialMover"}, {"scrollSpeed", 0.4f}});
    return p;
}

// An exercise bike: its pedals start turning when the bottle lands on the saddle.
PropBuilder ExerciseBike() {
    PropBuilder p("ExerciseBike");
    p.root["components"] = Json::array({BoxColliderComp({0.7f, 0.4f, 0.6f}, {-0.2f, 1.15f, 0}, true),
                                        {{"type", "Velo"}, {"pedals", "Pedals"}}});
    p.Block("Foot", {0, 0.05f, 0.1f}, {1.3f, 0.1f, 0.6f}, DARK, 0.03f);
    p.Deco("Frame", {0, 0.5f, 0.1f}, RoundedBoxMesh({0.3f, 0.8f, 0.25f}, 0.08f), Paint("#118ab2"));
    p.Block("Saddle", {-0.2f, 0.95f, 0}, {0.7f, 0.1f, 0.5f}, Paint("#073b4c"), 0.04f);
    p.Deco("Post", {-0.2f, 0.75f, 0.05f}, CylinderMesh(0.04f, 0.4f, 10), CHROME);
    p.Deco("Flywheel", {0.35f, 0.35f, 0.1f}, CylinderMesh(0.25f, 0.08f), CHROME, {90, 0, 0});
    p.Deco("Bars", {0.5f, 1.2f, 0.1f}, CapsuleMesh(0.035f, 0.7f), DARK, {90, 0, 0});
    p.Deco("Stem", {0.45f, 0.9f, 0.1f}, CylinderMesh(0.04f, 0.7f, 10), Paint("#118ab2"), {0, 0, -15});
    Json pedals = Object("Pedals", {0, 0.35f, -0.1f});
    AddChild(pedals, DecoObject("Crank", {0, 0, 0}, BoxMesh({0.5f, 0.05f, 0.04f}), CHROME));
    AddChild(pedals,
             DecoObject("PedalA", {0.25f, 0, -0.05f}, BoxMesh({0.1f, 0.04f, 0.12f}), Paint("#ffd166")));
    AddChild(pedals,
             DecoObject("PedalB", {-0.25f, 0, 0.05f}, BoxMesh({0.1f, 0.04f, 0.12f}), Paint("#ffd166")));
    AddChild(p.root, pedals);
    return p;
}

// A television on a stand whose screen shows flickering snow.
PropBuilder FlickerTv() {
    PropBuilder p("FlickerTv");
    p.Block("Stand", {0, 0.3f, 0.1f}, {1.8f, 0.6f, 0.9f}, Wood("#6f4e37", "#4b3425", 2, 1), 0.03f);
    p.Deco("Tv", {0, 1.2f, 0.48f}, BoxMesh({1.6f, 0.95f, 0.08f}), DARK);
    p.Deco("Screen", {0, 1.2f, 0.43f}, BoxMesh({1.45f, 0.8f, 0.01f}),
           Json{{"shader", "Unlit"},
                {"color", "#ffffff"},
                {"texture", {{"kind", "noise"}, {"scale", 24}, {"colors", {"#1b263b", "#e0e1dd"}}}},
                {"textureScale", {0.5f, 0.5f}}});
    p.root["children"].back()["components"].push_back({{"type", "UV"}});
    p.Deco("Foot", {0, 0.68f, 0.48f}, BoxMesh({0.3f, 0.16f, 0.2f}), DARK);
    p.Deco("Antenna", {-0.2f, 1.85f, 0.5f}, CylinderMesh(0.015f, 0.5f, 8), CHROME, {0, 0, 25});
    p.Deco("Antenna2", {0.2f, 1.85f, 0.5f}, CylinderMesh(0.015f, 0.5f, 8), CHROME, {0, 0, -25});
    return p;
}

}  // namespace

PropList MovingProps() {
    return {
        {"kids", Skateboard()},
        {"kitchen", SlidingShelf()},
        {"garage", Bike()},
        {"common", Slider("SliderX", false)},
        {"common", Slider("SliderY", true)},
        {"living", VacuumCleaner()},
        {"kids", TiltingPlank()},
        {"kitchen", CupCounter()},
        {"garage", DrillPress()},
        {"gym", Treadmill()},
        {"gym", ExerciseBike()},
        {"living", FlickerTv()},
    };
}

}  // namespace rooms
