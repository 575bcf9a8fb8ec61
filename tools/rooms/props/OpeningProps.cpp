// Furniture that opens and appliances that switch on: a shower with a swinging door, a garage
// cabinet, a chest of drawers, a table that collapses, a bathtub whose water rises, a sink with a
// light, a toaster that throws the bottle, a microwave, a washing machine and a toilet. The
// component of each sits on the prop's root, which has a kinematic body so that a touch of any of
// its colliders reaches it; doors hang on hinge objects of their own.

#include "tools/rooms/PropPalette.h"
#include "tools/rooms/props/PropFamilies.h"

namespace rooms {

namespace {

// Describes ten household props as JSON object trees, each put together by one builder and
// gathered into a single list at the end. Most builders give the root a kinematic body and one
// reacting component, then add solid blocks, decoration and the child objects that the component
// works on; the toaster keeps these components on children instead. A component finds its parts
// through names or slash paths held in strings, so such a string and the child's name have to
// change together. The builders share a few helpers and two materials, and none depends on another
// having run first.
Json Kinematic(float mass = 10.0f) {
    return {{"type", "Rigidbody"}, {"mass", mass}, {"isKinematic", true}};
}

// Returns the object without attaching it, so the caller can hang it on a hinge or pass it through
// Hidden before adding it to a prop.
Json DecoObject(const std::string& name, Vec3 at, const Json& mesh, const Json& material,
                Vec3 rotation = {}) {
    return Object(name, at, Json::array({Renderer(mesh, material)}), rotation);
}

// Takes the object by value and marks that copy inactive, so the call can wrap a freshly built
// part directly inside AddChild.
Json Hidden(Json object) {
    object["active"] = false;
    return object;
}

// Used by both the fixed side pane and the swinging door of the shower, so a change here keeps the
// two alike.
const Json GLASS = Mat("#d8f3ff", nullptr, {1, 1}, 1.0f);
// Shared by the shower's jet and the bathtub's rising water.
const Json WATER = Mat("#6ec6f0", nullptr, {1, 1}, 0.95f);

PropBuilder ShowerCabin() {
    PropBuilder p("ShowerCabin");
    // This assigns the whole component array and would replace anything already in it, so it comes
    // first. "Hinge" and "Water" must equal the names of the two children added further down.
    p.root["components"] =
        Json::array({Kinematic(), {{"type", "BathroomDor"}, {"dor", "Hinge"}, {"water", "Water"}}});
    p.Block("Tray", {0, 0.15f, 0.2f}, {1.4f, 0.3f, 1.5f}, WHITE_GLAZE, 0.04f);
    p.Deco(
        "Back", {0, 1.5f, WALL_Z - 0.05f}, BoxMesh({1.4f, 2.4f, 0.04f}),
        Mat("#ffffff", Json{{"kind", "checks"}, {"count", 8}, {"colors", {"#e0fbfc", "#98c1d9"}}}, {2, 3}));
    p.Deco("Side", {0.68f, 1.5f, 0.3f}, BoxMesh({0.04f, 2.4f, 1.3f}), GLASS);
    p.Deco("Pipe", {0, 2.4f, WALL_Z - 0.15f}, CylinderMesh(0.03f, 0.5f), CHROME, {90, 0, 0});
    p.Deco("Head", {0, 2.4f, 0.5f}, CylinderMesh(0.16f, 0.05f), CHROME);
    // The jet is 2.05 long and centred at 1.35, so it runs from 0.325 to 2.375: just above the
    // tray's top at 0.3 and up to the underside of the head, 2.4 - 0.025. Moving the tray or the
    // head means recomputing both numbers.
    AddChild(p.root, Hidden(DecoObject("Water", {0, 1.35f, 0.5f}, CylinderMesh(0.13f, 2.05f), WATER)));
    // The door hangs on its hinge at the left front corner and swings open towards the camera.
    Json hinge = Object("Hinge", {-0.7f, 0, -0.55f});
    // Positions here are measured from the hinge, not from the cabin. The door is 1.38 wide and
    // centred 0.7 away, so it reaches from 0.01 to 1.39, which is -0.69 to 0.69 across the 1.4
    // wide tray. The handle sits at 1.25, near the free edge, and turns with the door because it
    // shares the hinge.
    AddChild(hinge, DecoObject("Door", {0.7f, 1.4f, 0}, BoxMesh({1.38f, 2.2f, 0.03f}), GLASS));
    AddChild(hinge, DecoObject("Frame", {0.7f, 2.5f, 0}, BoxMesh({1.4f, 0.05f, 0.05f}), CHROME));
    AddChild(hinge, DecoObject("Handle", {1.25f, 1.3f, -0.04f}, CapsuleMesh(0.02f, 0.35f), CHROME));
    AddChild(p.root, hinge);
    return p;
}

PropBuilder GarageCabinet() {
    PropBuilder p("GarageCabinet");
    p.root["components"] = Json::array(
        {Kinematic(), {{"type", "GarageCabinet"}, {"dorLeft", "HingeL"}, {"dorRight", "HingeR"}}});
    p.Block("Body", {0, 0.8f, 0.15f}, {1.3f, 1.6f, 0.9f}, Paint("#6c757d"), 0.02f);
    p.Deco("Inside", {0, 0.8f, -0.29f}, BoxMesh({1.2f, 1.5f, 0.02f}), DARK);
    p.Deco("Can", {-0.3f, 0.45f, -0.2f}, CylinderMesh(0.12f, 0.3f), Paint("#e63946"));
    p.Deco("Box", {0.3f, 1.1f, -0.2f}, BoxMesh({0.4f, 0.25f, 0.2f}), Paint("#ffb703"));
    for (int side = 0; side < 2; ++side) {
        // One set of offsets serves both doors by mirroring. On the left dir is 1, with the hinge
        // at -0.65 and the door centred at +0.325 from it; on the right both signs flip. With
        // doors 0.64 wide they cover -0.645 to -0.005 and 0.005 to 0.645, which leaves a gap of
        // 0.01 in the middle.
        const float dir = side == 0 ? 1.0f : -1.0f;  // from the hinge towards the middle
        Json hinge = Object(side == 0 ? "HingeL" : "HingeR", {-0.65f * dir, 0.8f, -0.31f});
        AddChild(hinge,
                 DecoObject("Door", {0.325f * dir, 0, 0}, BoxMesh({0.64f, 1.5f, 0.03f}), Paint("#adb5bd")));
        for (float y : {-0.45f, 0.0f, 0.45f})
            AddChild(hinge, DecoObject("Vent", {0.325f * dir, y + 0.1f, -0.02f},
                                       BoxMesh({0.4f, 0.04f, 0.01f}), DARK));
        AddChild(hinge, DecoObject("Handle", {0.58f * dir, 0, -0.04f}, CapsuleMesh(0.02f, 0.25f), CHROME));
        AddChild(p.root, hinge);
    }
    return p;
}

PropBuilder ChestOfDrawers() {
    PropBuilder p("ChestOfDrawers");
    // The drawers are grandchildren of the root, so they are named by path through "Front".
    // Renaming that group or taking a drawer out of it breaks both paths.
    p.root["components"] = Json::array({Kinematic(),
                                        {{"type", "OpenPropsDoors"},
                                         {"topShelf", "Front/TopDrawer"},
                                         {"downShelf", "Front/DownDrawer"},
                                         {"posZ", 0.45f},
                                         {"speed", 0.9f}}});
    p.Block("Body", {0, 0.55f, 0.1f}, {1.3f, 1.1f, 0.9f}, Wood("#e9c89b", "#c99a66"), 0.03f);
    // The drawers open along their local Z, which the front turns to face the camera.
    Json front = Object("Front", {0, 0, -0.35f}, Json::array(), {0, 180, 0});
    for (int i = 0; i < 2; ++i) {
        // The faces are 0.4 high, so the upper one covers 0.58 to 0.98 and the lower one 0.12 to
        // 0.52. That leaves 0.06 between them and keeps both within the body's height of 1.1.
        Json drawer = Object(i == 0 ? "TopDrawer" : "DownDrawer", {0, i == 0 ? 0.78f : 0.32f, 0});
        // Because "Front" is turned by 180 degrees, a negative local Z points back into the chest.
        // The box runs from local 0 to -0.6, which is -0.35 to 0.25 in the prop, while the face
        // and the knob have positive Z and stick out in front of the body.
        AddChild(drawer, DecoObject("Box", {0, 0, -0.3f}, BoxMesh({1.1f, 0.36f, 0.6f}), Paint("#f6dcb5")));
        AddChild(drawer, DecoObject("Face", {0, 0, 0.02f}, BoxMesh({1.16f, 0.4f, 0.04f}), Paint("#f4a261")));
        AddChild(drawer, DecoObject("Knob", {0, 0, 0.07f}, SphereMesh(0.05f), GOLD));
        AddChild(front, drawer);
    }
    AddChild(p.root, front);
    p.Deco("Lamp", {-0.35f, 1.3f, 0.4f}, SphereMesh(0.16f), Paint("#ffe66d"));
    return p;
}

// A table whose right front leg gives way: the table drops flat to the floor with what stands on it.
PropBuilder FallingTable() {
    PropBuilder p("FallingTable");
    // The body starts kinematic, so the table stands still although one of its legs is a separate
    // hinged part.
    p.root["components"] = Json::array({{{"type", "Rigidbody"}, {"mass", 20.0f}, {"isKinematic", true}},
                                        {{"type", "TableFalling"}, {"legTransform", "LegHinge"}}});
    const Json wood = Wood("#ddb892", "#b08968", 2, 1);
    p.Block("Top", {0, 0.82f, 0.1f}, {1.8f, 0.08f, 1.3f}, wood, 0.02f);
    for (float x : {-0.78f, 0.78f})
        for (float z : {-0.45f, 0.65f}) {
            // The right front leg is left out of the fixed ones, since it is built below on its
            // own hinge. Without this test there would be two legs in that corner and one would
            // stay standing.
            if (x > 0 && z < 0) continue;
            p.Deco("Leg", {x, 0.39f, z}, BoxMesh({0.08f, 0.78f, 0.08f}), wood);
        }
    // The hinge lies at the underside of the top, 0.82 - 0.04 = 0.78. The leg hangs from it with
    // its centre 0.39 lower, so it reaches exactly to the floor and swings from its upper end.
    Json hinge = Object("LegHinge", {0.78f, 0.78f, -0.45f});
    AddChild(hinge, DecoObject("Leg", {0, -0.39f, 0}, BoxMesh({0.08f, 0.78f, 0.08f}), wood));
    AddChild(p.root, hinge);
    p.Deco("Cloth", {0, 0.87f, 0.1f}, BoxMesh({0.7f, 0.01f, 1.32f}), Striped("#ffffff", "#4361ee", 8));
    p.Deco("Vase", {0.5f, 1.0f, 0.5f}, CylinderMesh(0.1f, 0.28f), Paint("#f72585"));
    // It comes down by its legs' length; the bottle kicks on from the fallen top.
    p.carry = {0, -0.78f, 0};
    return p;
}

PropBuilder Bathtub() {
    PropBuilder p("Bathtub");
    // The start position repeats the place at which "Rising" is built, so the water does not jump
    // when it begins to move. It ends 0.25 higher, at 1.05, which is above the tub's rim at 0.82.
    p.root["components"] = Json::array({Kinematic(),
                                        {{"type", "BathroomWater"},
                                         {"WaterObject", "Rising"},
                                         {"WaterSprite_1", "Splash1"},
                                         {"WaterSprite_2", "Splash2"},
                                         {"startPos", V(0, 0.8f, 0.2f)},
                                         {"finishpos", V(0, 1.05f, 0.2f)},
                                         {"speed", 0.6f}}});
    p.Deco("Tub", {0, 0.47f, 0.2f}, RoundedBoxMesh({2.3f, 0.7f, 1.5f}, 0.18f), WHITE_GLAZE);
    p.Deco("Water", {0, 0.8f, 0.2f}, BoxMesh({2.0f, 0.04f, 1.2f}), Mat("#8fd3f0", nullptr, {1, 1}, 0.9f));
    AddChild(p.root,
             Hidden(DecoObject("Rising", {0, 0.8f, 0.2f}, RoundedBoxMesh({2.1f, 0.1f, 1.3f}, 0.04f), WATER)));
    AddChild(p.root, Hidden(DecoObject("Splash1", {-0.6f, 1.2f, 0.5f}, SphereMesh(0.16f),
                                       Mat("#ffffff", nullptr, {1, 1}, 0.9f))));
    AddChild(p.root, Hidden(DecoObject("Splash2", {0.5f, 1.3f, 0.6f}, SphereMesh(0.12f),
                                       Mat("#ffffff", nullptr, {1, 1}, 0.9f))));
    // The tub is a decorative mesh, so its solid shape is added by hand. The box shares the tub's
    // width and depth and its top at 0.82, but reaches down to 0 and so also fills the space
    // between the feet.
    p.Collider("Rim", {0, 0.41f, 0.2f}, {2.3f, 0.82f, 1.5f});
    for (float x : {-0.95f, 0.95f})
        for (float z : {-0.4f, 0.8f}) p.Deco("Foot", {x, 0.08f, z}, SphereMesh(0.1f), GOLD);
    p.Deco("Tap", {-0.95f, 1.0f, 0.85f}, CylinderMesh(0.05f, 0.4f), CHROME);
    p.Deco("Spout", {-0.85f, 1.18f, 0.85f}, CapsuleMesh(0.05f, 0.3f), CHROME, {0, 0, 90});
    p.Deco("Duck", {0.5f, 0.88f, 0.55f}, SphereMesh(0.12f), Paint("#ffd23f"));
    p.Deco("DuckHead", {0.57f, 1.02f, 0.55f}, SphereMesh(0.08f), Paint("#ffd23f"));
    p.Deco("DuckBeak", {0.66f, 1.01f, 0.55f}, SphereMesh(0.04f), Paint("#ff8a3d"));
    p.Deco("Curtain", {0, 2.3f, 0.9f}, BoxMesh({2.4f, 2.6f, 0.03f}), Striped("#ffffff", "#7cc6e8", 10));
    p.Deco("CurtainRod", {0, 3.62f, 0.9f}, CylinderMesh(0.03f, 2.5f), CHROME, {0, 0, 90});
    return p;
}

PropBuilder SinkCabinet() {
    PropBuilder p("SinkCabinet");
    p.root["components"] = Json::array({Kinematic(), {{"type", "BathroomSink"}, {"lightSprite", "Light"}}});
    p.Block("Cabinet", {0, 0.42f, 0.1f}, {1.2f, 0.84f, 1.0f}, Paint("#7fc8b8"), 0.03f);
    p.Block("Counter", {0, 0.88f, 0.1f}, {1.3f, 0.08f, 1.1f}, Mat("#f4efe6", nullptr, {1, 1}, 0.6f));
    p.Deco("Basin", {0, 0.93f, 0.35f}, CylinderMesh(0.32f, 0.05f), WHITE_GLAZE);
    p.Deco("Tap", {0, 1.05f, 0.6f}, CylinderMesh(0.035f, 0.25f), CHROME);
    // The cabinet's front lies at 0.1 - 0.5 = -0.4. Centred at -0.401 and 0.01 thick, the line
    // stands 0.006 proud of it, so the two surfaces do not coincide and flicker.
    p.Deco("DoorLine", {0, 0.42f, -0.401f}, BoxMesh({0.02f, 0.7f, 0.01f}), Paint("#5fa898"));
    Knob(p, {-0.1f, 0.5f, -0.42f});
    Knob(p, {0.1f, 0.5f, -0.42f});
    p.Deco("Mirror", {0, 2.1f, WALL_Z - 0.04f}, RoundedBoxMesh({1.0f, 1.2f, 0.04f}, 0.05f),
           Mat("#cfe8f5", nullptr, {1, 1}, 1.0f));
    p.Deco("MirrorFrame", {0, 2.1f, WALL_Z - 0.02f}, RoundedBoxMesh({1.12f, 1.32f, 0.03f}, 0.06f), GOLD);
    p.Deco("Lamp", {0, 2.85f, WALL_Z - 0.1f}, CapsuleMesh(0.06f, 0.7f), CHROME, {0, 0, 90});
    // Glow and halo hang on one object so that the component can switch both through the single
    // name "Light". The group is not passed through Hidden, so it starts active.
    Json light = Object("Light", {0, 2.78f, WALL_Z - 0.12f});
    AddChild(light,
             DecoObject("Glow", {0, 0, 0}, CapsuleMesh(0.08f, 0.75f), UnlitMat("#fff3b0"), {0, 0, 90}));
    AddChild(light,
             DecoObject("Halo", {0, -0.05f, 0.02f}, BoxMesh({1.1f, 0.5f, 0.01f}), UnlitMat("#fffbe6")));
    AddChild(p.root, light);
    p.Deco("Soap", {0.45f, 0.98f, 0.45f}, RoundedBoxMesh({0.14f, 0.12f, 0.1f}, 0.03f), Paint("#ff9ecb"));
    return p;
}

// A counter with a toaster on it: the bottle landing on the toaster pops the toasts, and the toasts
// flying into the throw zone over it kick the bottle on.
PropBuilder ToasterCounter() {
    PropBuilder p("ToasterCounter");
    p.Block("Base", {0, 0.46f, 0.1f}, {1.6f, 0.92f, 1.1f}, Paint("#fefae0"), 0.02f);
    p.Block("Worktop", {0, 0.96f, 0.1f}, {1.7f, 0.08f, 1.2f}, Mat("#f4efe6", nullptr, {1, 1}, 0.6f));
    p.Deco("Door", {0, 0.45f, -0.455f}, BoxMesh({1.4f, 0.75f, 0.02f}), Paint("#f4a261"));
    Knob(p, {0.55f, 0.6f, -0.48f});
    // The toaster: its top carries the bottle, the slots sit behind the plane of flight.
    p.Block("Toaster", {0.1f, 1.18f, 0.1f}, {0.8f, 0.36f, 0.6f}, CHROME, 0.08f);
    p.Deco("Lever", {0.55f, 1.2f, 0.1f}, BoxMesh({0.08f, 0.05f, 0.12f}), DARK);
    // The trigger is 0.18 high and centred at 1.45, so it begins exactly at the toaster's top,
    // 1.18 + 0.18 = 1.36, and ends at 1.54. A bottle resting on the toaster is therefore inside
    // it. If the toaster's height changes, this has to move too.
    Json trigger =
        Object("Plate", {0.1f, 1.45f, 0},
               Json::array({BoxColliderComp({0.8f, 0.18f, 0.6f}, {}, true),
                            {{"type", "Toaster"}, {"firstToast", "Toast1"}, {"secondToast", "Toast2"}}}));
    AddChild(p.root, trigger);
    for (int i = 0; i < 2; ++i) {
        // The toasts stand at x -0.1 and 0.3, evenly about the toaster's centre at 0.1. Each
        // covers 1.10 to 1.40 in height, so 0.04 of it shows above the slots. They are kinematic
        // at first and stay put until they are released.
        Json toast =
            Object(i == 0 ? "Toast1" : "Toast2", {-0.1f + 0.4f * i, 1.25f, 0.28f},
                   Json::array({Renderer(RoundedBoxMesh({0.28f, 0.3f, 0.05f}, 0.04f), Paint("#9c5a2c")),
                                BoxColliderComp({0.28f, 0.3f, 0.05f}),
                                {{"type", "Rigidbody"}, {"mass", 1.0f}, {"isKinematic", true}}}));
        toast["tag"] = "Toaster";
        toast["layer"] = "IgnoreCollision";
        AddChild(p.root, toast);
    }
    // The toasts rise about 1.3 and turn round inside the throw zone, so each enters it once.
    AddChild(p.root,
             Object("Throw", {0.1f, 2.35f, 0.28f},
                    Json::array({BoxColliderComp({0.9f, 0.6f, 0.3f}, {}, true), {{"type", "ToastForce"}}})));
    return p;
}

PropBuilder MicrowaveCabinet() {
    PropBuilder p("MicrowaveCabinet");
    // The same material goes to the window and to the component's off state, so the oven starts
    // out looking just as it does when it is switched off again.
    const Json off = Mat("#2b2d42", nullptr, {1, 1}, 0.8f);
    const Json on = UnlitMat("#ffd166");
    p.root["components"] = Json::array({Kinematic(),
                                        {{"type", "Microwave"},
                                         {"microwaveMesh", "Window"},
                                         {"microwaveOffMat", off},
                                         {"microwaveOnMat", on}}});
    p.Block("Cabinet", {0, 0.45f, 0.1f}, {1.2f, 0.9f, 1.0f}, Paint("#a8dadc"), 0.03f);
    p.Block("Oven", {0, 1.2f, 0.1f}, {1.1f, 0.6f, 0.8f}, Paint("#f1faee"), 0.05f);
    p.Deco("Window", {-0.12f, 1.2f, -0.31f}, BoxMesh({0.65f, 0.42f, 0.02f}), off);
    p.Deco("Panel", {0.4f, 1.2f, -0.31f}, BoxMesh({0.2f, 0.45f, 0.02f}), DARK);
    for (int i = 0; i < 3; ++i)
        p.Deco("Button", {0.4f, 1.32f - i * 0.12f, -0.33f}, CylinderMesh(0.03f, 0.02f, 10), Paint("#ef476f"),
               {90, 0, 0});
    p.Deco("CabinetDoor", {0, 0.45f, -0.405f}, BoxMesh({1.05f, 0.75f, 0.02f}), Paint("#f1faee"));
    return p;
}

PropBuilder WashingMachine() {
    PropBuilder p("WashingMachine");
    p.root["components"] =
        Json::array({Kinematic(), {{"type", "WashingMachine"}, {"washingInsert", "Laundry"}}});
    p.Block("Body", {0, 0.5f, 0.1f}, {1.0f, 1.0f, 0.9f}, WHITE_GLAZE, 0.06f);
    p.Deco("Ring", {0, 0.45f, -0.36f}, TorusMesh(0.3f, 0.05f), CHROME, {90, 0, 0});
    p.Deco("Glass", {0, 0.45f, -0.355f}, CylinderMesh(0.29f, 0.02f), Mat("#90e0ef", nullptr, {1, 1}, 1.0f),
           {90, 0, 0});
    // The laundry is inactive at rest; the component holds its name, so it can be shown without
    // searching the tree.
    AddChild(p.root, Hidden(DecoObject("Laundry", {0, 0.42f, -0.33f}, SphereMesh(0.22f),
                                       Fabric("#ff99c8", "#a9def9"))));
    p.Deco("Dial", {0.3f, 0.88f, -0.36f}, CylinderMesh(0.06f, 0.03f, 12), DARK, {90, 0, 0});
    p.Deco("Drawer", {-0.25f, 0.88f, -0.355f}, BoxMesh({0.35f, 0.1f, 0.02f}), Paint("#dee2e6"));
    return p;
}

PropBuilder Toilet() {
    PropBuilder p("Toilet");
    p.root["components"] = Json::array({Kinematic(), {{"type", "Toilet"}}});
    p.Deco("Base", {0, 0.2f, 0.1f}, CylinderMesh(0.2f, 0.4f), WHITE_GLAZE);
    p.Deco("Bowl", {0, 0.5f, 0.05f}, CylinderMesh(0.34f, 0.22f), WHITE_GLAZE);
    p.Deco("Lid", {0, 0.63f, 0.05f}, CylinderMesh(0.35f, 0.05f), Paint("#a5d8ff"));
    // Base, bowl and lid are decoration only, so one box stands in for all three. It spans 0 to
    // 0.66, which puts the landing surface at the lid's top of 0.655. The tank is a block and
    // brings its own solid shape.
    p.Collider("Seat", {0, 0.33f, 0.05f}, {0.66f, 0.66f, 0.7f});
    p.Block("Tank", {0, 0.85f, 0.6f}, {0.7f, 0.7f, 0.32f}, WHITE_GLAZE, 0.06f);
    p.Deco("Flush", {0.22f, 1.21f, 0.6f}, CylinderMesh(0.05f, 0.03f), CHROME);
    p.Deco("PaperHolder", {0.65f, 0.75f, 0.8f}, CylinderMesh(0.09f, 0.16f), WHITE_GLAZE, {0, 0, 90});
    return p;
}

}  // namespace

// Builds every prop afresh on each call. The string beside a prop is the folder it belongs in, and
// a new builder has no effect until it is listed here.
PropList OpeningProps() {
    return {
        {"bathroom", ShowerCabin()},   {"garage", GarageCabinet()},     {"bathroom", ChestOfDrawers()},
        {"kitchen", FallingTable()},   {"bathroom", Bathtub()},         {"bathroom", SinkCabinet()},
        {"kitchen", ToasterCounter()}, {"kitchen", MicrowaveCabinet()}, {"kitchen", WashingMachine()},
        {"bathroom", Toilet()},
    };
}

}  // namespace rooms
