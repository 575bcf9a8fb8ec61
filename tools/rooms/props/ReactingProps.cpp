// The props that react to the bottle: bouncers, spinning toys, the desk fan, tippers and droppers,
// the loudspeaker, and the cartoon family of the themed living room with a clip for each of their
// named poses. Everything that moves when hit is a child object of its own, and a prop whose root
// reacts to contacts holds a kinematic body so the contacts of its colliders reach the root.

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/props/reacting/HomerAnimations.h"
#include "game/props/reacting/LisaAnimations.h"
#include "game/props/reacting/MargeAnimations.h"
#include "game/props/reacting/PhysicsEnabler.h"
#include "tools/rooms/PropPalette.h"
#include "tools/rooms/props/PropFamilies.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <span>
#include <string_view>

namespace rooms {

namespace {

// Builds props that answer to the bottle as JSON trees, from small helpers for components, parts,
// groups and animation tracks. A builder assembles the children, adds components to the root or to
// the child that moves, and often embeds an animation controller whose triggers start clips and
// whose tracks address children by path. The cartoon figures share one skeleton and one table of
// clips, from which each takes the clips its own component names. The toy blocks go through an
// extra step that runs a copy in an engine world and writes the result back. ReactingProps calls
// every builder, and ThrowsTheBottle later inspects a finished tree.
Json Comp(const std::string& type, Json fields = Json::object()) {
    Json c = {{"type", type}};
    // The fields are written after the type, so a field that is itself called "type" would replace
    // it. With the default empty object the loop does nothing and the component has only its type.
    for (auto& [k, v] : fields.items()) c[k] = v;
    return c;
}

// Appends to whatever the object already has and creates the array only if it is missing, so calls
// can be made in any number and the components keep the order of the calls.
void AddComp(Json& object, Json component) {
    if (!object.contains("components")) object["components"] = Json::array();
    object["components"].push_back(std::move(component));
}

// Turns gravity off as well as making the body kinematic. It suits props that stay where they are;
// a body that is meant to be let go later is written out separately in this file, so that its
// gravity is left alone.
Json KinematicBody() {
    return Comp("Rigidbody", {{"isKinematic", true}, {"useGravity", false}});
}

// Sets only the mass. The body is not marked kinematic, so it is free to move unless a later step
// such as PrepareLooseBodies freezes it.
Json LooseBody(float mass) {
    return Comp("Rigidbody", {{"mass", mass}});
}

// An object with parts of its own (a rotor, a pivoted arm): `parts` are its children.
Json Group(const std::string& name, Vec3 at, std::vector<Json> parts, Vec3 rotation = {}) {
    // The parts are placed in the group's own space, so turning or scaling the group carries them
    // along. They become children in the order given, and several builders later pick one out by
    // its index, so reordering a list of parts can redirect such an edit to the wrong object.
    Json g = Object(name, at, Json::array(), rotation);
    for (Json& p : parts) AddChild(g, std::move(p));
    return g;
}

Json Part(const std::string& name, Vec3 at, const Json& mesh, const Json& material, Vec3 rotation = {}) {
    return Object(name, at, Json::array({Renderer(mesh, material)}), rotation);
}

// The path is relative to the object that carries the animator, with slashes between the levels.
// Values are blended smoothly unless the caller asks otherwise; the figures' on and off switches
// ask for "step".
Json Track(const std::string& path, const std::string& property, Json keys,
           const char* interpolation = "smooth") {
    return {
        {"path", path}, {"property", property}, {"interpolation", interpolation}, {"keys", std::move(keys)}};
}

// Writes a time and a vector as a pair. Keys for colours or flags hold other kinds of value and
// are written out by hand where they are used.
Json Key(float t, Vec3 v) {
    return Json::array({t, V(v)});
}

Json Animator(Json controller) {
    return Comp("Animator", {{"controller", std::move(controller)}});
}

// A squash of `path` to `squash` and back with a wobble, then back to `next`.
Json Squish(const std::string& path, Vec3 squash, float length = 0.45f) {
    // The third key swings past rest by nine tenths of the squash in the opposite direction: 2 -
    // 0.9s - 0.1 is the same as 1 + 0.9(1 - s). For the duck's squash of 1.25 and 0.7 that gives
    // 0.775 and 1.27, so a wide flat shape turns into a narrow tall one before it settles. A
    // squash of 1 stays 1. With the default length the keys fall at 0, 0.1125, 0.27 and 0.45.
    return Track(path, "scale",
                 Json::array({Key(0, {1, 1, 1}), Key(length * 0.25f, squash),
                              Key(length * 0.6f, {2 - squash.x * 0.9f - 0.1f, 2 - squash.y * 0.9f - 0.1f, 1}),
                              Key(length, {1, 1, 1})}));
}

// ---- Bouncers ----

PropBuilder Tyre() {
    // An old car tyre lying flat on the floor: land on it and it throws the bottle on.
    PropBuilder p("Tyre");
    p.material = Material::Rubber;
    p.Deco("Tyre", {0, 0.2f, 0.05f}, TorusMesh(0.44f, 0.2f), RUBBER);
    p.Deco("Tread", {0, 0.2f, 0.05f}, TorusMesh(0.6f, 0.035f), Paint("#1b1b1b"));
    p.Deco("Rim", {0, 0.16f, 0.05f}, CylinderMesh(0.3f, 0.06f), CHROME);
    p.Deco("Hub", {0, 0.2f, 0.05f}, CylinderMesh(0.1f, 0.08f), Paint("#9aa3ab"));
    // The ring is drawn by decorative meshes, so a plain box gives it a solid shape. The box spans
    // 0 to 0.4, the full thickness of a tube of radius 0.2 lying on the floor, and it also closes
    // the hole in the middle.
    p.Collider("Top", {0, 0.2f, 0.05f}, {1.2f, 0.4f, 1.2f});
    AddComp(p.root, KinematicBody());
    // The component's type is spelled "Tire" while the prop is "Tyre". ThrowsTheBottle looks for
    // the component's spelling, so the two must not be made uniform on one side only.
    AddComp(p.root, Comp("Tire", {{"scaleDown", V(0, 0.25f, 0)}}));
    return p;
}

PropBuilder PoolFlamingo() {
    // An inflatable pool flamingo: a pink ring with a long neck. Its trigger over the ring throws the
    // bottle as it comes down.
    PropBuilder p("PoolFlamingo");
    p.material = Material::Rubber;
    const Json pink = Mat("#ff8fb8", nullptr, {1, 1}, 0.7f);
    p.Deco("Ring", {0, 0.22f, 0.05f}, TorusMesh(0.45f, 0.22f), pink);
    p.Deco("Neck", {0.45f, 0.75f, 0.35f}, CapsuleMesh(0.09f, 0.8f), pink, {0, 0, 10});
    p.Deco("Head", {0.4f, 1.2f, 0.35f}, SphereMesh(0.16f), pink);
    p.Deco("Beak", {0.25f, 1.18f, 0.35f}, CapsuleMesh(0.05f, 0.22f), Paint("#2b2b2b"), {0, 0, 80});
    for (float z : {0.22f, 0.48f}) p.Deco("Eye", {0.45f, 1.25f, z}, SphereMesh(0.03f), Paint("#2b2b2b"));
    p.Deco("Wing", {-0.2f, 0.45f, 0.05f}, SphereMesh(0.18f), Mat("#ffb3cf", nullptr, {1, 1}, 0.7f));
    p.Collider("Float", {0, 0.22f, 0.05f}, {1.3f, 0.44f, 1.3f});
    // The trigger covers heights 0.43 to 0.93, while the solid ring ends at 0.44. A falling bottle
    // therefore enters the trigger before it reaches the ring, and the small overlap leaves no gap
    // between the two.
    AddChild(p.root, Object("Bounce", {0, 0.68f, 0.05f},
                            Json::array({BoxColliderComp({1.1f, 0.5f, 0.8f}, {}, true)})));
    AddComp(p.root, KinematicBody());
    AddComp(p.root, Comp("Flamingo", {{"scaleDown", V(0, 0.25f, 0)}}));
    return p;
}

PropBuilder BeachBall() {
    // A striped beach ball, loose on the floor: it throws the bottle and rolls back.
    PropBuilder p("BeachBall");
    p.material = Material::Rubber;
    // Collider, body and component sit on the child, so the ball can roll away from the prop's
    // root. The root itself has no component, which is why ThrowsTheBottle has to search the
    // children too.
    AddChild(p.root, Object("Ball", {0, 0.4f, 0},
                            Json::array({Renderer(SphereMesh(0.4f), Striped("#ffffff", "#ff595e", 6)),
                                         Comp("SphereCollider", {{"radius", 0.4f}}), LooseBody(0.4f),
                                         Comp("Ball")})));
    // The collider is attached to a child by hand, so the prop's solid extent is entered by hand
    // as well. Height and depth match the ball's diameter of 0.8, but the width stops at 0.28 of
    // the radius of 0.4, leaving out the steep flanks.
    p.solids.push_back({-0.28f, 0.28f, 0.0f, 0.8f, true, -0.4f, 0.4f});
    return p;
}

PropBuilder BouncyCushion() {
    // A fat tufted floor cushion that bounces the bottle with a puff of air.
    PropBuilder p("BouncyCushion");
    p.material = Material::Cloth;
    const Json cloth = Fabric("#ffb703", "#fb8500");
    p.Deco("Cushion", {0, 0.25f, 0.05f}, RoundedBoxMesh({1.4f, 0.5f, 1.1f}, 0.22f), cloth);
    for (float x : {-0.35f, 0.35f}) p.Deco("Tuft", {x, 0.5f, 0.05f}, SphereMesh(0.05f), Paint("#c76a00"));
    // The box repeats the size and place of the cushion's mesh, so the bottle lands where the
    // cloth is drawn. Change both together.
    p.Collider("Top", {0, 0.25f, 0.05f}, {1.4f, 0.5f, 1.1f});
    AddComp(p.root, KinematicBody());
    AddComp(p.root, Comp("PunchUp", {{"SoundName", "deflate"}}));
    return p;
}

Json DuckController() {
    // The first and last keys are equal, so the idle loop restarts without a jump.
    Json bob = Track("Look", "rotation",
                     Json::array({Key(0, {0, 0, -4}), Key(0.9f, {0, 0, 4}), Key(1.8f, {0, 0, -4})}));
    // Idle runs from the start and repeats. A "Collide" trigger switches to Squeak, which hands
    // back to Idle through "next"; without it the duck would not return to bobbing. Squeak's
    // length of 0.45 equals the default length used by Squish, so both end together.
    return {
        {"entry", "Idle"},
        {"triggers", {{"Collide", "Squeak"}}},
        {"clips",
         {{"Idle", {{"loop", true}, {"length", 1.8f}, {"tracks", {bob}}}},
          {"Squeak",
           {{"length", 0.45f},
            {"next", "Idle"},
            {"tracks",
             {Squish("Look", {1.25f, 0.7f, 1.25f}),
              Track("Look/Head", "rotation",
                    Json::array({Key(0, {0, 0, 0}), Key(0.15f, {0, 0, 25}), Key(0.45f, {0, 0, 0})}))}}}}}}};
}

PropBuilder RubberDuck() {
    // A big bath duck: it squeaks, squashes and throws the bottle on.
    PropBuilder p("RubberDuck");
    p.material = Material::Rubber;
    const Json yellow = Mat("#ffd23f", nullptr, {1, 1}, 0.8f);
    Json head = Group("Head", {0.2f, 0.72f, 0},
                      {Part("Ball", {}, SphereMesh(0.24f), yellow),
                       Part("Beak", {0.24f, -0.04f, 0}, SphereMesh(0.1f), Paint("#ff8a3d")),
                       Part("EyeL", {0.14f, 0.08f, -0.19f}, SphereMesh(0.04f), DARK),
                       Part("EyeR", {0.14f, 0.08f, 0.19f}, SphereMesh(0.04f), DARK)});
    // Index 1 is the beak, the second part in the list above. The scale is set here because Part
    // takes none, and it has to happen before the head is passed to the "Look" group, which
    // receives a copy.
    head["children"][1]["scale"] = V(1.3f, 0.5f, 1.1f);
    AddChild(p.root, Group("Look", {},
                           {Part("Body", {0, 0.32f, 0}, SphereMesh(0.38f), yellow),
                            Part("Tail", {-0.36f, 0.5f, 0}, SphereMesh(0.1f), yellow),
                            Part("Wing", {-0.05f, 0.36f, -0.33f}, SphereMesh(0.16f), yellow), head}));
    // Reaches the duck's body as the first part of "Look", which is itself the first child of the
    // root. Adding another child before it would stretch the wrong object.
    p.root["children"][0]["children"][0]["scale"] = V(1.2f, 0.85f, 1.0f);
    p.Collider("Top", {0, 0.35f, 0}, {0.8f, 0.7f, 0.7f});
    AddComp(p.root, KinematicBody());
    // The component is told to look for its animator at ".", and the animator is added to this
    // same root on the next line.
    AddComp(p.root, Comp("RubberDuck", {{"thisAnimator", "."}}));
    AddComp(p.root, Animator(DuckController()));
    return p;
}

// ---- Loudspeaker, boxing ----

PropBuilder Loudspeaker() {
    // A tall speaker cabinet: a hit pumps its cones and plays a tune (one at a time in the house).
    PropBuilder p("Loudspeaker");
    p.Block("Cabinet", {0, 0.65f, 0.1f}, {0.8f, 1.3f, 0.8f}, Wood("#4a3b30", "#2e241d"), 0.03f);
    AddChild(p.root, Part("Woofer", {0, 0.45f, -0.31f}, CylinderMesh(0.27f, 0.04f), DARK, {90, 0, 0}));
    AddChild(p.root, Part("WooferCone", {0, 0.45f, -0.33f}, SphereMesh(0.13f), Paint("#6c757d")));
    AddChild(p.root, Part("Tweeter", {0, 1.0f, -0.31f}, CylinderMesh(0.12f, 0.04f), DARK, {90, 0, 0}));
    AddChild(p.root, Part("TweeterDome", {0, 1.0f, -0.33f}, SphereMesh(0.06f), GOLD));
    AddChild(p.root, Part("Led", {0.28f, 1.2f, -0.31f}, SphereMesh(0.03f), UnlitMat("#7cff6b")));
    // One list of keys drives both cones and the dome, so they beat in step. It holds a rest key
    // at 0 and then four beats: peaks at 0.12, 0.37, 0.62 and 0.87, with a return to rest at 0.25,
    // 0.5, 0.75 and 1.0. The last key meets the clip's length of 1.0, so a change to the count or
    // the spacing must be carried over there.
    Json pump = Json::array({Key(0, {1, 1, 1})});
    for (int i = 0; i < 4; ++i) {
        pump.push_back(Key(0.12f + i * 0.25f, {1.25f, 1.25f, 1.6f}));
        pump.push_back(Key(0.25f + i * 0.25f, {1, 1, 1}));
    }
    // The tracks find the cones, the dome and the light by name as direct children of the root.
    // The light's keys hold colour strings, so they are built as plain pairs and not with Key,
    // which takes a vector. The clip ends on the colour the light was built with.
    Json controller = {{"triggers", {{"Loudspeaker", "Pump"}}},
                       {"clips",
                        {{"Pump",
                          {{"length", 1.0f},
                           {"tracks",
                            {Track("WooferCone", "scale", pump), Track("Woofer", "scale", pump),
                             Track("TweeterDome", "scale", pump),
                             Track("Led", "color",
                                   Json::array({Json::array({0, "#7cff6b"}), Json::array({0.1, "#ff4fd8"}),
                                                Json::array({1.0, "#7cff6b"})}))}}}}}}};
    AddComp(p.root, KinematicBody());
    AddComp(p.root, Comp("Sounder", {{"thisAnimator", "."}}));
    AddComp(p.root, Animator(controller));
    return p;
}

PropBuilder BoxingBag() {
    // A heavy bag on a chain: the first hit drops it to the floor with a thud of sand, and it stands
    // there as a low top.
    PropBuilder p("BoxingBag");
    p.material = Material::Cloth;
    p.Deco("Mount", {0, 2.6f, 0}, BoxMesh({0.5f, 0.08f, 0.5f}), DARK);
    p.Deco("Chain", {0, 2.22f, 0}, CylinderMesh(0.025f, 0.75f, 8), CHROME);
    // Body and drop component belong to the bag alone, so mount and chain stay on the ceiling when
    // it falls. It starts kinematic and therefore hangs still. The frozen rotation keeps it
    // upright on the way down, so it can end as a standing top. The two bands are its children and
    // fall with it.
    Json bag = Object(
        "Bag", {0, 1.55f, 0},
        Json::array(
            {Renderer(CylinderMesh(0.32f, 1.3f), Mat("#c1121f", nullptr, {1, 1}, 0.45f)),
             BoxColliderComp({0.6f, 1.3f, 0.6f}),
             Comp("Rigidbody", {{"mass", 6}, {"isKinematic", true}, {"constraints", "FreezeRotation"}}),
             Comp("BoxerDrop"), Comp("Sounds", {{"_soundName", "SoftThump"}})}));
    AddChild(bag, Part("BandTop", {0, 0.55f, 0}, CylinderMesh(0.33f, 0.1f), Paint("#1d3557")));
    AddChild(bag, Part("BandLow", {0, -0.55f, 0}, CylinderMesh(0.33f, 0.1f), Paint("#1d3557")));
    AddChild(p.root, bag);
    p.solids.push_back({-0.3f, 0.3f, 0.55f, 1.85f, true, -0.3f, 0.3f});
    return p;
}

Json BoxerController() {
    // The swings alternate and shrink, 18, -12, 6 and then 0 degrees, so the body comes to rest
    // exactly at the end of the 0.7 second clip.
    Json wobble = Track("Body", "rotation",
                        Json::array({Key(0, {0, 0, 0}), Key(0.1f, {0, 0, 18}), Key(0.3f, {0, 0, -12}),
                                     Key(0.5f, {0, 0, 6}), Key(0.7f, {0, 0, 0})}));
    // Track positions replace the glove's own position; they are not added to it. The first and
    // last keys must therefore repeat the place the glove has in BoxerFigure, or it would jump.
    // The glove waits until 0.25, while the body is rocking from the blow, strikes by 0.35 and is
    // back at 0.6.
    Json punch = Track("Body/GloveR", "position",
                       Json::array({Key(0, {0.32f, 0.55f, -0.2f}), Key(0.25f, {0.32f, 0.55f, -0.2f}),
                                    Key(0.35f, {0.1f, 0.6f, -0.55f}), Key(0.6f, {0.32f, 0.55f, -0.2f})}));
    Json guard = Track("Body/GloveL", "position",
                       Json::array({Key(0, {-0.32f, 0.55f, -0.2f}), Key(0.6f, {-0.3f, 0.75f, -0.25f}),
                                    Key(1.2f, {-0.32f, 0.55f, -0.2f})}));
    // Guard loops as the entry clip and moves only the left glove. Hit moves the body and the
    // right glove, then returns to Guard. Trigger and clip happen to share the name "Hit", but the
    // first is what is fired and the second is what plays.
    return {{"entry", "Guard"},
            {"triggers", {{"Hit", "Hit"}}},
            {"clips",
             {{"Guard", {{"loop", true}, {"length", 1.2f}, {"tracks", {guard}}}},
              {"Hit", {{"length", 0.7f}, {"next", "Guard"}, {"tracks", {wobble, punch}}}}}}};
}

PropBuilder BoxerFigure() {
    // A round sparring dummy on a weighted base, gloves up: it rocks and punches back when hit.
    PropBuilder p("BoxerFigure");
    p.material = Material::Plastic;
    p.Deco("Base", {0, 0.12f, 0.1f}, SphereMesh(0.42f), Paint("#1d3557"));
    const Json skin = Mat("#e9a36f", nullptr, {1, 1}, 0.4f);
    // The pivot lies low, at height 0.2, so a turn of "Body" rocks the whole figure over its base.
    // The parts are direct children because the controller addresses "Body/GloveL" and
    // "Body/GloveR".
    Json body = Group("Body", {0, 0.2f, 0.1f},
                      {Part("Trunk", {0, 0.45f, 0}, CapsuleMesh(0.3f, 0.9f), Paint("#ffb703")),
                       Part("Head", {0, 1.05f, 0}, SphereMesh(0.24f), skin),
                       Part("Band", {0, 1.14f, 0}, TorusMesh(0.22f, 0.035f), Paint("#e63946")),
                       Part("EyeL", {-0.08f, 1.1f, -0.21f}, SphereMesh(0.035f), DARK),
                       Part("EyeR", {0.08f, 1.1f, -0.21f}, SphereMesh(0.035f), DARK),
                       Part("Mouth", {0, 0.98f, -0.22f}, CapsuleMesh(0.02f, 0.12f), DARK, {0, 0, 90}),
                       Part("GloveL", {-0.32f, 0.55f, -0.2f}, SphereMesh(0.15f), Paint("#e63946")),
                       Part("GloveR", {0.32f, 0.55f, -0.2f}, SphereMesh(0.15f), Paint("#e63946"))});
    AddChild(p.root, body);
    // The box hangs on the root and not on "Body", so the solid shape stays upright and the
    // landing surface stays at 1.4 while the figure rocks.
    p.Collider("Top", {0, 0.7f, 0.1f}, {0.7f, 1.4f, 0.6f});
    AddComp(p.root, KinematicBody());
    AddComp(p.root, Comp("BoxerFrame"));
    // Each blow lands with a thump of its own pitch.
    AddComp(p.root, Comp("SoundOnCollideWithTag",
                         {{"soundOnCollide", "SoftThump"}, {"tag", "Player"}, {"randomPitch", true}}));
    AddComp(p.root, Animator(BoxerController()));
    return p;
}

// ---- Spinning toys ----

PropBuilder ToyDrone() {
    // A toy quadcopter hovering on a thread: four rotors that whir a fixed step every frame.
    PropBuilder p("ToyDrone");
    p.material = Material::Plastic;
    p.Block("Body", {0, 0, 0}, {0.7f, 0.18f, 0.6f}, Paint("#4d96ff"), 0.06f);
    p.Deco("Camera", {0, -0.14f, -0.2f}, SphereMesh(0.08f), DARK);
    p.Deco("Thread", {0, 1.5f, 0.2f}, CylinderMesh(0.01f, 3.0f, 6), Paint("#dddddd"));
    std::vector<std::string> rotors;
    int i = 0;
    // The two loops visit the four corners and number them as they go: Rotor1 and Rotor2 on the
    // left, Rotor3 and Rotor4 on the right, front before back.
    for (float x : {-0.45f, 0.45f})
        for (float z : {-0.35f, 0.35f}) {
            const std::string name = "Rotor" + std::to_string(++i);
            // Each arm is centred halfway between the middle and its rotor. The angle comes from
            // the rotor's place: atan(0.35 / 0.45) is about 38 degrees, with the sign set by the
            // diagonal it lies on. The length takes the absolute value because x is negative on
            // the left. If the rotors move, the angle has to be worked out again.
            p.Deco("Arm", {x / 2, 0.02f, z / 2}, BoxMesh({std::abs(x), 0.04f, 0.06f}), DARK,
                   {0, z * x > 0 ? -38.0f : 38.0f, 0});
            AddChild(p.root, Group(name, {x, 0.1f, z},
                                   {Part("Hub", {}, CylinderMesh(0.04f, 0.06f), DARK),
                                    Part("Blade", {}, BoxMesh({0.42f, 0.015f, 0.06f}), Paint("#ff6b6b")),
                                    Part("Blade2", {}, BoxMesh({0.06f, 0.015f, 0.42f}), Paint("#ff6b6b"))}));
            // The component receives exactly the names that were given to the groups, so adding a
            // rotor here needs no second list.
            rotors.push_back(name);
        }
    AddComp(p.root, Comp("DronRotator", {{"m_transforms", rotors}, {"m_rotateSpeed", 23}}));
    return p;
}

PropBuilder SaucerToy() {
    // A flying-saucer toy on a string, spinning with its beam on and two little passengers under it.
    // Fly into it and it stops, the beam goes out and the passengers drop.
    PropBuilder p("SaucerToy");
    p.material = Material::Plastic;
    p.Deco("String", {0, 1.6f, 0.3f}, CylinderMesh(0.01f, 3.0f, 6), Paint("#dddddd"));
    // Only what belongs to "Disc" turns with it. The lamps are inside the group, so that the spin
    // can be seen; the beam and the passengers are children of the root and stay still.
    AddChild(p.root, Group("Disc", {},
                           {Part("Rim", {}, CylinderMesh(0.55f, 0.1f), CHROME),
                            Part("Ring", {}, TorusMesh(0.55f, 0.06f), Paint("#9b5de5")),
                            Part("Dome", {0, 0.1f, 0}, SphereMesh(0.26f), Mat("#9bf6ff", nullptr, {1, 1}, 1)),
                            Part("Lamp1", {0.45f, -0.05f, 0}, SphereMesh(0.05f), UnlitMat("#fee440")),
                            Part("Lamp2", {-0.45f, -0.05f, 0}, SphereMesh(0.05f), UnlitMat("#fee440")),
                            Part("Lamp3", {0, -0.05f, 0.45f}, SphereMesh(0.05f), UnlitMat("#fee440")),
                            Part("Lamp4", {0, -0.05f, -0.45f}, SphereMesh(0.05f), UnlitMat("#fee440"))}));
    AddChild(p.root, Part("Beam", {0, -0.55f, 0},
                          {{"shape", "cone"}, {"radius", 0.4f}, {"height", 0.9f}, {"segments", 20}},
                          UnlitMat("#d0f4de")));
    std::vector<std::string> passengers;
    for (int i = 0; i < 2; ++i) {
        const std::string name = "Passenger" + std::to_string(i + 1);
        // Each passenger has a collider and a body of its own and starts kinematic, so it hangs in
        // place under the disc. Gravity is not switched off, so it can fall once the body is
        // released. The names go into the list that the component receives.
        Json o = Object(name, {i == 0 ? -0.14f : 0.14f, -0.75f, 0},
                        Json::array({Renderer(SphereMesh(0.11f), Paint(i == 0 ? "#80ed99" : "#ffadad")),
                                     Comp("SphereCollider", {{"radius", 0.11f}}),
                                     Comp("Rigidbody", {{"mass", 0.2f}, {"isKinematic", true}}),
                                     Comp("Sounds", {{"_soundName", "plasticDrop"}})}));
        AddChild(o, Part("Eye", {0, 0.03f, -0.1f}, SphereMesh(0.03f), DARK));
        AddChild(p.root, o);
        passengers.push_back(name);
    }
    // The trigger surrounds the disc from -0.25 to 0.25 in height. The passengers' tops are at
    // -0.75 + 0.11 = -0.64, so they lie outside it and cannot set it off where they hang.
    AddChild(p.root, Object("Catch", {}, Json::array({BoxColliderComp({1.2f, 0.5f, 1.0f}, {}, true)})));
    AddComp(p.root, KinematicBody());
    AddComp(p.root, Comp("UfoRotator", {{"m_transform", "Disc"},
                                        {"m_rotateSpeed", 4},
                                        {"m_light", "Beam"},
                                        {"m_rigidbodies", passengers}}));
    return p;
}

PropBuilder SpinningTop() {
    // A tin spinning top, turning steadily until the bottle knocks it over.
    PropBuilder p("SpinningTop");
    p.material = Material::Metal;
    // Everything visible goes into "Spin", which the rotator turns, while body and collider stay
    // on the root. The cone is turned over so that its point meets the floor. Cone, crown and knob
    // stack up from 0 to 0.4, on to 0.5, and to 0.67.
    Json spin =
        Group("Spin", {},
              {Part("Cone", {0, 0.2f, 0}, {{"shape", "cone"}, {"radius", 0.32f}, {"height", 0.4f}},
                    Striped("#ff595e", "#ffca3a", 8), {180, 0, 0}),
               Part("Crown", {0, 0.45f, 0}, CylinderMesh(0.32f, 0.1f), Striped("#1982c4", "#ffffff", 8)),
               Part("Knob", {0, 0.58f, 0}, CylinderMesh(0.05f, 0.18f), GOLD)});
    AddChild(p.root, spin);
    p.Collider("Body", {0, 0.3f, 0}, {0.64f, 0.6f, 0.64f});
    // Written out instead of using KinematicBody, which would switch gravity off; here the top
    // must be able to fall once it is no longer kinematic.
    AddComp(p.root, Comp("Rigidbody", {{"mass", 0.5f}, {"isKinematic", true}}));
    AddComp(p.root, Comp("Sound", {{"soundOnCollide", "MetalClang"}, {"atTransform", true}}));
    AddComp(p.root, Comp("FunRotator", {{"target", "Spin"}, {"speed", 240}}));
    return p;
}

// ---- Fan, horse, chair, candy, blocks ----

PropBuilder DeskFan() {
    // A desk fan blowing along the row: its wind carries the bottle on (strongest at the fan, gone
    // maxDistance to its right). The fan stands on a top; it has no collider of its own.
    PropBuilder p("DeskFan");
    p.material = Material::Metal;
    p.Deco("Base", {0, 0.04f, 0.35f}, CylinderMesh(0.22f, 0.08f), Paint("#e9ecef"));
    p.Deco("Stand", {0, 0.3f, 0.35f}, CylinderMesh(0.035f, 0.5f), CHROME);
    p.Deco("Motor", {-0.12f, 0.6f, 0.35f}, CapsuleMesh(0.1f, 0.3f), Paint("#e9ecef"), {0, 0, 90});
    // The blades form a group of their own so that the tween on it turns them alone, while cage,
    // badge and motor stand still.
    Json blades = Group("Blades", {}, {}, {});
    for (int i = 0; i < 3; ++i)
        AddChild(blades, Part("Blade", {0, 0.13f, 0}, RoundedBoxMesh({0.02f, 0.24f, 0.12f}, 0.01f),
                              Mat("#8ecae6", nullptr, {1, 1}, 0.8f), {i * 120.0f, 0, 0}));
    // The loop gives all three blades the same place and only turns them by 0, 120 and 240
    // degrees, so the second and third are moved here to match. On a circle of radius 0.13 the
    // points at 120 and 240 degrees are -0.065 high and 0.113 to either side. The indexes hold
    // because the group contains nothing but the blades.
    blades["children"][1]["position"] = V(0, -0.065f, 0.113f);
    blades["children"][2]["position"] = V(0, -0.065f, -0.113f);
    // One full turn takes 0.3 seconds. The linear ease keeps the speed even, where an eased turn
    // would slow down at every repeat.
    AddComp(blades, Comp("TweenAnimation", {{"kind", "LocalRotate"},
                                            {"to", V(360, 0, 0)},
                                            {"relative", true},
                                            {"duration", 0.3f},
                                            {"ease", "Linear"},
                                            {"loops", -1}}));
    AddChild(p.root,
             Group("Head", {0.05f, 0.6f, 0.35f},
                   {blades, Part("Cage", {}, TorusMesh(0.3f, 0.015f), CHROME, {0, 0, 90}),
                    Part("Badge", {0.01f, 0, 0}, CylinderMesh(0.05f, 0.02f), Paint("#219ebc"), {0, 0, 90})}));
    // The particles do not start by themselves; the fan component is given the name "Wind" to run
    // them. The object is turned by -90 degrees about Z, which points its upward axis to the
    // right, the side on which the gust lies. At 18 particles a second living up to 0.7 seconds,
    // about 13 exist at once, well below the limit of 40.
    Json wind = Object("Wind", {0.1f, 0.6f, 0},
                       Json::array({Comp("ParticleSystem", {{"looping", true},
                                                            {"playOnAwake", false},
                                                            {"duration", 1.0f},
                                                            {"startLifetime", {0.4f, 0.7f}},
                                                            {"startSpeed", {2.5f, 3.5f}},
                                                            {"startSize", {0.05f, 0.1f}},
                                                            {"startColor", "#ffffffa0"},
                                                            {"startColor2", "#cdeffdb0"},
                                                            {"rateOverTime", 18},
                                                            {"maxParticles", 40},
                                                            {"shape", "Cone"},
                                                            {"coneAngle", 10},
                                                            {"shapeRadius", 0.2f},
                                                            {"colorOverLifeEnd", "#ffffff00"}})}),
                       {0, 0, -90});
    AddChild(p.root, wind);
    // The wind zone spans x from -0.1 to 2.1 and so covers the whole blowing distance of 2.0. If
    // maxDistance grows, the box must grow with it, or the bottle leaves the zone while there
    // should still be wind. It is centred at z 0, while the fan itself stands back at 0.35.
    AddChild(p.root,
             Object("Gust", {1.0f, 0.8f, 0}, Json::array({BoxColliderComp({2.2f, 2.4f, 1.0f}, {}, true)})));
    AddComp(p.root, KinematicBody());
    AddComp(p.root,
            Comp("CoolerFan", {{"maxDistance", 2.0f}, {"blowPower", 6.0f}, {"windBlowParticles", "Wind"}}));
    return p;
}

PropBuilder RockingHorse() {
    // A wooden rocking horse: land on the saddle and it rocks forward, then settles back slowly.
    PropBuilder p("RockingHorse");
    const Json wood = Wood("#f4d6a0", "#d4a373");
    const Json coat = Mat("#ffffff", nullptr, {1, 1}, 0.3f);
    for (float z : {-0.22f, 0.22f})
        p.Deco("Rocker", {0, 0.06f, z}, RoundedBoxMesh({1.5f, 0.08f, 0.07f}, 0.03f), Paint("#bc4749"));
    for (float x : {-0.4f, 0.4f})
        for (float z : {-0.18f, 0.18f})
            p.Deco("Leg", {x, 0.3f, z}, CylinderMesh(0.05f, 0.45f), wood, {0, 0, x > 0 ? -10.0f : 10.0f});
    p.Deco("Body", {0, 0.65f, 0}, CapsuleMesh(0.24f, 1.05f), coat, {0, 0, 90});
    p.Deco("Neck", {0.45f, 0.9f, 0}, CapsuleMesh(0.13f, 0.5f), coat, {0, 0, -35});
    p.Deco("Head", {0.62f, 1.12f, 0}, CapsuleMesh(0.13f, 0.42f), coat, {0, 0, 70});
    p.Deco("Mane", {0.38f, 1.05f, 0}, CapsuleMesh(0.06f, 0.5f), Paint("#6f1d1b"), {0, 0, -35});
    p.Deco("Tail", {-0.6f, 0.7f, 0}, CapsuleMesh(0.05f, 0.35f), Paint("#6f1d1b"), {0, 0, 40});
    p.Deco("Spot", {-0.2f, 0.74f, -0.19f}, SphereMesh(0.08f), Paint("#99582a"));
    for (float z : {-0.12f, 0.12f}) p.Deco("Eye", {0.72f, 1.2f, z}, SphereMesh(0.03f), DARK);
    // The saddle is the only solid part; the rest of the horse is decoration that the bottle
    // passes. Its top is at 0.96, and its underside at 0.88 sinks just into the body, whose top is
    // at 0.89, so no gap shows.
    p.Block("Saddle", {-0.05f, 0.92f, 0}, {0.55f, 0.08f, 0.52f}, Paint("#bc4749"), 0.03f);
    AddComp(p.root, KinematicBody());
    AddComp(p.root, Comp("Horse"));
    return p;
}

PropBuilder TippingChair() {
    // A wobbly kitchen chair on three good legs: land on it and it tips over within a second.
    PropBuilder p("TippingChair");
    const Json wood = Wood("#ddb892", "#b08968");
    p.Block("Seat", {0, 0.5f, 0}, {0.62f, 0.07f, 0.6f}, Paint("#2a9d8f"), 0.02f);
    p.Deco("Back", {0, 0.95f, 0.3f}, BoxMesh({0.6f, 0.8f, 0.06f}), wood);
    // The right front leg is 0.38 long instead of 0.46 but has the same centre, so it stops 0.04
    // above the floor, while the other three reach it.
    for (float x : {-0.25f, 0.25f})
        for (float z : {-0.25f, 0.25f})
            p.Deco("Leg", {x, 0.23f, z}, BoxMesh({0.05f, x > 0 && z < 0 ? 0.38f : 0.46f, 0.05f}), wood);
    // The legs are decoration, so one box fills the space they enclose and gives the underside of
    // the chair a solid shape.
    p.Collider("Under", {0, 0.23f, 0}, {0.5f, 0.46f, 0.5f});
    // Kinematic while the chair stands, but with its gravity left on, unlike the body that
    // KinematicBody makes.
    AddComp(p.root, Comp("Rigidbody", {{"mass", 2}, {"isKinematic", true}}));
    AddComp(p.root, Comp("DropChair", {{"rotation", 50}, {"time", 1.0f}}));
    return p;
}

PropBuilder CandyBox() {
    // A box of sweets with a bow: every hit puffs sugar sparkles for a few seconds.
    PropBuilder p("CandyBox");
    p.material = Material::Wood;
    p.Block("Box", {0, 0.3f, 0.05f}, {1.0f, 0.6f, 0.8f}, Striped("#ffafcc", "#ffffff", 8), 0.04f);
    // The ribbons are 0.02 larger than the box in the directions they wrap, so they stand 0.01
    // outside its faces. At equal size the surfaces would coincide and flicker.
    p.Deco("RibbonX", {0, 0.3f, 0.05f}, BoxMesh({1.02f, 0.62f, 0.1f}), Paint("#e63946"));
    p.Deco("RibbonZ", {0, 0.3f, 0.05f}, BoxMesh({0.1f, 0.62f, 0.82f}), Paint("#e63946"));
    p.Deco("BowL", {-0.1f, 0.64f, 0.05f}, SphereMesh(0.08f), Paint("#e63946"));
    p.Deco("BowR", {0.1f, 0.64f, 0.05f}, SphereMesh(0.08f), Paint("#e63946"));
    // The loop below reads one colour for each sweet, so the array and the loop's count of three
    // belong together.
    const char* colors[] = {"#ffd60a", "#80ed99", "#4cc9f0"};
    for (int i = 0; i < 3; ++i)
        p.Deco("Sweet", {-0.32f + i * 0.32f, 0.65f, 0.3f}, CapsuleMesh(0.06f, 0.22f), Paint(colors[i]),
               {0, 0, 90});
    // The emitter loops but does not start by itself; BoxCandy is given its name to switch it. At
    // 30 particles a second living at most 1 second, about 30 are alive together, so the limit of
    // 60 is not reached in steady running.
    AddChild(p.root, Object("Sugar", {0, 0.7f, 0},
                            Json::array({Comp("ParticleSystem", {{"looping", true},
                                                                 {"playOnAwake", false},
                                                                 {"startLifetime", {0.5f, 1.0f}},
                                                                 {"startSpeed", {1.0f, 2.5f}},
                                                                 {"startSize", {0.08f, 0.16f}},
                                                                 {"startColor", "#ff8fab"},
                                                                 {"startColor2", "#fff3b0"},
                                                                 {"gravityModifier", 0.3f},
                                                                 {"rateOverTime", 30},
                                                                 {"maxParticles", 60},
                                                                 {"shape", "Hemisphere"},
                                                                 {"shapeRadius", 0.3f},
                                                                 {"sprite", "Star"},
                                                                 {"blend", "Additive"},
                                                                 {"colorOverLifeEnd", "#ffffff00"}})})));
    AddComp(p.root, KinematicBody());
    AddComp(p.root, Comp("BoxCandy", {{"emitter", "Sugar"}, {"timeToTurnOn", 2500}}));
    return p;
}

// The JSON object at a '/'-path below `root` ("" is root itself); nullptr when there is none.
Json* ObjectAt(Json& root, const std::string& path) {
    if (path.empty()) return &root;
    // Splits off the first name and recurses with the remainder: "Look/Head" first finds "Look"
    // and then searches that child for "Head". Without a slash the whole path is the name and the
    // child itself is returned.
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    // Only the first child with a matching name is followed. If siblings share a name, the later
    // ones cannot be reached, even when the rest of the path exists only there. The result points
    // into the tree and is valid only as long as the arrays of children are not changed.
    if (root.contains("children"))
        for (Json& child : root["children"])
            if (child.value("name", "") == head)
                return slash == std::string::npos ? &child : ObjectAt(child, path.substr(slash + 1));
    return nullptr;
}

std::string PathBelow(const engine::GameObject& top, const engine::GameObject& o) {
    // Climbs from the object towards `top` and puts each name in front, so a block directly under
    // the prop gives "Block1". The object `top` itself gives an empty path, which ObjectAt takes
    // to mean the root. Should `top` not be an ancestor, the climb ends at the uppermost parent
    // and the path holds every name passed.
    std::string path;
    for (const engine::Transform* t = &o.transform(); t && &t->gameObject() != &top; t = t->Parent())
        path = t->gameObject().name + (path.empty() ? "" : "/" + path);
    return path;
}

// The authoring step of the prop's PhysicsEnabler, run by the game's own CheckRigidbodys on a copy
// of the prop: the loose bodies it freezes are written kinematic and listed in its `rbs`.
void PrepareLooseBodies(Json& root) {
    // The library is declared before the world that holds a pointer to it, so it is destroyed
    // after the world.
    engine::TemplateLibrary library;
    // This is only a key under which the template is registered and then instantiated; the content
    // comes from the dumped JSON and no file is read here.
    const std::string file = "authoring/" + root.value("name", std::string("Prop")) + ".json";
    if (!library.AddFromJson(file, root.dump())) return;
    engine::World world(&library);
    engine::GameObject* copy = world.Instantiate(file);
    // A prop that cannot be instantiated or has no enabler is left exactly as it was, since the
    // JSON is not touched before this check.
    auto* enabler = copy ? copy->GetComponentInChildren<game::PhysicsEnabler>(true) : nullptr;
    if (!enabler) return;
    // Works on the instantiated copy and fills its `rbs`. Nothing of this reaches the JSON by
    // itself, so the lines below carry it over by matching paths between the two trees.
    enabler->CheckRigidbodys();
    Json* enablerObject = ObjectAt(root, PathBelow(*copy, enabler->gameObject()));
    if (!enablerObject) return;
    std::vector<std::string> frozen;
    for (auto& body : enabler->rbs) {
        if (!body) continue;
        const std::string path = PathBelow(*copy, body->gameObject());
        Json* object = ObjectAt(root, path);
        if (!object) continue;
        // Freezes the same body in the description that was frozen in the copy. Without this the
        // prop would be saved with loose bodies, which move as soon as it is loaded.
        for (Json& comp : (*object)["components"])
            if (comp.value("type", "") == "Rigidbody") comp["isKinematic"] = true;
        // The path is counted from the prop's root. That is also the enabler's own object in
        // ToyBlocks, where the enabler sits on the root.
        frozen.push_back(path);
    }
    // Replaces any earlier list as a whole, so the entries match the bodies frozen in this run.
    for (Json& comp : (*enablerObject)["components"])
        if (comp.value("type", "") == "PhysicsEnabler") comp["rbs"] = frozen;
    world.Quit();
}

PropBuilder ToyBlocks() {
    // Three loose letter blocks on a play rug. They stay put until the room comes into view, clack
    // once when they first hit the floor, and puff dust where they land on the rug.
    PropBuilder p("ToyBlocks");
    p.material = Material::Plastic;
    // The rug is the root's own look: the enabler on the root sees every block below it and
    // releases them when the rug comes into view.
    AddComp(p.root, Renderer(CylinderMesh(1.0f, 0.02f), Striped("#caffbf", "#9bf6ff", 10)));
    AddComp(p.root, Comp("PhysicsEnabler"));
    AddChild(p.root, Object("Dust", {0, 0.05f, 0},
                            Json::array({Comp("ParticleSystem", {{"looping", false},
                                                                 {"playOnAwake", false},
                                                                 {"duration", 0.4f},
                                                                 {"burstCount", 12},
                                                                 {"startLifetime", {0.3f, 0.6f}},
                                                                 {"startSpeed", {0.5f, 1.2f}},
                                                                 {"startSize", {0.1f, 0.2f}},
                                                                 {"startColor", "#fff7e6"},
                                                                 {"maxParticles", 24},
                                                                 {"shape", "Hemisphere"},
                                                                 {"shapeRadius", 0.4f},
                                                                 {"colorOverLifeEnd", "#ffffff00"}})})));
    // A flat trigger over the rug, from the floor to 0.2 high, that reports landings. It starts
    // "Dust" by name, whose burst of 12 against a limit of 24 lets two puffs overlap.
    AddChild(p.root, Object("Landing", {0, 0.1f, 0.3f},
                            Json::array({BoxColliderComp({2.0f, 0.2f, 1.6f}, {}, true),
                                         Comp("TriggerLand", {{"particle", "Dust"}})})));
    const char* colors[] = {"#ff595e", "#1982c4", "#ffca3a"};
    // Two blocks lie side by side with their centres at half their height, 0.18, and the third
    // sits on top at 0.36 + 0.18 = 0.54. The stack touches without overlapping in height, so the
    // blocks are not pushed apart when they are released.
    const Vec3 at[] = {{-0.2f, 0.18f, 0.45f}, {0.2f, 0.18f, 0.5f}, {0.0f, 0.54f, 0.48f}};
    for (int i = 0; i < 3; ++i) {
        // The bodies are written as loose ones. PrepareLooseBodies then finds and freezes them, so
        // no list of blocks has to be kept by hand.
        Json block =
            Object("Block" + std::to_string(i + 1), at[i],
                   Json::array({Renderer(RoundedBoxMesh({0.36f, 0.36f, 0.36f}, 0.04f), Paint(colors[i])),
                                BoxColliderComp({0.36f, 0.36f, 0.36f}), LooseBody(0.3f),
                                Comp("OnGroundSound", {{"soundName", "plasticDrop"}})}),
                   {0, i * 20.0f, 0});
        AddChild(block, Part("Letter", {0, 0, -0.185f}, BoxMesh({0.2f, 0.2f, 0.01f}), Paint("#ffffff")));
        AddChild(p.root, block);
    }
    // Must come last: it works on a copy of the tree as it stands now, so a block added afterwards
    // would be neither frozen nor listed for release.
    PrepareLooseBodies(p.root);
    return p;
}

// ---- Decorations that animate ----

PropBuilder JackInTheBox() {
    // A toy box whose clown pops up while the bottle stands on the lid and ducks back as it leaves.
    PropBuilder p("JackInTheBox");
    p.Block("Box", {0, 0.35f, 0}, {0.7f, 0.7f, 0.7f}, Striped("#ef476f", "#ffd166", 6), 0.03f);
    Json jack = Group("Jack", {0.0f, 0.45f, 0.45f},
                      {Part("Spring", {0, 0.2f, 0}, CylinderMesh(0.08f, 0.4f), CHROME),
                       Part("Face", {0, 0.5f, 0}, SphereMesh(0.18f), Paint("#ffe8d6")),
                       Part("Nose", {0, 0.5f, -0.18f}, SphereMesh(0.05f), Paint("#e63946")),
                       Part("Hat", {0, 0.72f, 0}, {{"shape", "cone"}, {"radius", 0.14f}, {"height", 0.28f}},
                            Paint("#06d6a0"))});
    // Squashed to a tenth, the clown is out of sight behind the box: its face is then at 0.45 +
    // 0.05 = 0.5, below the lid at 0.7. At full scale the face rises to 0.95. The value has to
    // equal the first key of Pop and the last key of Hide, or the clown would jump when a clip
    // starts.
    jack["scale"] = V(1, 0.1f, 1);
    AddChild(p.root, jack);
    // Leaving the lid and being disabled both lead to Hide, so the clown does not stay up in
    // either case. Pop stretches to 1.3 at 0.2 seconds before it settles at 1, which gives the
    // spring its bounce.
    Json controller = {
        {"triggers", {{"onCollide", "Pop"}, {"onLeave", "Hide"}, {"onDisable", "Hide"}}},
        {"clips",
         {{"Pop",
           {{"length", 0.35f},
            {"tracks",
             {Track("Jack", "scale",
                    Json::array({Key(0, {1, 0.1f, 1}), Key(0.2f, {1, 1.3f, 1}), Key(0.35f, {1, 1, 1})}))}}}},
          {"Hide",
           {{"length", 0.3f},
            {"tracks",
             {Track("Jack", "scale", Json::array({Key(0, {1, 1, 1}), Key(0.3f, {1, 0.1f, 1})}))}}}}}}};
    AddComp(p.root, KinematicBody());
    AddComp(p.root, Comp("AnimateOnCollides", {{"animator", "."}}));
    AddComp(p.root, Animator(controller));
    return p;
}

PropBuilder WindChime() {
    // Chimes hanging in a doorway: anything passing under them sets them swinging.
    PropBuilder p("WindChime");
    p.material = Material::Metal;
    // The pivot is at the disc, so turning "Chimes" swings the tubes from where they hang.
    Json chimes = Group("Chimes", {0, 3.2f, 0.4f},
                        {Part("Disc", {}, CylinderMesh(0.25f, 0.04f), Wood("#a98467", "#6c584c"))});
    // Every second tube is 0.2 longer and centred 0.1 lower. Both kinds therefore start at the
    // same height, -0.35 + 0.25 = -0.45 + 0.35 = -0.1, and differ only at the lower end, -0.6 or
    // -0.8.
    for (int i = 0; i < 4; ++i)
        AddChild(chimes, Part("Tube", {-0.18f + i * 0.12f, -0.35f - (i % 2) * 0.1f, 0},
                              CylinderMesh(0.025f, 0.5f + (i % 2) * 0.2f), CHROME));
    AddChild(p.root, chimes);
    Json swing = Json::array({Key(0, {0, 0, 0}), Key(0.3f, {0, 0, 14}), Key(0.8f, {0, 0, -10}),
                              Key(1.3f, {0, 0, 6}), Key(1.8f, {0, 0, 0})});
    // Entering and leaving play the same swing, so a pass through the doorway sets the chimes
    // moving twice. The swing begins and ends at 0 with shrinking turns between.
    Json controller = {
        {"triggers", {{"onCollide", "Swing"}, {"onLeave", "Swing"}}},
        {"clips", {{"Swing", {{"length", 1.8f}, {"tracks", {Track("Chimes", "rotation", swing)}}}}}}};
    AddChild(p.root,
             Object("Doorway", {0, 1.8f, 0}, Json::array({BoxColliderComp({0.6f, 3.0f, 0.8f}, {}, true)})));
    AddComp(p.root, KinematicBody());
    AddComp(p.root, Comp("AnimateOnTriggers", {{"animator", "."}}));
    AddComp(p.root, Comp("ActivateSound", {{"soundOnTrigger", "GlassClink"}}));
    AddComp(p.root, Animator(controller));
    return p;
}

// ---- The cartoon family ----
//
// Each figure: a pivot at the hips ("Figure") carrying the body, a head pivot at the neck and arm
// and leg pivots at the shoulders and hips, so every clip is a handful of turns of those pivots.
// Props used by single clips (a float ring, a pan, a steering wheel, tears, a mat) are hidden
// children that those clips show.

struct Look {
    // The figures fill these fields by position, so the order is part of how the struct is used:
    // swapping two of the strings would compile and silently exchange their colours.
    std::string skin, top, bottom, hair, shoes;
    float height;  // scale of the whole figure
};

// A default pose is the figure standing with its limbs hanging down, so a clip needs to name only
// what differs. Sit fills the fields by position, which ties it to their order.
struct Pose {
    Vec3 at{};  // the hips' offset from their rest place
    // Turns in degrees about the joints. The arms mirror each other about Z: a negative angle
    // lifts the left arm outwards and a positive one the right, so raising both by 80 takes -80
    // and 80. About X, a positive angle swings a hanging limb towards the front, and 90 makes it
    // level.
    Vec3 body{}, head{}, armL{}, armR{}, legL{}, legR{};
};

struct PoseKey {
    float t;
    Pose pose;
};

// The keys run in time order from 0 to `length`. A looping clip here ends in the pose it begins
// with, so the restart cannot be seen.
struct ClipSpec {
    bool loop;
    float length;
    std::vector<PoseKey> keys;
    // Holds the last part of an accessory's path, such as "Ring" or "Mat", not the full path.
    // FigureClip hides whatever is not listed.
    std::vector<std::string> shown;  // accessories this clip shows
};

// The hips' height in an unscaled figure. The skeleton, the position keys of each clip and
// ScaleRoot all use it, so a figure does not jump when a clip takes over.
constexpr float HIP_Y = 0.62f;
// Paths from the figure's root: what stays on the floor (the mat, the stool) is not under the hips.
const char* ACCESSORIES[] = {"Figure/Ring", "Figure/Pan", "Figure/Wheel", "Figure/Tears", "Mat", "Seat"};

Json FigureClip(const ClipSpec& c) {
    Json pos = Json::array(), body = Json::array(), head = Json::array(), aL = Json::array(),
         aR = Json::array(), lL = Json::array(), lR = Json::array();
    // Turns the list of whole poses into one list of keys for each pivot. Every pose gives a key
    // to all seven, even where nothing moves, so a clip also puts back the limbs that the clip
    // before it had turned.
    for (const PoseKey& k : c.keys) {
        // Clip positions are absolute, so the rest height is added to the pose's offset. Sitting
        // lowers the hips by 0.17, for example, which gives 0.45.
        pos.push_back(Key(k.t, {k.pose.at.x, HIP_Y + k.pose.at.y, k.pose.at.z}));
        body.push_back(Key(k.t, k.pose.body));
        head.push_back(Key(k.t, k.pose.head));
        aL.push_back(Key(k.t, k.pose.armL));
        aR.push_back(Key(k.t, k.pose.armR));
        lL.push_back(Key(k.t, k.pose.legL));
        lR.push_back(Key(k.t, k.pose.legR));
    }
    Json tracks = {Track("Figure", "position", pos),       Track("Figure", "rotation", body),
                   Track("Figure/Head", "rotation", head), Track("Figure/ArmL", "rotation", aL),
                   Track("Figure/ArmR", "rotation", aR),   Track("Figure/LegL", "rotation", lL),
                   Track("Figure/LegR", "rotation", lR)};
    // Each clip writes a state for all accessories and not only for those it shows. This is what
    // takes the pan away when a clip without it follows the cooking.
    for (const char* a : ACCESSORIES) {
        // Takes what follows the last slash: "Figure/Ring" gives "Ring". For "Mat" there is no
        // slash, so rfind returns npos, adding 1 wraps to 0, and the whole string is kept.
        const std::string path = a, name = path.substr(path.rfind('/') + 1);
        const bool shown = std::find(c.shown.begin(), c.shown.end(), name) != c.shown.end();
        // A flag cannot be blended, so the track steps. Its single key at 0 holds for the whole
        // clip.
        tracks.push_back(Track(path, "active", Json::array({Json::array({0, shown})}), "step"));
    }
    return {{"loop", c.loop}, {"length", c.length}, {"tracks", tracks}};
}

// Poses shared by the family.
Pose Stand() {
    return {};
}
Pose Sit(Vec3 armL = {}, Vec3 armR = {}) {
    // The legs turn level and the hips drop to 0.62 - 0.17 = 0.45. With a leg radius of 0.085 the
    // thighs rest at 0.365, which meets the top of the stool at 0.37. Stool height and drop have
    // to be changed together.
    return {{0, -0.17f, 0}, {}, {}, armL, armR, {90, 0, 0}, {90, 0, 0}};
}

// Builds the full table for the whole family. The names are looked up by the trigger names of the
// animation components, so they must be kept letter for letter, including capitals and odd
// spellings.
std::map<std::string, ClipSpec> FamilyClips() {
    std::map<std::string, ClipSpec> c;
    const Pose stand = Stand();
    // Edits a copy of the pose and returns it, so `stand` stays unchanged and each key can be
    // written as its difference from a base pose.
    auto with = [](Pose p, auto&& edit) {
        edit(p);
        return p;
    };
    c["idle"] = {true,
                 2.4f,
                 {{0, stand},
                  {1.2f, with(stand,
                              [](Pose& p) {
                                  p.head = {0, 0, 5};
                                  p.armL = {0, 0, -6};
                                  p.armR = {0, 0, 6};
                              })},
                  {2.4f, stand}},
                 {}};
    // The hips never come down to the rest height here: they move between 0.05 and 0.2 above it,
    // with the ring shown around them.
    c["floating"] = {true,
                     2.0f,
                     {{0, with(stand,
                               [](Pose& p) {
                                   p.at = {0, 0.05f, 0};
                                   p.armL = {0, 0, -80};
                                   p.armR = {0, 0, 80};
                               })},
                      {1.0f, with(stand,
                                  [](Pose& p) {
                                      p.at = {0, 0.2f, 0};
                                      p.armL = {0, 0, -95};
                                      p.armR = {0, 0, 95};
                                      p.body = {0, 0, 4};
                                  })},
                      {2.0f, with(stand,
                                  [](Pose& p) {
                                      p.at = {0, 0.05f, 0};
                                      p.armL = {0, 0, -80};
                                      p.armR = {0, 0, 80};
                                  })}},
                     {"Ring"}};
    // The clips that sit also show "Seat"; without it the figure would sit on air.
    c["sit1"] = {true,
                 3.0f,
                 {{0, Sit({50, 0, 0}, {50, 0, 0})},
                  {1.5f, with(Sit({50, 0, 0}, {50, 0, 0}),
                              [](Pose& p) {
                                  p.head = {0, 0, 6};
                              })},
                  {3.0f, Sit({50, 0, 0}, {50, 0, 0})}},
                 {"Seat"}};
    c["sit2"] = {true,
                 2.4f,
                 {{0, Sit({0, 0, -160}, {0, 0, 160})},
                  {1.2f, with(Sit({0, 0, -150}, {0, 0, 150}),
                              [](Pose& p) {
                                  p.body = {-8, 0, 0};
                                  p.head = {-10, 0, 0};
                              })},
                  {2.4f, Sit({0, 0, -160}, {0, 0, 160})}},
                 {"Seat"}};
    // Only the right arm moves, between 150 and 110 degrees, which makes a quick wave while the
    // left one rests.
    c["sit3"] = {true,
                 1.2f,
                 {{0, Sit({40, 0, 0}, {0, 0, 150})},
                  {0.6f, Sit({40, 0, 0}, {0, 0, 110})},
                  {1.2f, Sit({40, 0, 0}, {0, 0, 150})}},
                 {"Seat"}};
    // The arms repeat the same angles in all three keys because each key starts again from
    // `stand`. Left out of one, they would drop and rise again during the clip.
    c["stay1"] = {true,
                  3.0f,
                  {{0, with(stand,
                            [](Pose& p) {
                                p.armL = {60, 0, 30};
                                p.armR = {60, 0, -30};
                            })},
                   {1.5f, with(stand,
                               [](Pose& p) {
                                   p.armL = {60, 0, 30};
                                   p.armR = {60, 0, -30};
                                   p.head = {0, 15, 0};
                               })},
                   {3.0f, with(stand,
                               [](Pose& p) {
                                   p.armL = {60, 0, 30};
                                   p.armR = {60, 0, -30};
                               })}},
                  {}};
    c["stay2"] = {true,
                  2.0f,
                  {{0, with(stand,
                            [](Pose& p) {
                                p.armL = {0, 0, -40};
                                p.armR = {0, 0, 40};
                            })},
                   {1.0f, with(stand,
                               [](Pose& p) {
                                   p.armL = {0, 0, -40};
                                   p.armR = {0, 0, 40};
                                   p.body = {0, 0, -6};
                                   p.legL = {0, 0, -8};
                               })},
                   {2.0f, with(stand,
                               [](Pose& p) {
                                   p.armL = {0, 0, -40};
                                   p.armR = {0, 0, 40};
                               })}},
                  {}};
    // The right arm sweeps between 20 and -20 degrees about Y. The pan is attached to the hips and
    // not to the hand, so it stays still while the arm moves over it.
    c["cocking"] = {true,
                    1.0f,
                    {{0, with(stand,
                              [](Pose& p) {
                                  p.armL = {70, 0, 0};
                                  p.armR = {80, 20, 0};
                                  p.head = {15, 0, 0};
                              })},
                     {0.5f, with(stand,
                                 [](Pose& p) {
                                     p.armL = {70, 0, 0};
                                     p.armR = {80, -20, 0};
                                     p.head = {15, 0, 0};
                                 })},
                     {1.0f, with(stand,
                                 [](Pose& p) {
                                     p.armL = {70, 0, 0};
                                     p.armR = {80, 20, 0};
                                     p.head = {15, 0, 0};
                                 })}},
                    {"Pan"}};
    // The arms trade places on each half beat and the body leans the other way, with a small hop
    // of 0.08 in the middle.
    c["dance"] = {true,
                  1.0f,
                  {{0, with(stand,
                            [](Pose& p) {
                                p.armL = {0, 0, -150};
                                p.armR = {0, 0, 30};
                                p.body = {0, 0, 10};
                            })},
                   {0.5f, with(stand,
                               [](Pose& p) {
                                   p.armL = {0, 0, -30};
                                   p.armR = {0, 0, 150};
                                   p.body = {0, 0, -10};
                                   p.at = {0, 0.08f, 0};
                               })},
                   {1.0f, with(stand,
                               [](Pose& p) {
                                   p.armL = {0, 0, -150};
                                   p.armR = {0, 0, 30};
                                   p.body = {0, 0, 10};
                               })}},
                  {}};
    // Small differences within 0.6 seconds read as sobbing. The tears hang on the hips' pivot and
    // not on the head, so they do not follow the turns of the head.
    c["cry"] = {true,
                0.6f,
                {{0, with(stand,
                          [](Pose& p) {
                              p.head = {25, 0, 0};
                              p.armL = {130, 0, 20};
                              p.armR = {130, 0, -20};
                          })},
                 {0.3f, with(stand,
                             [](Pose& p) {
                                 p.head = {30, 0, 6};
                                 p.armL = {135, 0, 24};
                                 p.armR = {135, 0, -16};
                                 p.at = {0, -0.02f, 0};
                             })},
                 {0.6f, with(stand,
                             [](Pose& p) {
                                 p.head = {25, 0, 0};
                                 p.armL = {130, 0, 20};
                                 p.armR = {130, 0, -20};
                             })}},
                {"Tears"}};
    // Out along the row and back: steps every 0.4 s, turned the way it walks.
    ClipSpec walk{false, 6.4f, {}, {}};
    for (int i = 0; i <= 16; ++i) {
        const float t = i * 0.4f;
        // Goes out by 0.3 a step to 2.4 at step 8 and back by the same amount to 0 at step 16. The
        // distance is in the figure's own units and grows with the scale of the root.
        const float x = i <= 8 ? i * 0.3f : (16 - i) * 0.3f;
        // The sign changes with each step, so the legs alternate. The first and last steps have no
        // swing, so the walk starts and ends with the feet together.
        const float swing = (i % 2 == 0 ? 25.0f : -25.0f) * (i == 0 || i == 16 ? 0.0f : 1.0f);
        Pose p = stand;
        p.at = {x, 0, 0};
        // At -90 the face points along positive x, the way out. From step 8 it is 90 for the way
        // back, so the turn happens between steps 7 and 8, and the last step faces front again.
        p.body = {0, i < 8 ? -90.0f : (i == 16 ? 0.0f : 90.0f), 0};
        p.legL = {swing, 0, 0};
        p.legR = {-swing, 0, 0};
        // The arms swing against the legs: each moves with the leg on the other side.
        p.armL = {-swing, 0, 0};
        p.armR = {swing, 0, 0};
        walk.keys.push_back({t, p});
    }
    c["walkAndBack"] = walk;
    c["driving"] = {true,
                    0.5f,
                    {{0, Sit({80, 0, 10}, {80, 0, -10})},
                     {0.25f, with(Sit({80, 0, 16}, {80, 0, -4}), [](Pose& p) { p.at.y += 0.02f; })},
                     {0.5f, Sit({80, 0, 10}, {80, 0, -10})}},
                    {"Seat", "Wheel"}};
    // The daughter's dances.
    c["hiphop"] = {true,
                   0.8f,
                   {{0, with(stand,
                             [](Pose& p) {
                                 p.armL = {0, 0, -100};
                                 p.armR = {60, 0, 0};
                                 p.at = {0, -0.06f, 0};
                             })},
                    {0.4f, with(stand,
                                [](Pose& p) {
                                    p.armL = {60, 0, 0};
                                    p.armR = {0, 0, 100};
                                    p.at = {0, 0.06f, 0};
                                    p.head = {-10, 0, 0};
                                })},
                    {0.8f, with(stand,
                                [](Pose& p) {
                                    p.armL = {0, 0, -100};
                                    p.armR = {60, 0, 0};
                                    p.at = {0, -0.06f, 0};
                                })}},
                   {}};
    c["rumba"] = {true,
                  2.0f,
                  {{0, with(stand,
                            [](Pose& p) {
                                p.at = {-0.08f, 0, 0};
                                p.body = {0, 0, 8};
                                p.armL = {0, 0, -60};
                                p.armR = {0, 0, 30};
                            })},
                   {1.0f, with(stand,
                               [](Pose& p) {
                                   p.at = {0.08f, 0, 0};
                                   p.body = {0, 0, -8};
                                   p.armL = {0, 0, -30};
                                   p.armR = {0, 0, 60};
                               })},
                   {2.0f, with(stand,
                               [](Pose& p) {
                                   p.at = {-0.08f, 0, 0};
                                   p.body = {0, 0, 8};
                                   p.armL = {0, 0, -60};
                                   p.armR = {0, 0, 30};
                               })}},
                  {}};
    // The middle key at 180 makes the turn go all the way round in one direction. The last key is
    // 360 and not 0, which would unwind the turn; both face the same way, so the loop still
    // closes.
    c["salsa"] = {true,
                  1.2f,
                  {{0, with(stand,
                            [](Pose& p) {
                                p.armL = {0, 0, -90};
                                p.armR = {0, 0, 90};
                                p.legL = {20, 0, 0};
                            })},
                   {0.6f, with(stand,
                               [](Pose& p) {
                                   p.body = {0, 180, 0};
                                   p.armL = {0, 0, -90};
                                   p.armR = {0, 0, 90};
                                   p.legR = {20, 0, 0};
                                   p.at = {0, 0.05f, 0};
                               })},
                   {1.2f, with(stand,
                               [](Pose& p) {
                                   p.body = {0, 360, 0};
                                   p.armL = {0, 0, -90};
                                   p.armR = {0, 0, 90};
                                   p.legL = {20, 0, 0};
                               })}},
                  {}};
    // Ten steps of 0.4 seconds fill the 4 seconds. The clip neither loops nor comes back: it ends
    // 1.2 units behind the start with the back to the camera.
    ClipSpec exiting{false, 4.0f, {}, {}};
    for (int i = 0; i <= 10; ++i) {
        Pose p = stand;
        const float swing = i % 2 == 0 ? 20.0f : -20.0f;
        // Only the very first key faces the camera, so the figure turns round during the first
        // step and then walks straight away.
        p.body = {0, i == 0 ? 0.0f : 180.0f, 0};
        p.at = {0, 0, i * 0.12f};
        p.legL = {swing, 0, 0};
        p.legR = {-swing, 0, 0};
        p.armR = {0, 0, i > 1 ? 150.0f : 0.0f};  // waving goodbye
        exiting.keys.push_back({i * 0.4f, p});
    }
    c["exiting"] = exiting;
    c["shimmy"] = {true,
                   0.3f,
                   {{0, with(stand,
                             [](Pose& p) {
                                 p.body = {0, 12, 0};
                                 p.armL = {0, 0, -50};
                                 p.armR = {0, 0, 50};
                             })},
                    {0.15f, with(stand,
                                 [](Pose& p) {
                                     p.body = {0, -12, 0};
                                     p.armL = {0, 0, -55};
                                     p.armR = {0, 0, 55};
                                 })},
                    {0.3f, with(stand,
                                [](Pose& p) {
                                    p.body = {0, 12, 0};
                                    p.armL = {0, 0, -50};
                                    p.armR = {0, 0, 50};
                                })}},
                   {}};
    // Lying on the mat, feet towards the camera, sitting up and down.
    auto lying = [](float up) {
        Pose p;
        p.at = {0, -0.45f + up * 0.2f, 0};
        p.body = {90 - up * 70, 0, 0};
        // The legs are children of the body's pivot, so they have to undo its turn. The body has
        // 90 - 70 * up and the legs 70 * up, which adds up to 90 for any value: 90 + 0 when lying,
        // 20 + 70 when sitting.
        p.legL = {up * 70, 0, 0};  // the legs stay flat on the mat
        p.legR = p.legL;
        p.armL = {-160, 0, 0};
        p.armR = {-160, 0, 0};
        return p;
    };
    c["Situps"] = {true, 1.6f, {{0, lying(0)}, {0.8f, lying(1)}, {1.6f, lying(0)}}, {"Mat"}};
    return c;
}

template <typename Names>
Json FamilyController(Names names) {
    // Builds the table once for each controller and takes from it only the clips that are asked
    // for, so a figure carries no clips it has no trigger for.
    const std::map<std::string, ClipSpec> all = FamilyClips();
    Json triggers = Json::object(), clips = Json::object();
    for (std::string_view n : names) {
        const std::string name(n);
        // A trigger and the clip it starts share one name, so the component can fire the name of
        // the pose directly.
        triggers[name] = name;
        // `at` throws if the table has no such clip. A pose added to an animation component
        // without a clip thus stops the build of the props instead of giving a trigger that leads
        // nowhere.
        clips[name] = FigureClip(all.at(name));
    }
    return {{"triggers", triggers}, {"clips", clips}};
}

Json Limb(const std::string& name, Vec3 pivot, float length, float radius, const Json& material,
          const Json& end, const Json& endMaterial) {
    // The pivot is the upper end: the limb is centred half its length below it and the hand or
    // shoe sits at the full length. Turning the group therefore swings the limb from the shoulder
    // or hip.
    return Group(name, pivot,
                 {Part("Limb", {0, -length / 2, 0}, CapsuleMesh(radius, length), material),
                  Part("End", {0, -length, -0.02f}, end, endMaterial)});
}

Json Accessory(const std::string& name, Vec3 at, std::vector<Json> parts) {
    // Starts inactive, so a figure shows none of these props until a clip's "active" track turns
    // one on.
    Json a = Group(name, at, std::move(parts));
    a["active"] = false;
    return a;
}

// Builds the skeleton shared by the three figures. The names of the pivots and accessories are the
// paths that the clips address, so a renamed part would stop moving without any error here.
PropBuilder Figure(const std::string& propName, const Look& look,
                   const std::function<void(Json& head)>& hair) {
    PropBuilder p(propName);
    p.material = Material::Cloth;
    const Json skin = Mat(look.skin, nullptr, {1, 1}, 0.35f);
    Json head =
        Group("Head", {0, 0.62f, 0},
              {Part("Face", {0, 0.24f, 0}, SphereMesh(0.23f), skin),
               Part("EyeL", {-0.08f, 0.28f, -0.2f}, SphereMesh(0.045f), Paint("#ffffff")),
               Part("EyeR", {0.08f, 0.28f, -0.2f}, SphereMesh(0.045f), Paint("#ffffff")),
               Part("PupilL", {-0.08f, 0.28f, -0.24f}, SphereMesh(0.02f), DARK),
               Part("PupilR", {0.08f, 0.28f, -0.24f}, SphereMesh(0.02f), DARK),
               Part("Nose", {0, 0.2f, -0.23f}, SphereMesh(0.04f), skin),
               Part("Smile", {0, 0.12f, -0.2f}, TorusMesh(0.06f, 0.012f), Paint("#9d0208"), {80, 0, 0})});
    // The hair is added before the figure is put together, because the head is copied into its
    // list of parts. Added to this variable later, it would not appear on the figure.
    hair(head);
    // The torso has to stay first in this list, since the dad and the mum replace its material by
    // index. Arms and legs hang from their pivots with lengths of 0.46 and 0.56.
    Json figure = Group(
        "Figure", {0, HIP_Y, 0},
        {Part("Torso", {0, 0.3f, 0}, CapsuleMesh(0.2f, 0.66f), Mat(look.top, nullptr, {1, 1}, 0.3f)),
         Part("Pants", {0, 0.02f, 0}, CylinderMesh(0.2f, 0.12f), Paint(look.bottom)), head,
         Limb("ArmL", {-0.26f, 0.52f, 0}, 0.46f, 0.07f, Paint(look.top), SphereMesh(0.075f), skin),
         Limb("ArmR", {0.26f, 0.52f, 0}, 0.46f, 0.07f, Paint(look.top), SphereMesh(0.075f), skin),
         Limb("LegL", {-0.1f, 0, 0}, 0.56f, 0.085f, Paint(look.bottom),
              RoundedBoxMesh({0.16f, 0.08f, 0.24f}, 0.03f), Paint(look.shoes)),
         Limb("LegR", {0.1f, 0, 0}, 0.56f, 0.085f, Paint(look.bottom),
              RoundedBoxMesh({0.16f, 0.08f, 0.24f}, 0.03f), Paint(look.shoes)),
         Accessory("Ring", {0, 0.1f, 0},
                   {Part("Tube", {}, TorusMesh(0.34f, 0.1f), Striped("#ffffff", "#ff595e", 8))}),
         Accessory("Pan", {0.2f, 0.35f, -0.45f},
                   {Part("Dish", {}, CylinderMesh(0.18f, 0.05f), DARK),
                    Part("Handle", {0.25f, 0, 0}, CapsuleMesh(0.025f, 0.3f), DARK, {0, 0, 90}),
                    Part("Egg", {0, 0.03f, 0}, CylinderMesh(0.07f, 0.02f), Paint("#ffd60a"))}),
         Accessory("Wheel", {0, 0.4f, -0.45f}, {Part("Rim", {}, TorusMesh(0.2f, 0.025f), DARK, {80, 0, 0})}),
         Accessory("Tears", {0, 0.9f, -0.22f},
                   {Part("TearL", {-0.1f, 0, 0}, SphereMesh(0.03f), UnlitMat("#48cae4")),
                    Part("TearR", {0.1f, 0, 0}, SphereMesh(0.03f), UnlitMat("#48cae4"))})});
    AddChild(p.root, figure);
    // Mat and seat hang on the root beside the hips, so they stay on the floor when the hips drop
    // or the body turns.
    AddChild(p.root,
             Accessory("Mat", {0, 0.02f, 0.35f},
                       {Part("Pad", {}, RoundedBoxMesh({0.7f, 0.03f, 1.5f}, 0.01f), Paint("#8338ec"))}));
    AddChild(p.root,
             Accessory("Seat", {0, 0.22f, 0.12f},
                       {Part("Stool", {}, RoundedBoxMesh({0.5f, 0.3f, 0.45f}, 0.05f), Paint("#f4a261"))}));
    return p;
}

// Clip positions are the hips' from the figure's own root: the figure root is scaled, the hips sit at
// HIP_Y of an unscaled figure, so a smaller figure stands on the floor through the root's scale.
Json& FigureOf(PropBuilder& p) {
    // Returns a reference into the prop's own tree, so writing through it changes the prop. Use it
    // before adding more children to the root, as that may move the array. A tree without a
    // "Figure" gives the root.
    for (Json& child : p.root["children"])
        if (child["name"] == "Figure") return child;
    return p.root;
}

void ScaleRoot(PropBuilder& p, float height) {
    for (Json& child : p.root["children"])
        if (child["name"] == "Figure") child["position"] = V(0, HIP_Y, 0);
    // The scale works from the floor, because the root's origin is there: at 1.45 the hips go from
    // 0.62 to 0.899 and the feet stay down. Clips need no change, since their positions are in
    // unscaled units below this root.
    p.root["scale"] = V(height, height, height);
}

void Hairdo(Json& head, const std::string& color, std::vector<std::pair<Vec3, float>> puffs) {
    // The places are relative to the neck pivot, so the hair follows every turn of the head.
    for (auto& [at, r] : puffs) AddChild(head, Part("Hair", at, SphereMesh(r), Paint(color)));
}

PropBuilder CartoonDad() {
    // The dad: round glasses, a ginger beard and a bald crown, a green checked shirt.
    PropBuilder p =
        Figure("CartoonDad", {"#c68b59", "#2d6a4f", "#3a506b", "#d9480f", "#5c4033", 1.1f}, [](Json& head) {
            Hairdo(head, "#d9480f",
                   {{{0, 0.08f, -0.12f}, 0.15f},
                    {{-0.17f, 0.18f, -0.06f}, 0.08f},
                    {{0.17f, 0.18f, -0.06f}, 0.08f}});
            for (float x : {-0.08f, 0.08f})
                AddChild(head, Part("Glass", {x, 0.28f, -0.22f}, TorusMesh(0.055f, 0.01f), DARK, {90, 0, 0}));
        });
    ScaleRoot(p, 1.45f);
    // Follows the indexes to the torso, the first part of the figure, and to its renderer, its
    // only component. The look holds plain colours only, so a pattern has to be set afterwards;
    // the sleeves keep the plain shirt colour.
    FigureOf(p)["children"][0]["components"][0]["material"] =
        Mat("#ffffff", Json{{"kind", "checks"}, {"count", 6}, {"colors", {"#2d6a4f", "#52b788"}}}, {2, 2});
    // The clips are picked by the component's own list of trigger names, so the controller and the
    // component added next agree on what can be played.
    AddComp(p.root, Animator(FamilyController(game::HomerAnimations::TriggerNames())));
    AddComp(p.root, Comp("HomerAnimations", {{"animationsHomer", "idle"}}));
    // A step in front of him sends him on his walk the first time the bottle passes.
    AddChild(p.root,
             Object("Path", {0, 1.0f, -0.55f}, Json::array({BoxColliderComp({1.0f, 2.0f, 0.6f}, {}, true)})));
    // The dad alone of the three has a trigger zone, and the body on the root lets it reach the
    // mover there. The other two have no colliders and so no body.
    AddComp(p.root, KinematicBody());
    AddComp(p.root, Comp("HomerMover"));
    return p;
}

PropBuilder CartoonMum() {
    // The mum: dark hair in a low bun, an orange dress with dots.
    PropBuilder p =
        Figure("CartoonMum", {"#8d5524", "#ff7b00", "#ff7b00", "#1b1b1b", "#6a040f", 1.0f}, [](Json& head) {
            // One puff covers the crown and a smaller one behind the head makes the bun.
            Hairdo(head, "#1b1b1b", {{{0, 0.36f, 0.04f}, 0.2f}, {{0, 0.2f, 0.2f}, 0.12f}});
        });
    ScaleRoot(p, 1.4f);
    FigureOf(p)["children"][0]["components"][0]["material"] =
        Mat("#ffffff", Json{{"kind", "dots"}, {"count", 6}, {"colors", {"#ff7b00", "#ffd6a5"}}}, {2, 2});
    AddComp(p.root, Animator(FamilyController(game::MargeAnimations::TriggerNames())));
    AddComp(p.root, Comp("MargeAnimations", {{"animationsMarge", "cocking"}}));
    return p;
}

PropBuilder CartoonDaughter() {
    // The daughter: two round bunches of brown hair, a teal pinafore and red sneakers.
    PropBuilder p = Figure(
        "CartoonDaughter", {"#f1c27d", "#2ec4b6", "#2ec4b6", "#6f4518", "#e63946", 0.72f}, [](Json& head) {
            Hairdo(head, "#6f4518",
                   {{{0, 0.34f, 0.05f}, 0.2f}, {{-0.24f, 0.3f, 0.05f}, 0.1f}, {{0.24f, 0.3f, 0.05f}, 0.1f}});
        });
    // The scale is 1, so this figure is as large as the skeleton was laid out. Against the dad's
    // 1.45 she is about two thirds of his height.
    ScaleRoot(p, 1.0f);
    AddComp(p.root, Animator(FamilyController(game::LisaAnimations::TriggerNames())));
    AddComp(p.root, Comp("LisaAnimations", {{"animationsLisa", "hiphop"}}));
    return p;
}

}  // namespace

// Searches the object and then everything below it, and stops at the first match. The children
// matter: the beach ball has its component on a child and none on the root.
bool ThrowsTheBottle(const Json& prop) {
    // These are component types, not names of props. A new bouncer has to be entered here, or it
    // will count as a prop that needs a tap.
    static const char* THROWERS[] = {"Tire", "Flamingo", "Ball", "PunchUp", "RubberDuck"};
    // The tree is const, so a missing key cannot be created by looking it up. The check comes
    // first because groups without components or children are common.
    if (prop.contains("components"))
        for (const Json& comp : prop["components"])
            for (const char* t : THROWERS)
                if (comp.value("type", "") == t) return true;
    if (prop.contains("children"))
        for (const Json& child : prop["children"])
            if (ThrowsTheBottle(child)) return true;
    return false;
}

// Builds every prop on each call, which includes running the engine world for the toy blocks, so
// it is worth keeping the result instead of calling again. A builder that is not listed here is
// not handed out.
PropList ReactingProps() {
    return {
        {"garage", Tyre()},          {"bathroom", PoolFlamingo()}, {"kids", BeachBall()},
        {"living", BouncyCushion()}, {"bathroom", RubberDuck()},   {"living", Loudspeaker()},
        {"gym", BoxingBag()},        {"gym", BoxerFigure()},       {"kids", ToyDrone()},
        {"kids", SaucerToy()},       {"kids", SpinningTop()},      {"living", DeskFan()},
        {"kids", RockingHorse()},    {"kitchen", TippingChair()},  {"kids", CandyBox()},
        {"kids", ToyBlocks()},       {"kids", JackInTheBox()},     {"cartoon", WindChime()},
        {"cartoon", CartoonDad()},   {"cartoon", CartoonMum()},    {"cartoon", CartoonDaughter()},
    };
}

}  // namespace rooms
