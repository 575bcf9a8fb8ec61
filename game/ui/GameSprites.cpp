/*
 * Draws the game's icons from signed distance functions, where a negative value lies inside a
 * shape and a positive one outside. Each paint function makes a painter, gives it lambdas that
 * return the distance at a pixel, and returns the finished shape. The minimum of two distances
 * joins shapes, the maximum keeps their overlap, and subtracting a constant grows a shape and
 * rounds its corners. Positions are fractions of the icon's side, with y growing downwards.
 * RegisterGameSprites passes the table of names and paint functions to the sprite library.
 */
#include "game/ui/GameSprites.h"

#include "engine/ui/Sdf.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {

namespace {

using engine::ui::PaintedShape;
using engine::ui::ShapePainter;
using glm::vec2;
using glm::vec4;
namespace sdf = engine::ui::sdf;

// Splits 0xRRGGBB into channels from 0 to 1: 0xFFDB5C gives 255, 219 and 92, each divided by 255.
vec4 Hex(uint32_t rgb, float a = 1.0f) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
            a};
}

// The side in pixels. U and L scale fractions by it, so 0.5 becomes 64 and another size needs no
// change to the shapes.
constexpr int ICON = 128;
constexpr float N = float(ICON);
const vec4 WHITE(1.0f);

vec2 U(float x, float y) {
    return {x * N, y * N};
}
float L(float v) {
    return v * N;
}

// A quarter turn takes (1, 0) to (0, 1), which is clockwise on screen because y points down.
vec2 Rotate(vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Shared by the sound on and sound off icons, so the speaker stays put when one replaces the
// other. It ends at x = 0.50 plus the rounding, which leaves the right side free for the waves or
// the cross.
float Speaker(vec2 p) {
    static const std::vector<vec2> body = {U(0.14f, 0.39f), U(0.30f, 0.39f), U(0.50f, 0.20f),
                                           U(0.50f, 0.80f), U(0.30f, 0.61f), U(0.14f, 0.61f)};
    return sdf::Polygon(p, body) - L(0.02f);
}

// Arcs of a ring opening to the right of c (within 45 degrees of the x axis).
float RightArc(vec2 p, vec2 c, float r, float halfWidth) {
    const vec2 q = p - c;
    // Distance to the lines |y| = x, with 0.7071 as 1/sqrt(2). At q = (10, 0) it is about -7.07,
    // so the ring is kept; at (0, 10) it is +7.07, so the maximum below cuts the ring away.
    const float cone = (std::abs(q.y) - q.x) * 0.70710678f;
    return std::max(sdf::Ring(p, c, r, halfWidth), cone);
}

PaintedShape PaintPlay() {
    ShapePainter p(ICON, ICON);
    // Built outside the lambda, so the points are made once and not for each pixel.
    const std::vector<vec2> tri = {U(0.34f, 0.22f), U(0.34f, 0.78f), U(0.80f, 0.50f)};
    // Growing the triangle by 0.035 * 128 = 4.48 pixels is what rounds its corners.
    p.Fill([&](vec2 q) { return sdf::Polygon(q, tri) - L(0.035f); }, WHITE);
    return p.Finish();
}

PaintedShape PaintClose() {
    ShapePainter p(ICON, ICON);
    p.Fill(
        [](vec2 q) {
            return std::min(sdf::Segment(q, U(0.26f, 0.26f), U(0.74f, 0.74f), L(0.07f)),
                            sdf::Segment(q, U(0.74f, 0.26f), U(0.26f, 0.74f), L(0.07f)));
        },
        WHITE);
    return p.Finish();
}

PaintedShape PaintCheck() {
    ShapePainter p(ICON, ICON);
    p.Fill(
        [](vec2 q) {
            // Both strokes use the point (0.41, 0.74), so the bend of the tick has no gap.
            return std::min(sdf::Segment(q, U(0.20f, 0.53f), U(0.41f, 0.74f), L(0.075f)),
                            sdf::Segment(q, U(0.41f, 0.74f), U(0.81f, 0.30f), L(0.075f)));
        },
        WHITE);
    return p.Finish();
}

PaintedShape PaintBack() {
    ShapePainter p(ICON, ICON);
    p.Fill(
        [](vec2 q) {
            const float shaft = sdf::Segment(q, U(0.24f, 0.5f), U(0.78f, 0.5f), L(0.07f));
            const float up = sdf::Segment(q, U(0.24f, 0.5f), U(0.48f, 0.26f), L(0.07f));
            const float down = sdf::Segment(q, U(0.24f, 0.5f), U(0.48f, 0.74f), L(0.07f));
            return std::min(shaft, std::min(up, down));
        },
        WHITE);
    return p.Finish();
}

PaintedShape PaintLock() {
    ShapePainter p(ICON, ICON);
    p.Fill(
        [](vec2 q) {
            // The maximum with y - 0.46 keeps the part of the ring above that line, which leaves
            // an arch whose ends run into the body.
            const float shackle = std::max(sdf::Ring(q, U(0.5f, 0.40f), L(0.18f), L(0.055f)), q.y - L(0.46f));
            const float body = sdf::RoundBox(q, U(0.5f, 0.65f), U(0.29f, 0.21f), L(0.07f));
            return std::min(shackle, body);
        },
        WHITE);
    // Has to follow the Fill, since it takes away paint already laid down. A circle joined to a
    // narrow slot makes the keyhole.
    p.Erase([](vec2 q) {
        return std::min(sdf::Circle(q, U(0.5f, 0.61f), L(0.06f)),
                        sdf::RoundBox(q, U(0.5f, 0.69f), U(0.025f, 0.07f), L(0.02f)));
    });
    return p.Finish();
}

PaintedShape PaintGear() {
    ShapePainter p(ICON, ICON);
    p.Fill(
        [](vec2 q) {
            const vec2 c = U(0.5f, 0.5f);
            float d = sdf::Circle(q, c, L(0.31f));
            for (int i = 0; i < 8; ++i) {
                // Turns the pixel back by the tooth's angle, so one upright tooth at the top
                // serves for all eight. For i = 2 the turn is -90 degrees, and a pixel to the
                // right of the centre lands on the top tooth.
                const vec2 r = Rotate(q - c, -glm::radians(45.0f * float(i)));
                d = std::min(d, sdf::RoundBox(r, vec2(0.0f, -L(0.34f)), U(0.075f, 0.11f), L(0.025f)));
            }
            return d;
        },
        WHITE);
    p.Erase([](vec2 q) { return sdf::Circle(q, U(0.5f, 0.5f), L(0.125f)); });
    return p.Finish();
}

PaintedShape PaintSoundOn() {
    ShapePainter p(ICON, ICON);
    p.Fill(
        [](vec2 q) {
            const float waves = std::min(RightArc(q, U(0.46f, 0.5f), L(0.17f), L(0.04f)),
                                         RightArc(q, U(0.46f, 0.5f), L(0.32f), L(0.04f)));
            return std::min(Speaker(q), waves);
        },
        WHITE);
    return p.Finish();
}

PaintedShape PaintSoundOff() {
    ShapePainter p(ICON, ICON);
    p.Fill(
        [](vec2 q) {
            const float x = std::min(sdf::Segment(q, U(0.62f, 0.38f), U(0.86f, 0.62f), L(0.045f)),
                                     sdf::Segment(q, U(0.86f, 0.38f), U(0.62f, 0.62f), L(0.045f)));
            return std::min(Speaker(q), x);
        },
        WHITE);
    return p.Finish();
}

PaintedShape PaintVibration() {
    ShapePainter p(ICON, ICON);
    p.Fill(
        [](vec2 q) {
            // abs(d + 0.035) - 0.035 is negative only for d between -0.07 and 0, which turns the
            // filled box into a hollow frame 0.07 thick within its own outline.
            float d =
                std::abs(sdf::RoundBox(q, U(0.5f, 0.5f), U(0.17f, 0.30f), L(0.06f)) + L(0.035f)) - L(0.035f);
            d = std::min(d, sdf::Circle(q, U(0.5f, 0.71f), L(0.03f)));
            // Mirrors the shaking marks about the middle: side -1 puts them at x = 0.22 and 0.12,
            // side 1 at 0.78 and 0.88. The outer marks are shorter.
            for (float side : {-1.0f, 1.0f}) {
                d = std::min(d, sdf::Segment(q, U(0.5f + side * 0.28f, 0.36f), U(0.5f + side * 0.28f, 0.64f),
                                             L(0.03f)));
                d = std::min(d, sdf::Segment(q, U(0.5f + side * 0.38f, 0.42f), U(0.5f + side * 0.38f, 0.58f),
                                             L(0.03f)));
            }
            return d;
        },
        WHITE);
    return p.Finish();
}

PaintedShape PaintVideo() {
    ShapePainter p(ICON, ICON);
    const std::vector<vec2> lens = {U(0.69f, 0.50f), U(0.90f, 0.32f), U(0.90f, 0.68f)};
    p.Fill(
        [&](vec2 q) {
            return std::min(sdf::RoundBox(q, U(0.40f, 0.5f), U(0.28f, 0.20f), L(0.07f)),
                            sdf::Polygon(q, lens) - L(0.025f));
        },
        WHITE);
    return p.Finish();
}

PaintedShape PaintGift() {
    ShapePainter p(ICON, ICON);
    p.Fill(
        [](vec2 q) {
            const float box = sdf::RoundBox(q, U(0.5f, 0.69f), U(0.29f, 0.19f), L(0.03f));
            const float lid = sdf::RoundBox(q, U(0.5f, 0.41f), U(0.35f, 0.075f), L(0.03f));
            const float bow = std::min(sdf::Ring(q, U(0.39f, 0.24f), L(0.075f), L(0.03f)),
                                       sdf::Ring(q, U(0.61f, 0.24f), L(0.075f), L(0.03f)));
            return std::min(std::min(box, lid), bow);
        },
        WHITE);
    // Cuts the ribbon as a gap 0.07 wide down the middle. The second term limits it to y above
    // 0.33, where the lid begins, so the bow is left whole.
    p.Erase([](vec2 q) { return std::max(std::abs(q.x - L(0.5f)) - L(0.035f), L(0.33f) - q.y); });
    return p.Finish();
}

PaintedShape PaintHeart() {
    // The social page's glyph: a plain heart, our own "follow us" sign.
    ShapePainter p(ICON, ICON);
    // The upper corners lie almost on the outlines of the lobes: at y = 0.47 the left circle's
    // edge is at 0.355 - 0.149 = 0.206, so the sides run on without a step.
    const std::vector<vec2> point = {U(0.205f, 0.47f), U(0.795f, 0.47f), U(0.5f, 0.80f)};
    p.Fill(
        [&point](vec2 q) {
            const float lobes = std::min(sdf::Circle(q, U(0.355f, 0.40f), L(0.165f)),
                                         sdf::Circle(q, U(0.645f, 0.40f), L(0.165f)));
            return std::min(lobes, sdf::Polygon(q, point));
        },
        WHITE);
    return p.Finish();
}

PaintedShape PaintCart() {
    ShapePainter p(ICON, ICON);
    const std::vector<vec2> basket = {U(0.27f, 0.30f), U(0.88f, 0.30f), U(0.79f, 0.60f), U(0.35f, 0.60f)};
    p.Fill(
        [&](vec2 q) {
            float d = sdf::Polygon(q, basket) - L(0.02f);
            d = std::min(d, sdf::Segment(q, U(0.08f, 0.20f), U(0.20f, 0.20f), L(0.04f)));
            // Begins where the handle ends and stops where the lower rail begins, so the three
            // strokes read as one bent line.
            d = std::min(d, sdf::Segment(q, U(0.20f, 0.20f), U(0.33f, 0.70f), L(0.04f)));
            d = std::min(d, sdf::Segment(q, U(0.33f, 0.70f), U(0.80f, 0.70f), L(0.04f)));
            d = std::min(d, sdf::Circle(q, U(0.38f, 0.84f), L(0.065f)));
            d = std::min(d, sdf::Circle(q, U(0.74f, 0.84f), L(0.065f)));
            return d;
        },
        WHITE);
    return p.Finish();
}

PaintedShape PaintMapPin() {
    ShapePainter p(ICON, ICON);
    // The upper corners lie inside the head: at y = 0.50 the circle is about 0.24 wide to each
    // side, the wedge only 0.21.
    const std::vector<vec2> tip = {U(0.29f, 0.50f), U(0.71f, 0.50f), U(0.5f, 0.92f)};
    p.Fill([&](vec2 q) { return std::min(sdf::Circle(q, U(0.5f, 0.38f), L(0.27f)), sdf::Polygon(q, tip)); },
           WHITE);
    p.Erase([](vec2 q) { return sdf::Circle(q, U(0.5f, 0.38f), L(0.11f)); });
    return p.Finish();
}

// The layers go from back to front and their order matters: disc, dark rim, inner face, star
// shadow, star, then a translucent gloss over all of them.
PaintedShape PaintCoin() {
    ShapePainter p(ICON, ICON);
    const vec2 c = U(0.5f, 0.5f);
    // The gradient spans the whole icon, not the shape, so a small shape in the middle shows only
    // the middle of the two colours. They are captured by value because the parameters are gone
    // once the outer lambda returns.
    auto vertical = [](vec4 top, vec4 bottom) {
        return [top, bottom](vec2 q) { return glm::mix(top, bottom, std::clamp(q.y / N, 0.0f, 1.0f)); };
    };
    p.Shade([&](vec2 q) { return sdf::Circle(q, c, L(0.46f)); }, vertical(Hex(0xFFDB5C), Hex(0xE0900E)));
    p.Fill([&](vec2 q) { return sdf::Ring(q, c, L(0.452f), L(0.012f)); }, Hex(0xB06A08, 0.9f));
    // Runs from dark to light, against the light to dark of the disc behind it, which makes the
    // face look sunken.
    p.Shade([&](vec2 q) { return sdf::Circle(q, c, L(0.365f)); }, vertical(Hex(0xEFA11A), Hex(0xFFD450)));
    const auto star = sdf::StarPoints(c + vec2(0, L(0.012f)), L(0.23f), L(0.098f));
    // The same star 0.018 lower, about 2.3 pixels; filled first so that only its lower edge shows.
    const auto shadow = sdf::StarPoints(c + vec2(0, L(0.03f)), L(0.23f), L(0.098f));
    p.Fill([&](vec2 q) { return sdf::Polygon(q, shadow) - L(0.01f); }, Hex(0xB8740A, 0.55f));
    p.Shade([&](vec2 q) { return sdf::Polygon(q, star) - L(0.01f); }, vertical(Hex(0xFFF3B0), Hex(0xFFD04A)));
    p.Fill(
        [&](vec2 q) {
            // Dividing y by 0.55 turns the circle test into an ellipse with half axes 0.12 and
            // 0.066. The maximum with the disc below keeps the gloss inside the coin.
            const vec2 e = (q - U(0.36f, 0.27f)) / vec2(1.0f, 0.55f);
            return std::max(glm::length(e) - L(0.12f), sdf::Circle(q, c, L(0.44f)));
        },
        Hex(0xFFFFFF, 0.28f));
    return p.Finish();
}

PaintedShape PaintPause() {
    ShapePainter p(ICON, ICON);
    p.Fill(
        [](vec2 q) {
            return std::min(sdf::RoundBox(q, U(0.36f, 0.5f), U(0.085f, 0.28f), L(0.04f)),
                            sdf::RoundBox(q, U(0.64f, 0.5f), U(0.085f, 0.28f), L(0.04f)));
        },
        WHITE);
    return p.Finish();
}

// Three slider tracks with their knobs at different places: "more settings".
PaintedShape PaintSliders() {
    ShapePainter p(ICON, ICON);
    const float ys[3] = {0.25f, 0.5f, 0.75f}, knobs[3] = {0.66f, 0.34f, 0.58f};
    p.Fill(
        [&](vec2 q) {
            // Larger than any distance within the icon, so the first track replaces it.
            float d = 1e9f;
            for (int i = 0; i < 3; ++i) {
                d = std::min(d, sdf::Segment(q, U(0.14f, ys[i]), U(0.86f, ys[i]), L(0.035f)));
                d = std::min(d, sdf::Circle(q, U(knobs[i], ys[i]), L(0.095f)));
            }
            return d;
        },
        WHITE);
    return p.Finish();
}

struct Icon {
    const char* name;
    PaintedShape (*paint)();
};

// The one list that registration reads: a new icon needs a paint function and a row here. The
// names are the keys that screens use.
const Icon ICONS[] = {
    {"coin", PaintCoin},           {"lock", PaintLock},        {"play", PaintPlay},
    {"gear", PaintGear},           {"sound_on", PaintSoundOn}, {"sound_off", PaintSoundOff},
    {"vibration", PaintVibration}, {"video", PaintVideo},      {"gift", PaintGift},
    {"cart", PaintCart},           {"map_pin", PaintMapPin},   {"back", PaintBack},
    {"close", PaintClose},         {"check", PaintCheck},      {"pause", PaintPause},
    {"sliders", PaintSliders},     {"heart", PaintHeart},
};

}  // namespace

// The library's parameters are ignored, as each icon has one fixed look. The function pointer is
// copied into the lambda, so nothing refers to the loop variable later.
void RegisterGameSprites() {
    for (const Icon& icon : ICONS)
        engine::ui::SpriteLibrary::Register(
            icon.name, [paint = icon.paint](const std::vector<float>&) { return paint(); });
}

}  // namespace game
