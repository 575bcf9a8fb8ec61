/*
 * Builds one JSON tree of flat pictures, each a panel with coloured shapes stuck on its front, out
 * of code instead of image files. Each design function fills its own Poster, whose drawing helpers
 * turn a position, size, colour and layer into a child object with one renderer. The layer is
 * turned into depth, so what covers what depends on the layer numbers and the thickness of the
 * shapes, not on the order of the calls. TitlePosters runs the designs in list order and hangs a
 * copy of each finished root under a common parent. No state is shared between designs.
 */
#include "tools/rooms/TitlePosters.h"

#include "tools/rooms/PropPalette.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace rooms {

namespace {

// Parts lie on the board's face (the board's front is at z = -0.06), nearer parts a little more
// in front so that they overlap cleanly.
float Z(int layer) {
    // Smaller z is nearer the viewer: layer 0 gives -0.1 and layer 4 gives -0.148. The step of
    // 0.012 is less than the 0.02 thickness of discs and bars, so neighbouring layers sink into
    // each other while their front faces stay apart. Two overlapping flat parts of different
    // colours therefore need different layers.
    return -0.1f - 0.012f * float(layer);
}

class Poster {
public:
    Poster(const std::string& name, const std::string& background, const std::string& edge)
        : _root(Object(name, {})) {
        // Each poster is written switched off, and nothing in this code switches one on.
        _root["active"] = false;
        Add("Back", {0, 0, -0.075f}, RoundedBoxMesh({2.9f, 1.3f, 0.03f}, 0.1f), Paint(background));
        Add("Edge", {0, -0.57f, -0.09f}, BoxMesh({2.7f, 0.08f, 0.01f}), Paint(edge));
    }
    // The running number keeps sibling names unique when a design reuses a name: the two "Cone"
    // parts of Cone become Cone2 and Cone5. Inserting a part therefore renames all those added
    // after it.
    void Add(const std::string& name, Vec3 at, const Json& mesh, const Json& mat, Vec3 rot = {}) {
        AddChild(_root, Object(name + std::to_string(_count++), at, Json::array({Renderer(mesh, mat)}), rot));
    }
    // The quarter turn about x points the cylinder's flat end at the viewer. A low side count is
    // used on purpose for shapes: 6 gives a hexagon, 9 a slightly uneven round.
    void Disc(float x, float y, float r, const std::string& color, int layer = 0, int sides = 28) {
        Add("Disc", {x, y, Z(layer)}, CylinderMesh(r, 0.02f, sides), Paint(color), {90, 0, 0});
    }
    // The angle is in degrees about the bar's own centre, counter-clockwise when positive, so a
    // tilted bar moves at both ends. The corner radius follows the shorter side: a 0.9 by 0.08 bar
    // asks for 0.024.
    void Bar(float x, float y, float w, float h, const std::string& color, float angle = 0, int layer = 0) {
        Add("Bar", {x, y, Z(layer)}, RoundedBoxMesh({w, h, 0.02f}, std::min(w, h) * 0.3f), Paint(color),
            {0, 0, angle});
    }
    // Unlike discs and bars, a ring has no fixed depth: it gets thicker towards the viewer as the
    // tube grows.
    void Ring(float x, float y, float r, float tube, const std::string& color, int layer = 0) {
        Add("Ring", {x, y, Z(layer)}, TorusMesh(r, tube), Paint(color), {90, 0, 0});
    }
    // A full sphere, so its front lies r ahead of its layer and can pass flat parts on higher
    // layers. With r 0.1 on layer 4 the front is at -0.248.
    void Ball(float x, float y, float r, const std::string& color, int layer = 0) {
        Add("Ball", {x, y, Z(layer)}, SphereMesh(r), Paint(color));
    }
    void Star(float x, float y, float r, const std::string& color, int layer = 0) {
        // Five sides make this a regular pentagon, which passes for a star at small sizes.
        Add("Star", {x, y, Z(layer)}, CylinderMesh(r, 0.02f, 5), Paint(color), {90, 0, 0});
    }
    Json root() const { return _root; }

private:
    Json _root;
    // Back and Edge take 0 and 1 in the constructor, so a design's first part is number 2.
    int _count = 0;
};

// ---- Bathroom ----

Poster Bubbles() {
    Poster p("Bethroom_1", "#bde0fe", "#7fb3e6");
    const float bubbles[][3] = {{-1.0f, 0.1f, 0.28f}, {-0.45f, 0.3f, 0.18f}, {0.05f, -0.05f, 0.34f},
                                {0.6f, 0.28f, 0.22f}, {1.05f, -0.1f, 0.16f}, {-0.7f, -0.32f, 0.12f}};
    for (auto& b : bubbles) {
        p.Ring(b[0], b[1], b[2], 0.025f, "#ffffff", 1);
        // The highlight scales with its bubble and stays inside the ring: for radius 0.34 it sits
        // 0.119 left of and above the centre with radius 0.068.
        p.Disc(b[0] - b[2] * 0.35f, b[1] + b[2] * 0.35f, b[2] * 0.2f, "#ffffff", 2);
    }
    return p;
}

Poster ShowerHead() {
    Poster p("Bethroom_2", "#e0fbfc", "#98c1d9");
    p.Bar(-0.6f, 0.4f, 0.9f, 0.08f, "#adb5bd");
    p.Bar(-0.15f, 0.28f, 0.08f, 0.3f, "#adb5bd");
    p.Add("Head", {-0.15f, 0.1f, Z(1)}, CylinderMesh(0.2f, 0.06f), CHROME);
    // Nine drops in three columns and three rows: i % 3 picks x from -0.32, -0.14 and 0.04, and
    // the integer division i / 3 picks y from -0.12, -0.26 and -0.4.
    for (int i = 0; i < 9; ++i) {
        const float x = -0.32f + 0.045f * float(i % 3) * 4;
        const float y = -0.12f - 0.14f * float(i / 3);
        p.Bar(x, y, 0.035f, 0.09f, "#4cc9f0", 0, 2);
    }
    p.Disc(0.8f, -0.2f, 0.3f, "#ffd23f", 1);
    p.Disc(0.88f, -0.05f, 0.07f, "#ff8a3d", 2);
    return p;
}

Poster Toothbrush() {
    Poster p("Bethroom_3", "#ffe5ec", "#ffb3c6");
    // Left upright instead of turned to the viewer, so the cup bulges forward and hides the lower
    // ends of the brush handles, which start near y -0.05, below its rim at about 0.125.
    p.Add("Cup", {-0.55f, -0.15f, Z(1)}, CylinderMesh(0.22f, 0.55f), Paint("#8ecae6"), {0, 0, 0});
    p.Bar(-0.6f, 0.3f, 0.06f, 0.7f, "#ff006e", 8, 0);
    p.Bar(-0.64f, 0.62f, 0.1f, 0.14f, "#ffffff", 8, 1);
    p.Bar(-0.42f, 0.3f, 0.06f, 0.7f, "#3a86ff", -6, 0);
    p.Bar(-0.39f, 0.62f, 0.1f, 0.14f, "#ffffff", -6, 1);
    p.Bar(0.55f, 0.0f, 0.9f, 0.22f, "#06d6a0", 0, 0);
    p.Bar(0.95f, 0.0f, 0.12f, 0.26f, "#ffffff", 0, 1);
    p.Ball(0.28f, 0.2f, 0.08f, "#ffffff", 1);
    p.Ball(0.4f, 0.28f, 0.06f, "#ffffff", 1);
    return p;
}

// ---- Kitchen ----

Poster Teapot() {
    Poster p("Kitchen_1", "#fefae0", "#dda15e");
    p.Disc(0, -0.05f, 0.42f, "#e76f51", 1);
    p.Bar(0, 0.38f, 0.36f, 0.08f, "#e76f51", 0, 1);
    p.Disc(0, 0.46f, 0.07f, "#264653", 2);
    // On layer 0, so the body disc on layer 1 covers the spout's inner end.
    p.Bar(0.5f, 0.05f, 0.42f, 0.1f, "#e76f51", 35, 0);
    p.Ring(-0.48f, 0, 0.17f, 0.04f, "#e76f51", 0);
    p.Bar(0, -0.05f, 0.62f, 0.08f, "#f4a261", 0, 2);
    // Each stripe moves 0.12 right and 0.05 up; the last one ends near y 0.63, just under the
    // panel's top at 0.65.
    for (int i = 0; i < 3; ++i)
        p.Bar(0.85f + 0.12f * float(i), 0.4f + 0.05f * float(i), 0.05f, 0.26f, "#ffffff", 12, 0);
    return p;
}

Poster FriedEgg() {
    Poster p("Kitchen_2", "#d8f3dc", "#95d5b2");
    p.Disc(-0.2f, 0, 0.48f, "#343a40", 1);
    p.Bar(0.62f, -0.05f, 0.7f, 0.12f, "#343a40", -8, 1);
    p.Disc(-0.25f, 0.03f, 0.3f, "#ffffff", 2, 9);
    p.Disc(-0.22f, 0.06f, 0.12f, "#ffb703", 3);
    p.Star(1.05f, 0.4f, 0.12f, "#ffd23f", 1);
    return p;
}

Poster Cupcake() {
    Poster p("Kitchen_3", "#fff0f3", "#ffccd5");
    // This upright cup stands far in front of the flat icing discs and hides what they have below
    // its rim at y -0.08.
    p.Add("Cup", {0, -0.28f, Z(1)}, CylinderMesh(0.34f, 0.4f, 8), Paint("#a2d2ff"));
    p.Disc(0, 0.05f, 0.38f, "#ff8fab", 2);
    p.Disc(0, 0.25f, 0.26f, "#ffc2d1", 3);
    p.Ball(0, 0.5f, 0.1f, "#d00000", 4);
    for (int i = 0; i < 5; ++i)
        p.Bar(-0.25f + 0.12f * float(i), 0.1f + 0.05f * float(i % 2), 0.04f, 0.1f,
              i % 2 ? "#ffd23f" : "#06d6a0", 30.0f * float(i), 4);
    return p;
}

// ---- Garage ----

Poster Wrench() {
    Poster p("Garage_1", "#e9ecef", "#adb5bd");
    p.Bar(-0.2f, 0, 1.3f, 0.14f, "#6c757d", 30, 1);
    p.Ring(-0.78f, -0.34f, 0.14f, 0.06f, "#6c757d", 1);
    p.Ring(0.38f, 0.34f, 0.14f, 0.06f, "#6c757d", 1);
    p.Disc(0.85f, -0.2f, 0.26f, "#ffb703", 1, 6);
    // Repeats the panel's background colour so that the hexagon seems to have a hole; change the
    // two colours together.
    p.Disc(0.85f, -0.2f, 0.1f, "#e9ecef", 2);
    return p;
}

Poster RaceCar() {
    Poster p("Garage_2", "#caf0f8", "#48cae4");
    p.Bar(0, 0, 1.6f, 0.3f, "#d00000", 0, 1);
    p.Bar(-0.1f, 0.25f, 0.7f, 0.26f, "#d00000", 0, 1);
    p.Bar(-0.05f, 0.27f, 0.5f, 0.16f, "#caf0f8", 0, 2);
    p.Bar(0.2f, 0, 0.3f, 0.1f, "#ffffff", 0, 2);
    p.Disc(-0.5f, -0.2f, 0.19f, "#212529", 3);
    p.Disc(0.5f, -0.2f, 0.19f, "#212529", 3);
    p.Disc(-0.5f, -0.2f, 0.07f, "#adb5bd", 4);
    p.Disc(0.5f, -0.2f, 0.07f, "#adb5bd", 4);
    // The lines shorten from 0.3 to 0.23 and 0.16 about a fixed centre, so they shrink at both
    // ends. The longest stops at x -0.9, clear of the car's rear at -0.8.
    for (int i = 0; i < 3; ++i)
        p.Bar(-1.05f, 0.1f - 0.12f * float(i), 0.3f - 0.07f * float(i), 0.04f, "#0077b6");
    return p;
}

Poster Cone() {
    Poster p("Garage_3", "#fff3b0", "#e09f3e");
    p.Add("Cone", {-0.55f, 0, Z(1)}, Json{{"shape", "cone"}, {"radius", 0.32f}, {"height", 0.9f}},
          Paint("#fb5607"));
    p.Bar(-0.55f, 0.02f, 0.36f, 0.1f, "#ffffff", 0, 2);
    p.Bar(-0.55f, -0.5f, 0.8f, 0.1f, "#fb5607", 0, 1);
    p.Add("Cone", {0.55f, 0, Z(1)}, Json{{"shape", "cone"}, {"radius", 0.32f}, {"height", 0.9f}},
          Paint("#fb5607"));
    p.Bar(0.55f, 0.02f, 0.36f, 0.1f, "#ffffff", 0, 2);
    p.Bar(0.55f, -0.5f, 0.8f, 0.1f, "#fb5607", 0, 1);
    p.Bar(0, 0.45f, 2.2f, 0.1f, "#212529", 0, 1);
    for (int i = 0; i < 5; ++i) p.Bar(-0.9f + 0.45f * float(i), 0.45f, 0.18f, 0.1f, "#ffd23f", 0, 2);
    return p;
}

// ---- Kids' room ----

Poster Rocket() {
    Poster p("KidsRoom_1", "#22223b", "#4a4e69");
    // Multiplying by 3 modulo 5 scatters the heights without random numbers: the steps run 0, 3,
    // 1, 4, 2, 0, 3, giving y 0.45, -0.06, 0.28 and so on, the same on every run.
    for (int i = 0; i < 7; ++i)
        p.Star(-1.2f + 0.38f * float(i), 0.45f - 0.17f * float((i * 3) % 5), 0.05f, "#ffffff");
    p.Bar(0.1f, 0, 0.9f, 0.3f, "#f8f9fa", 0, 1);
    // Turned by -90 degrees so the tip points right. Its base lies at 0.7 - 0.15 = 0.55, exactly
    // where the body ends (0.1 + 0.45).
    p.Add("Nose", {0.7f, 0, Z(1)}, Json{{"shape", "cone"}, {"radius", 0.15f}, {"height", 0.3f}},
          Paint("#ef233c"), {0, 0, -90});
    p.Disc(0.25f, 0, 0.09f, "#4cc9f0", 2);
    p.Bar(-0.3f, 0.18f, 0.3f, 0.1f, "#ef233c", -25, 1);
    p.Bar(-0.3f, -0.18f, 0.3f, 0.1f, "#ef233c", 25, 1);
    p.Bar(-0.5f, 0, 0.25f, 0.16f, "#ffb703", 0, 0);
    p.Disc(0.95f, 0.35f, 0.15f, "#ffd23f", 1);
    return p;
}

Poster Kite() {
    Poster p("KidsRoom_2", "#a9def9", "#61a5c2");
    p.Bar(-0.3f, 0.15f, 0.45f, 0.45f, "#ff006e", 45, 1);
    p.Bar(-0.3f, 0.15f, 0.05f, 0.62f, "#ffbe0b", 0, 2);
    p.Bar(-0.3f, 0.15f, 0.62f, 0.05f, "#ffbe0b", 0, 2);
    for (int i = 0; i < 4; ++i)
        p.Bar(-0.2f + 0.22f * float(i), -0.25f - 0.06f * float(i % 2), 0.22f, 0.03f, "#3a0ca3", 20);
    p.Disc(0.8f, 0.32f, 0.14f, "#ffffff", 1);
    p.Disc(0.95f, 0.3f, 0.18f, "#ffffff", 1);
    p.Disc(1.1f, 0.32f, 0.12f, "#ffffff", 1);
    return p;
}

Poster Blocks() {
    Poster p("KidsRoom_3", "#fff1e6", "#f0a6ca");
    const char* colors[] = {"#ef476f", "#ffd166", "#06d6a0", "#118ab2", "#8338ec"};
    // Blocks of 0.36 on a pitch of 0.4 leave gaps of 0.04, and the upper row is shifted by half a
    // pitch to sit over the joints. The list runs in step with colors, so both need an entry for
    // each turn of the loop.
    const float blocks[][2] = {{-0.7f, -0.3f}, {-0.3f, -0.3f}, {0.1f, -0.3f}, {-0.5f, 0.1f}, {-0.1f, 0.1f}};
    for (int i = 0; i < 5; ++i) {
        p.Bar(blocks[i][0], blocks[i][1], 0.36f, 0.36f, colors[i], 0, 1);
        p.Bar(blocks[i][0], blocks[i][1], 0.16f, 0.16f, "#ffffff", 45, 2);
    }
    p.Ball(0.75f, -0.25f, 0.2f, "#ff595e", 1);
    p.Bar(0.75f, -0.25f, 0.4f, 0.04f, "#ffffff", 30, 2);
    return p;
}

// ---- Gym ----

Poster Dumbbell() {
    Poster p("Gym_1", "#ffddd2", "#e29578");
    p.Bar(0, 0.05f, 1.3f, 0.09f, "#adb5bd", 0, 1);
    for (float x : {-0.55f, 0.55f}) {
        p.Bar(x, 0.05f, 0.16f, 0.6f, "#212529", 0, 2);
        // Scaling x keeps the sign, so the smaller plate lands outside the larger one on both
        // ends, at -0.715 and 0.715.
        p.Bar(x * 1.3f, 0.05f, 0.12f, 0.45f, "#212529", 0, 2);
    }
    p.Bar(0, -0.42f, 1.6f, 0.08f, "#e29578", 0, 1);
    return p;
}

Poster Kettlebell() {
    Poster p("Gym_2", "#d8e2dc", "#9d8189");
    p.Disc(-0.3f, -0.12f, 0.36f, "#2b2d42", 1);
    p.Ring(-0.3f, 0.28f, 0.2f, 0.06f, "#2b2d42", 0);
    p.Bar(-0.3f, -0.12f, 0.3f, 0.1f, "#ef233c", 0, 2);
    p.Disc(0.65f, 0, 0.32f, "#ffffff", 1);
    p.Ring(0.65f, 0, 0.32f, 0.04f, "#2b2d42", 2);
    // Bars are placed by their centre, so each hand is shifted by about half its length to start
    // at the dial's centre: this one runs from y 0 to 0.2.
    p.Bar(0.65f, 0.1f, 0.04f, 0.2f, "#2b2d42", 0, 3);
    p.Bar(0.72f, 0.0f, 0.16f, 0.04f, "#2b2d42", 0, 3);
    p.Bar(0.65f, 0.38f, 0.1f, 0.08f, "#2b2d42", 0, 2);
    return p;
}

Poster Trophy() {
    Poster p("Gym_3", "#2ec4b6", "#1d7f77");
    p.Add("Cup", {0, 0.12f, Z(1)},
          Json{{"shape", "lathe"},
               {"profile", {{0, -0.25}, {0.1, -0.2}, {0.08, 0.0}, {0.3, 0.2}, {0.32, 0.35}, {0, 0.35}}}},
          GOLD);
    p.Ring(-0.3f, 0.3f, 0.1f, 0.03f, "#f2c14e", 1);
    p.Ring(0.3f, 0.3f, 0.1f, 0.03f, "#f2c14e", 1);
    p.Bar(0, -0.25f, 0.5f, 0.14f, "#6c4a2f", 0, 1);
    p.Star(0, 0.25f, 0.09f, "#ffffff", 3);
    p.Star(-0.9f, 0.35f, 0.1f, "#ffd23f", 1);
    p.Star(0.9f, 0.35f, 0.1f, "#ffd23f", 1);
    return p;
}

// ---- Living room ----

Poster Sunset() {
    Poster p("LivingRoom_1", "#ffcdb2", "#e5989b");
    p.Disc(0, -0.05f, 0.4f, "#ffb703", 1);
    // Layer 2 puts the ground in front of the sun, hiding the part below y -0.17.
    p.Bar(0, -0.38f, 2.6f, 0.42f, "#6d597a", 0, 2);
    p.Bar(-0.7f, -0.2f, 0.9f, 0.35f, "#b56576", 25, 1);
    p.Bar(0.8f, -0.2f, 1.0f, 0.35f, "#b56576", -20, 1);
    p.Bar(-0.9f, 0.35f, 0.35f, 0.03f, "#355070", 15, 1);
    p.Bar(-0.72f, 0.35f, 0.35f, 0.03f, "#355070", -15, 1);
    return p;
}

Poster Cactus() {
    Poster p("LivingRoom_2", "#f1faee", "#a8dadc");
    p.Bar(0, 0.05f, 0.28f, 0.75f, "#2a9d8f", 0, 1);
    p.Bar(-0.25f, 0.1f, 0.26f, 0.12f, "#2a9d8f", 0, 1);
    p.Bar(-0.33f, 0.25f, 0.12f, 0.3f, "#2a9d8f", 0, 1);
    p.Bar(0.25f, -0.02f, 0.26f, 0.12f, "#2a9d8f", 0, 1);
    p.Bar(0.33f, 0.12f, 0.12f, 0.28f, "#2a9d8f", 0, 1);
    p.Add("Pot", {0, -0.42f, Z(2)}, CylinderMesh(0.3f, 0.3f, 8), Paint("#e76f51"));
    p.Disc(0, 0.45f, 0.08f, "#ff70a6", 2, 6);
    return p;
}

Poster Record() {
    Poster p("LivingRoom_3", "#3d405b", "#81b29a");
    p.Disc(-0.35f, 0, 0.48f, "#111111", 1);
    p.Ring(-0.35f, 0, 0.33f, 0.01f, "#444444", 2);
    p.Ring(-0.35f, 0, 0.24f, 0.01f, "#444444", 2);
    p.Disc(-0.35f, 0, 0.15f, "#f2cc8f", 2);
    p.Disc(-0.35f, 0, 0.03f, "#111111", 3);
    // The head belongs at the stem's foot, 0.1 - 0.25 = -0.15. The second note repeats the pair
    // 0.35 to the right and 0.1 higher, which the tilted beam follows.
    p.Bar(0.55f, 0.1f, 0.05f, 0.5f, "#f4f1de", 0, 1);
    p.Disc(0.48f, -0.15f, 0.09f, "#f4f1de", 1);
    p.Bar(0.9f, 0.2f, 0.05f, 0.5f, "#f4f1de", 0, 1);
    p.Disc(0.83f, -0.05f, 0.09f, "#f4f1de", 1);
    p.Bar(0.72f, 0.43f, 0.4f, 0.07f, "#f4f1de", 10, 1);
    return p;
}

// ---- The cartoon living room ----

Poster SmilingSun() {
    Poster p("Simpsons_1", "#90e0ef", "#00b4d8");
    for (int i = 0; i < 8; ++i) {
        // 0.785 radians is 45 degrees, matching the bar angle below, so each ray points away from
        // the centre. Its inner end at 0.42 - 0.11 = 0.31 just clears the face of radius 0.3.
        const float a = 0.785f * float(i);
        p.Bar(0.42f * std::cos(a), 0.42f * std::sin(a), 0.22f, 0.07f, "#ffbe0b", 45.0f * float(i), 0);
    }
    p.Disc(0, 0, 0.3f, "#ffbe0b", 1);
    p.Disc(-0.1f, 0.08f, 0.04f, "#3a0ca3", 2);
    p.Disc(0.1f, 0.08f, 0.04f, "#3a0ca3", 2);
    p.Ring(0, -0.04f, 0.12f, 0.02f, "#3a0ca3", 2);
    // A face-coloured bar over the upper half of the ring, from y -0.04 to 0.08, leaves only the
    // lower arc as a smile. It needs the layer above the ring and the same colour as the face.
    p.Bar(0, 0.02f, 0.3f, 0.12f, "#ffbe0b", 0, 3);
    p.Disc(-0.9f, -0.25f, 0.16f, "#ffffff", 1);
    p.Disc(-0.72f, -0.22f, 0.2f, "#ffffff", 1);
    p.Disc(0.85f, 0.25f, 0.14f, "#ffffff", 1);
    return p;
}

Poster RetroTv() {
    Poster p("Simpsons_2", "#ffc8dd", "#cdb4db");
    p.Bar(0, -0.05f, 0.9f, 0.7f, "#8338ec", 0, 1);
    p.Bar(-0.08f, -0.05f, 0.62f, 0.5f, "#caf0f8", 0, 2);
    p.Disc(0.32f, 0.1f, 0.05f, "#ffd23f", 2);
    p.Disc(0.32f, -0.1f, 0.05f, "#ffd23f", 2);
    p.Bar(-0.15f, 0.45f, 0.04f, 0.3f, "#495057", 25, 0);
    p.Bar(0.15f, 0.45f, 0.04f, 0.3f, "#495057", -25, 0);
    p.Star(-0.08f, -0.05f, 0.12f, "#ff006e", 3);
    p.Bar(-0.3f, -0.47f, 0.06f, 0.14f, "#495057", 0, 0);
    p.Bar(0.3f, -0.47f, 0.06f, 0.14f, "#495057", 0, 0);
    return p;
}

Poster Sailboat() {
    Poster p("Simpsons_3", "#fdffb6", "#caffbf");
    p.Bar(0, -0.35f, 2.7f, 0.3f, "#4895ef", 0, 1);
    p.Bar(0, -0.15f, 0.9f, 0.16f, "#d00000", 0, 2);
    p.Bar(0, 0.2f, 0.04f, 0.6f, "#6c4a2f", 0, 2);
    // With three segments the cone is a pyramid that looks like a triangular sail; its foot at
    // about -0.075 meets the hull's top at -0.07.
    p.Add("Sail", {0.15f, 0.2f, Z(1)},
          Json{{"shape", "cone"}, {"radius", 0.25f}, {"height", 0.55f}, {"segments", 3}}, Paint("#ffffff"));
    p.Disc(0.9f, 0.35f, 0.14f, "#ff9f1c", 1);
    return p;
}

}  // namespace

// Only designs named in the list are written, and the list order becomes the order of the
// children.
Json TitlePosters() {
    Json posters = Object("Posters", {});
    const std::vector<std::function<Poster()>> designs = {
        Bubbles, ShowerHead, Toothbrush, Teapot, FriedEgg,   Cupcake,  Wrench,
        RaceCar, Cone,       Rocket,     Kite,   Blocks,     Dumbbell, Kettlebell,
        Trophy,  Sunset,     Cactus,     Record, SmilingSun, RetroTv,  Sailboat};
    for (const auto& design : designs) AddChild(posters, design().root());
    return posters;
}

}  // namespace rooms
