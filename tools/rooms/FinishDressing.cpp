/*
 * Builds the JSON tree of scenery for the finish area, with one subtree per room type. Each
 * builder function starts a Design, which holds a switched-off root object, adds parts to it
 * directly or through the shared shapes, and returns the root; FinishDressing gathers the results
 * under one parent. Heights are measured from the floor at y 0, and a smaller z lies further from
 * the back wall. Flat parts that overlap are set apart by small steps in z or y, so changing one
 * position or thickness can hide a part behind its neighbour.
 */
#include "tools/rooms/FinishDressing.h"

#include "tools/rooms/PropPalette.h"

#include <cmath>
#include <string>

namespace rooms {

namespace {

// The boxes stand at x 1.5, 3 and 4.5 from the room's start, on the plane of flight; the rug lies
// in front of them and what hangs on the wall stays above the bunting's reach.
constexpr float BOXES_X = 3.0f;
// The default rug, 1.6 deep, covers z -2.2 to -0.6 around this centre.
constexpr float RUG_Z = -1.4f;
// Base depth for what hangs on the wall, 0.06 off it. Parts subtract a little more to lie in front
// of one another.
constexpr float BACK_Z = WALL_Z - 0.06f;

// Collects the parts of one design. The name given here becomes the object's name, which has to
// keep the "<RoomType>_1" form.
class Design {
public:
    explicit Design(const std::string& name) : _root(Object(name, {})) { _root["active"] = false; }
    // Makes one child with a single renderer; `rot` is in degrees and defaults to no turn.
    void Add(const std::string& name, Vec3 at, const Json& mesh, const Json& mat, Vec3 rot = {}) {
        AddChild(_root, Object(name, at, Json::array({Renderer(mesh, mat)}), rot));
    }
    // At y 0.012 and 0.02 thick, the underside is 0.002 above the floor, so the two surfaces do
    // not coincide.
    void Rug(const Json& mat, float width = 5.6f, float depth = 1.6f) {
        Add("Rug", {BOXES_X, 0.012f, RUG_Z}, RoundedBoxMesh({width, 0.02f, depth}, 0.01f), mat);
    }
    /// A balloon on a string, standing on the floor behind the boxes.
    void Balloon(float x, float height, const std::string& color) {
        Add("Balloon", {x, height, 0.7f}, SphereMesh(0.26f), Mat(color, nullptr, {1, 1}, 0.8f));
        // The string runs from 0.05 above the floor to 0.25 below the balloon's centre. For height
        // 2.6 that is 0.05 to 2.35, just inside the balloon, whose underside is at 2.34; both
        // formulas must change if the radius of 0.26 does.
        Add("String", {x, height * 0.5f - 0.1f, 0.7f}, BoxMesh({0.015f, height - 0.3f, 0.015f}),
            Paint("#f8f9fa"));
    }
    // Cylinders stand upright by default, so the 90 degree turn about x makes the discs face the
    // room. Rim, face and hands step forward by 0.03 and then 0.02, which keeps each in front of
    // the last.
    void WallClock(float x, float y, const std::string& face, const std::string& rim) {
        Add("ClockRim", {x, y, BACK_Z}, CylinderMesh(0.42f, 0.05f), Paint(rim), {90, 0, 0});
        Add("ClockFace", {x, y, BACK_Z - 0.03f}, CylinderMesh(0.36f, 0.02f), Paint(face), {90, 0, 0});
        Add("HandLong", {x, y + 0.12f, BACK_Z - 0.05f}, BoxMesh({0.03f, 0.26f, 0.01f}), Paint("#212529"));
        Add("HandShort", {x + 0.08f, y, BACK_Z - 0.05f}, BoxMesh({0.18f, 0.03f, 0.01f}), Paint("#212529"),
            {0, 0, 20});
    }
    Json root() const { return _root; }

private:
    Json _root;
};

Json Texture(const std::string& kind, const std::string& a, const std::string& b,
             Json extra = Json::object()) {
    Json t = {{"kind", kind}, {"colors", {a, b}}};
    // Keys in `extra` are written last, so one that is already present replaces the value set
    // above.
    for (auto it = extra.begin(); it != extra.end(); ++it) t[it.key()] = it.value();
    return t;
}

Json BathroomFinish() {
    Design d("Bethroom_1");
    d.Rug(Mat("#ffffff", Texture("stripes", "#bde0fe", "#ffffff", {{"count", 6}}), {2, 1}, 0.05f));
    // Soap bubbles drifting up the wall.
    const float bubbles[][3] = {{0.6f, 2.2f, 0.22f},
                                {1.3f, 2.9f, 0.15f},
                                {5.6f, 2.4f, 0.25f},
                                {6.4f, 3.1f, 0.17f},
                                {7.1f, 2.0f, 0.2f}};
    // Each row gives x, y and radius; the depth is the same for the whole group.
    for (auto& b : bubbles)
        d.Add("Bubble", {b[0], b[1], 0.6f}, SphereMesh(b[2]), Mat("#e0f4ff", nullptr, {1, 1}, 1.0f));
    // The towel's top edge is at 1.3 + 0.5 = 1.8, which meets the bar at 1.82 with radius 0.03.
    // Move both together.
    d.Add("Towel", {7.2f, 1.3f, BACK_Z - 0.03f}, RoundedBoxMesh({0.7f, 1.0f, 0.05f}, 0.04f),
          Striped("#ffffff", "#ff8fab", 5));
    d.Add("TowelBar", {7.2f, 1.82f, BACK_Z - 0.05f}, CylinderMesh(0.03f, 0.9f), CHROME, {0, 0, 90});
    return d.root();
}

Json KitchenFinish() {
    Design d("Kitchen_1");
    d.Rug(Mat("#ffffff", Texture("checks", "#ffffff", "#e63946", {{"count", 6}}), {2, 1}, 0.05f));
    d.WallClock(6.6f, 3.0f, "#fefae0", "#e76f51");
    d.Add("PanRail", {0.9f, 3.2f, BACK_Z - 0.04f}, CylinderMesh(0.03f, 1.6f), CHROME, {0, 0, 90});
    for (int i = 0; i < 3; ++i) {
        const float x = 0.4f + 0.5f * float(i);
        // The pans grow from 0.16 to 0.24 in radius. Subtracting the radius from 2.9 lines up
        // their top edges, so the handles, from 2.85 to 3.15, overlap each pan by 0.05 and end
        // just under the rail.
        const float r = 0.16f + 0.04f * float(i);
        d.Add("Pan", {x, 2.9f - r, BACK_Z - 0.06f}, CylinderMesh(r, 0.04f), Paint("#343a40"), {90, 0, 0});
        d.Add("PanHandle", {x, 3.0f, BACK_Z - 0.06f}, BoxMesh({0.04f, 0.3f, 0.02f}), Paint("#6c4a2f"));
    }
    return d.root();
}

Json GarageFinish() {
    Design d("Garage_1");
    d.Rug(Mat("#ffffff", Texture("stripes", "#ffd60a", "#2b2d42", {{"count", 12}}), {1, 1}, 0.2f), 6.0f,
          0.5f);
    // A pegboard with tools.
    d.Add("Pegboard", {6.8f, 2.6f, BACK_Z - 0.02f}, BoxMesh({1.6f, 1.1f, 0.04f}),
          Mat("#ffffff", Texture("dots", "#c9a66b", "#8d6e4a", {{"count", 8}, {"radius", 0.12}}), {1, 1},
              0.1f));
    // The tools sit 0.06 or more off BACK_Z because the board's front is at 0.04; any closer and
    // they would sink into it.
    d.Add("Hammer", {6.3f, 2.6f, BACK_Z - 0.06f}, BoxMesh({0.06f, 0.7f, 0.03f}), Paint("#6c4a2f"));
    d.Add("HammerHead", {6.3f, 2.95f, BACK_Z - 0.07f}, BoxMesh({0.3f, 0.1f, 0.04f}), Paint("#495057"));
    d.Add("Wrench", {6.8f, 2.6f, BACK_Z - 0.06f}, BoxMesh({0.07f, 0.75f, 0.03f}), CHROME, {0, 0, 12});
    d.Add("Saw", {7.3f, 2.55f, BACK_Z - 0.06f}, BoxMesh({0.3f, 0.7f, 0.02f}), CHROME);
    d.Add("SawGrip", {7.3f, 2.98f, BACK_Z - 0.07f}, RoundedBoxMesh({0.26f, 0.16f, 0.04f}, 0.03f),
          Paint("#d00000"));
    // The cone is 0.8 high and centred at 0.4, so its foot is on the floor.
    d.Add("Cone", {7.4f, 0.4f, -0.9f}, Json{{"shape", "cone"}, {"radius", 0.26f}, {"height", 0.8f}},
          Paint("#fb5607"));
    d.Add("ConeBase", {7.4f, 0.03f, -0.9f}, BoxMesh({0.6f, 0.06f, 0.6f}), Paint("#fb5607"));
    return d.root();
}

Json KidsFinish() {
    Design d("KidsRoom_1");
    // A disc does not fit the Rug helper, which makes a box, so the same height and centre are
    // repeated here. With radius 2.2 it reaches from z -3.6 to 0.8.
    d.Add("Rug", {BOXES_X, 0.012f, RUG_Z}, CylinderMesh(2.2f, 0.02f),
          Mat("#ffffff", Texture("dots", "#caffbf", "#ffadad", {{"count", 8}, {"radius", 0.25}}), {2, 2},
              0.05f));
    // The balloons stand left of x 1.5 or right of 4.5, leaving the boxes unobstructed.
    d.Balloon(0.3f, 2.6f, "#ff595e");
    d.Balloon(0.8f, 2.9f, "#ffca3a");
    d.Balloon(5.8f, 2.7f, "#8ac926");
    d.Balloon(6.3f, 3.0f, "#1982c4");
    d.Balloon(6.8f, 2.5f, "#6a4c93");
    return d.root();
}

Json GymFinish() {
    Design d("Gym_1");
    d.Rug(Mat("#1d3557", nullptr, {1, 1}, 0.1f), 6.2f, 1.8f);
    // The mat's top is at 0.022 and the stripe's at 0.03, so the stripe shows although its
    // underside is sunk in the mat.
    d.Add("MatStripe", {BOXES_X, 0.025f, RUG_Z}, BoxMesh({6.2f, 0.01f, 0.12f}), Paint("#f1faee"));
    d.WallClock(6.7f, 3.0f, "#f1faee", "#e63946");
    d.Add("Kettlebell", {7.2f, 0.28f, -0.6f}, SphereMesh(0.28f), Paint("#2b2d42"));
    // The ring is turned upright; its lowest point, 0.44, lies inside the ball, whose top is at
    // 0.56, so the two look joined.
    d.Add("KettleHandle", {7.2f, 0.62f, -0.6f}, TorusMesh(0.14f, 0.04f), Paint("#2b2d42"), {90, 0, 0});
    d.Add("Banner", {0.6f, 3.0f, BACK_Z - 0.03f}, BoxMesh({1.2f, 0.5f, 0.02f}),
          Striped("#e63946", "#f1faee", 4));
    return d.root();
}

Json LivingFinish() {
    Design d("LivingRoom_1");
    d.Rug(Mat("#ffffff", Texture("noise", "#cdb4db", "#a2d2ff", {{"scale", 10}, {"octaves", 2}}), {2, 1},
              0.05f));
    d.Add("LampPole", {7.0f, 1.0f, 0.4f}, CylinderMesh(0.04f, 2.0f), GOLD);
    // The shade spans 1.925 to 2.375 and so covers the top of the pole at 2.0.
    d.Add("LampShade", {7.0f, 2.15f, 0.4f}, CylinderMesh(0.35f, 0.45f, 20), Paint("#fff3b0"));
    d.Add("LampFoot", {7.0f, 0.03f, 0.4f}, CylinderMesh(0.25f, 0.06f), GOLD);
    d.Add("Frame", {0.8f, 2.8f, BACK_Z - 0.02f}, RoundedBoxMesh({1.2f, 0.9f, 0.04f}, 0.03f), GOLD);
    // The picture is 0.2 smaller than the frame each way, leaving a border of 0.1, and lies just
    // in front of it.
    d.Add("Picture", {0.8f, 2.8f, BACK_Z - 0.05f}, BoxMesh({1.0f, 0.7f, 0.01f}),
          Mat("#ffffff", Texture("stripes", "#90e0ef", "#48cae4", {{"count", 3}}), {1, 1}, 0.2f));
    return d.root();
}

Json CartoonFinish() {
    Design d("Simpsons_1");
    d.Add("Rug", {BOXES_X, 0.012f, RUG_Z}, CylinderMesh(2.3f, 0.02f, 5),
          Mat("#ffffff", Texture("stripes", "#ffd60a", "#ff70a6", {{"count", 8}}), {2, 2}, 0.05f));
    d.Balloon(0.4f, 2.8f, "#ff70a6");
    d.Balloon(6.2f, 2.6f, "#70d6ff");
    d.Balloon(6.7f, 3.0f, "#ffd670");
    d.Add("Star", {7.0f, 2.8f, BACK_Z - 0.04f}, CylinderMesh(0.4f, 0.04f, 5), Paint("#ffd60a"), {90, 0, 0});
    return d.root();
}

}  // namespace

// "Default" is added without the `active` flag that switches the designs off. A new room type
// needs its own builder function and a place in the list below.
Json FinishDressing() {
    Json dressing = Object("Dressing", {});
    dressing["components"] = Json::array({{{"type", "RoomTypeDesigns"}}});
    AddChild(dressing, Object("Default", {}));
    for (const Json& design : {BathroomFinish(), KitchenFinish(), GarageFinish(), KidsFinish(), GymFinish(),
                               LivingFinish(), CartoonFinish()})
        AddChild(dressing, design);
    return dressing;
}

}  // namespace rooms
