/*
 * Paints named sprites in memory from signed distances. PaintShape picks a shape, sizes a Painter
 * canvas and hands it lambdas giving the distance or alpha at a texel centre; names it does not
 * handle itself go on to Icon, which joins the sdf functions with min for a union and max for an
 * intersection. The Painter turns distance into coverage and blends each layer over the earlier
 * ones in float colours, then Finish rounds them to bytes. Layer order matters, since Erase cuts
 * only what has been painted so far.
 */
#include "engine/ui/detail/ShapePainter.h"

#include <algorithm>
#include <cmath>

namespace engine::ui::detail {

namespace sdf {

float Circle(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}

// half reaches the outer edge with the corner radius included, so r must not exceed the smaller
// half side. With half (10, 10) and r 4, a point 10 to the right of c gives q = (4, -6) and 4 + 0
// - 4 = 0, on the edge.
float RoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 pa = p - a, ba = b - a;
    // h is how far along a to b the nearest point lies, clamped so the ends come out round. The
    // 1e-6 floor keeps a zero-length segment from dividing by zero; it becomes a disc.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

// Needs at least one vertex and no two equal neighbours, the closing pair included, as the edge
// length is a divisor. d stays a squared distance until the single square root at the end.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // An edge crossed by a horizontal ray from p flips the sign; an odd number of crossings
        // leaves it negative, meaning inside, for either winding order.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Folds the distance about the centre line: with r 10 and halfWidth 2, a point 11 from c gives 1 -
// 2 = -1, inside.
float Ring(glm::vec2 p, glm::vec2 c, float r, float halfWidth) {
    return std::abs(glm::length(p - c) - r) - halfWidth;
}

}  // namespace sdf

namespace {

using glm::vec2;
using glm::vec4;

vec4 Hex(uint32_t rgb, float a = 1.0f) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
            a};
}

// A canvas of straight-alpha float colours that starts fully clear, with row 0 at the top; bytes
// appear only in Finish, so stacked layers do not add up rounding errors.
class Painter {
public:
    Painter(int w, int h) : _w(w), _h(h), _px(size_t(w) * size_t(h), vec4(0.0f)) {}

    // colorAt(p) gives the colour at a texel centre; coverage comes from the distance.
    template <typename Sdf, typename ColorAt>
    void Shade(Sdf&& sdf, ColorAt&& colorAt) {
        for (int y = 0; y < _h; ++y)
            for (int x = 0; x < _w; ++x) {
                const vec2 p(float(x) + 0.5f, float(y) + 0.5f);
                // Makes the one-texel edge: a distance of -0.5 or less covers fully, 0 covers half
                // and 0.5 or more not at all.
                const float cov = std::clamp(0.5f - sdf(p), 0.0f, 1.0f);
                if (cov <= 0.0f) continue;
                Over(_px[size_t(y) * size_t(_w) + size_t(x)], colorAt(p), cov);
            }
    }
    template <typename Sdf>
    void Fill(Sdf&& sdf, vec4 color) {
        Shade(sdf, [color](vec2) { return color; });
    }
    // Per-texel alpha given directly (soft shadows).
    template <typename AlphaAt>
    void FillAlpha(AlphaAt&& alphaAt, vec4 color) {
        for (int y = 0; y < _h; ++y)
            for (int x = 0; x < _w; ++x) {
                const float a = std::clamp(alphaAt(vec2(float(x) + 0.5f, float(y) + 0.5f)), 0.0f, 1.0f);
                if (a > 0.0f) Over(_px[size_t(y) * size_t(_w) + size_t(x)], color, a);
            }
    }
    // Cuts a shape out of what is painted.
    template <typename Sdf>
    void Erase(Sdf&& sdf) {
        for (int y = 0; y < _h; ++y)
            for (int x = 0; x < _w; ++x) {
                const vec2 p(float(x) + 0.5f, float(y) + 0.5f);
                const float cov = std::clamp(0.5f - sdf(p), 0.0f, 1.0f);
                // Lowers alpha alone; a texel cut to zero is turned into clear white by Finish.
                _px[size_t(y) * size_t(_w) + size_t(x)].a *= 1.0f - cov;
            }
    }
    PaintedShape Finish(vec4 border = vec4(0.0f)) const {
        PaintedShape s;
        s.width = _w;
        s.height = _h;
        s.border = border;
        s.rgba.resize(_px.size() * 4);
        for (size_t i = 0; i < _px.size(); ++i) {
            const vec4 c = _px[i];
            // Fully clear texels keep white so bilinear filtering never pulls in black.
            const vec4 out = c.a > 0.0f ? c : vec4(1, 1, 1, 0);
            for (int k = 0; k < 4; ++k)
                s.rgba[i * 4 + size_t(k)] = uint8_t(std::lround(std::clamp(out[k], 0.0f, 1.0f) * 255.0f));
        }
        return s;
    }

private:
    // Source-over for straight alpha: colours are weighted by their alpha, then divided by the new
    // alpha. A half-opaque layer on a half-opaque texel gives 0.5 + 0.5 * 0.5 = 0.75. The early
    // return avoids dividing by zero when both are clear.
    static void Over(vec4& dst, vec4 src, float cov) {
        const float a = src.a * cov;
        const float outA = a + dst.a * (1.0f - a);
        if (outA <= 0.0f) return;
        const glm::vec3 rgb = (glm::vec3(src) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / outA;
        dst = vec4(rgb, outA);
    }
    int _w, _h;
    std::vector<vec4> _px;
};

constexpr int ICON = 128;
constexpr float N = float(ICON);
const vec4 WHITE(1.0f);

// Icons are laid out in fractions of the canvas: U(0.5, 0.5) is texel position (64, 64), and L
// scales a length the same way.
vec2 U(float x, float y) {
    return {x * N, y * N};
}
float L(float v) {
    return v * N;
}

// With y down, a positive angle turns clockwise on screen: (0, -1) turned by 90 degrees becomes
// (1, 0).
vec2 Rotate(vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Ten vertices, 36 degrees apart, alternate between the two radii. The first is at -90 degrees,
// which points up because y runs down.
std::vector<vec2> StarPoints(vec2 c, float outer, float inner) {
    std::vector<vec2> v;
    for (int i = 0; i < 10; ++i) {
        const float a = glm::radians(-90.0f + 36.0f * float(i));
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back(c + vec2(std::cos(a), std::sin(a)) * r);
    }
    return v;
}

float Speaker(vec2 p) {
    static const std::vector<vec2> body = {U(0.14f, 0.39f), U(0.30f, 0.39f), U(0.50f, 0.20f),
                                           U(0.50f, 0.80f), U(0.30f, 0.61f), U(0.14f, 0.61f)};
    // Subtracting a length from a distance grows the shape by that much and rounds its outer
    // corners, here by 2.56 texels.
    return sdf::Polygon(p, body) - L(0.02f);
}

// Arcs of a ring opening to the right of c (within 45 degrees of the x axis).
float RightArc(vec2 p, vec2 c, float r, float halfWidth) {
    const vec2 q = p - c;
    // Distance to the 45 degree lines, negative where q.x exceeds |q.y|: q = (10, 0) gives -7.07
    // and q = (0, 10) gives 7.07. The max below keeps the part of the ring inside that wedge.
    const float cone = (std::abs(q.y) - q.x) * 0.70710678f;
    return std::max(sdf::Ring(p, c, r, halfWidth), cone);
}

// An unknown name returns an empty shape of width 0, which PaintShape reports as false.
PaintedShape Icon(std::string_view name) {
    Painter p(ICON, ICON);
    if (name == "play") {
        const std::vector<vec2> tri = {U(0.34f, 0.22f), U(0.34f, 0.78f), U(0.80f, 0.50f)};
        p.Fill([&](vec2 q) { return sdf::Polygon(q, tri) - L(0.035f); }, WHITE);
    } else if (name == "close") {
        p.Fill(
            [](vec2 q) {
                return std::min(sdf::Segment(q, U(0.26f, 0.26f), U(0.74f, 0.74f), L(0.07f)),
                                sdf::Segment(q, U(0.74f, 0.26f), U(0.26f, 0.74f), L(0.07f)));
            },
            WHITE);
    } else if (name == "check") {
        p.Fill(
            [](vec2 q) {
                return std::min(sdf::Segment(q, U(0.20f, 0.53f), U(0.41f, 0.74f), L(0.075f)),
                                sdf::Segment(q, U(0.41f, 0.74f), U(0.81f, 0.30f), L(0.075f)));
            },
            WHITE);
    } else if (name == "back") {
        p.Fill(
            [](vec2 q) {
                const float shaft = sdf::Segment(q, U(0.24f, 0.5f), U(0.78f, 0.5f), L(0.07f));
                const float up = sdf::Segment(q, U(0.24f, 0.5f), U(0.48f, 0.26f), L(0.07f));
                const float down = sdf::Segment(q, U(0.24f, 0.5f), U(0.48f, 0.74f), L(0.07f));
                return std::min(shaft, std::min(up, down));
            },
            WHITE);
    } else if (name == "star") {
        const auto star = StarPoints(U(0.5f, 0.53f), L(0.45f), L(0.19f));
        p.Fill([&](vec2 q) { return sdf::Polygon(q, star) - L(0.012f); }, WHITE);
    } else if (name == "lock") {
        p.Fill(
            [](vec2 q) {
                // The ring is cut off below 0.46, just under the top of the body at 0.65 - 0.21 =
                // 0.44, so the shackle's legs end inside the body without a gap.
                const float shackle =
                    std::max(sdf::Ring(q, U(0.5f, 0.40f), L(0.18f), L(0.055f)), q.y - L(0.46f));
                const float body = sdf::RoundBox(q, U(0.5f, 0.65f), U(0.29f, 0.21f), L(0.07f));
                return std::min(shackle, body);
            },
            WHITE);
        p.Erase([](vec2 q) {
            return std::min(sdf::Circle(q, U(0.5f, 0.61f), L(0.06f)),
                            sdf::RoundBox(q, U(0.5f, 0.69f), U(0.025f, 0.07f), L(0.02f)));
        });
    } else if (name == "gear") {
        p.Fill(
            [](vec2 q) {
                const vec2 c = U(0.5f, 0.5f);
                float d = sdf::Circle(q, c, L(0.31f));
                for (int i = 0; i < 8; ++i) {
                    // Turns the sample point back by each tooth's angle instead of turning the
                    // box, so one upright tooth above the centre serves for all eight. It spans
                    // radii 0.23 to 0.45 and so overlaps the 0.31 disc.
                    const vec2 r = Rotate(q - c, -glm::radians(45.0f * float(i)));
                    d = std::min(d, sdf::RoundBox(r, vec2(0.0f, -L(0.34f)), U(0.075f, 0.11f), L(0.025f)));
                }
                return d;
            },
            WHITE);
        p.Erase([](vec2 q) { return sdf::Circle(q, U(0.5f, 0.5f), L(0.125f)); });
    } else if (name == "sound_on") {
        p.Fill(
            [](vec2 q) {
                const float waves = std::min(RightArc(q, U(0.46f, 0.5f), L(0.17f), L(0.04f)),
                                             RightArc(q, U(0.46f, 0.5f), L(0.32f), L(0.04f)));
                return std::min(Speaker(q), waves);
            },
            WHITE);
    } else if (name == "sound_off") {
        p.Fill(
            [](vec2 q) {
                const float x = std::min(sdf::Segment(q, U(0.62f, 0.38f), U(0.86f, 0.62f), L(0.045f)),
                                         sdf::Segment(q, U(0.86f, 0.38f), U(0.62f, 0.62f), L(0.045f)));
                return std::min(Speaker(q), x);
            },
            WHITE);
    } else if (name == "vibration") {
        p.Fill(
            [](vec2 q) {
                // Hollows the box: |d + 0.035| - 0.035 is negative for d between -0.07 and 0,
                // which leaves a wall 0.07 thick lying wholly inside the edge.
                float d = std::abs(sdf::RoundBox(q, U(0.5f, 0.5f), U(0.17f, 0.30f), L(0.06f)) + L(0.035f)) -
                          L(0.035f);
                d = std::min(d, sdf::Circle(q, U(0.5f, 0.71f), L(0.03f)));
                for (float side : {-1.0f, 1.0f}) {
                    d = std::min(d, sdf::Segment(q, U(0.5f + side * 0.28f, 0.36f),
                                                 U(0.5f + side * 0.28f, 0.64f), L(0.03f)));
                    d = std::min(d, sdf::Segment(q, U(0.5f + side * 0.38f, 0.42f),
                                                 U(0.5f + side * 0.38f, 0.58f), L(0.03f)));
                }
                return d;
            },
            WHITE);
    } else if (name == "video") {
        const std::vector<vec2> lens = {U(0.69f, 0.50f), U(0.90f, 0.32f), U(0.90f, 0.68f)};
        p.Fill(
            [&](vec2 q) {
                return std::min(sdf::RoundBox(q, U(0.40f, 0.5f), U(0.28f, 0.20f), L(0.07f)),
                                sdf::Polygon(q, lens) - L(0.025f));
            },
            WHITE);
    } else if (name == "gift") {
        p.Fill(
            [](vec2 q) {
                const float box = sdf::RoundBox(q, U(0.5f, 0.69f), U(0.29f, 0.19f), L(0.03f));
                const float lid = sdf::RoundBox(q, U(0.5f, 0.41f), U(0.35f, 0.075f), L(0.03f));
                const float bow = std::min(sdf::Ring(q, U(0.39f, 0.24f), L(0.075f), L(0.03f)),
                                           sdf::Ring(q, U(0.61f, 0.24f), L(0.075f), L(0.03f)));
                return std::min(std::min(box, lid), bow);
            },
            WHITE);
        // The ribbon is a vertical band 0.07 wide, limited to y below 0.33 so that it splits the
        // lid and the box but spares the bow.
        p.Erase([](vec2 q) { return std::max(std::abs(q.x - L(0.5f)) - L(0.035f), L(0.33f) - q.y); });
    } else if (name == "cart") {
        const std::vector<vec2> basket = {U(0.27f, 0.30f), U(0.88f, 0.30f), U(0.79f, 0.60f), U(0.35f, 0.60f)};
        p.Fill(
            [&](vec2 q) {
                float d = sdf::Polygon(q, basket) - L(0.02f);
                d = std::min(d, sdf::Segment(q, U(0.08f, 0.20f), U(0.20f, 0.20f), L(0.04f)));
                d = std::min(d, sdf::Segment(q, U(0.20f, 0.20f), U(0.33f, 0.70f), L(0.04f)));
                d = std::min(d, sdf::Segment(q, U(0.33f, 0.70f), U(0.80f, 0.70f), L(0.04f)));
                d = std::min(d, sdf::Circle(q, U(0.38f, 0.84f), L(0.065f)));
                d = std::min(d, sdf::Circle(q, U(0.74f, 0.84f), L(0.065f)));
                return d;
            },
            WHITE);
    } else if (name == "map_pin") {
        const std::vector<vec2> tip = {U(0.29f, 0.50f), U(0.71f, 0.50f), U(0.5f, 0.92f)};
        p.Fill(
            [&](vec2 q) { return std::min(sdf::Circle(q, U(0.5f, 0.38f), L(0.27f)), sdf::Polygon(q, tip)); },
            WHITE);
        p.Erase([](vec2 q) { return sdf::Circle(q, U(0.5f, 0.38f), L(0.11f)); });
    } else if (name == "coin") {
        const vec2 c = U(0.5f, 0.5f);
        auto vertical = [](vec4 top, vec4 bottom) {
            return [top, bottom](vec2 q) { return glm::mix(top, bottom, std::clamp(q.y / N, 0.0f, 1.0f)); };
        };
        // Layers go from back to front: disc, rim, inner disc, star shadow, star, highlight. The
        // gradients span the whole canvas height, not the shape's own, so a small shape shows just
        // the middle of its two colours.
        p.Shade([&](vec2 q) { return sdf::Circle(q, c, L(0.46f)); }, vertical(Hex(0xFFDB5C), Hex(0xE0900E)));
        p.Fill([&](vec2 q) { return sdf::Ring(q, c, L(0.452f), L(0.012f)); }, Hex(0xB06A08, 0.9f));
        p.Shade([&](vec2 q) { return sdf::Circle(q, c, L(0.365f)); }, vertical(Hex(0xEFA11A), Hex(0xFFD450)));
        const auto star = StarPoints(c + vec2(0, L(0.012f)), L(0.23f), L(0.098f));
        const auto shadow = StarPoints(c + vec2(0, L(0.03f)), L(0.23f), L(0.098f));
        p.Fill([&](vec2 q) { return sdf::Polygon(q, shadow) - L(0.01f); }, Hex(0xB8740A, 0.55f));
        p.Shade([&](vec2 q) { return sdf::Polygon(q, star) - L(0.01f); },
                vertical(Hex(0xFFF3B0), Hex(0xFFD04A)));
        p.Fill(
            [&](vec2 q) {
                // Dividing y by 0.55 squashes the circle into an ellipse with half axes of 0.12
                // and 0.066; the max then keeps the highlight within the coin.
                const vec2 e = (q - U(0.36f, 0.27f)) / vec2(1.0f, 0.55f);
                return std::max(glm::length(e) - L(0.12f), sdf::Circle(q, c, L(0.44f)));
            },
            Hex(0xFFFFFF, 0.28f));
    } else {
        return {};
    }
    return p.Finish();
}

}  // namespace

bool PaintShape(std::string_view name, const std::vector<float>& params, PaintedShape& out) {
    // A missing parameter takes its fallback, and given values are clamped, which bounds the
    // canvas sizes below.
    auto param = [&](size_t i, float fallback, float lo, float hi) {
        return std::clamp(i < params.size() ? params[i] : fallback, lo, hi);
    };
    if (name == "white") {
        Painter p(4, 4);
        // A constant distance of -1 covers each texel fully.
        p.Fill([](vec2) { return -1.0f; }, WHITE);
        out = p.Finish();
        return true;
    }
    if (name == "rounded" || name == "rounded_outline") {
        const int r = int(std::lround(param(0, 24, 1, 256)));
        // The outline's thickness, measured inwards from the edge: the folded distance below is
        // negative for d between -t and 0.
        const float t = param(1, 6, 1, 128);
        // The box fills the canvas to its edges, and the nine-slice border of r + 1 leaves two
        // texels to stretch: r = 24 gives a size of 52, borders of 25 and 52 - 50 = 2.
        const int size = 2 * r + 4;
        Painter p(size, size);
        const vec2 c(float(size) * 0.5f);
        if (name == "rounded")
            p.Fill([&](vec2 q) { return sdf::RoundBox(q, c, c, float(r)); }, WHITE);
        else
            p.Fill([&](vec2 q) { return std::abs(sdf::RoundBox(q, c, c, float(r)) + t * 0.5f) - t * 0.5f; },
                   WHITE);
        const float b = float(r + 1);
        out = p.Finish(vec4(b));
        return true;
    }
    if (name == "shadow") {
        const int r = int(std::lround(param(0, 24, 0, 256)));
        const int blur = int(std::lround(param(1, 16, 1, 128)));
        // Leaves room for the blur around the box. With r = 24 and blur = 16 the size is 84, half
        // is 42 - 17 = 25 and the border is 41, again leaving two texels in the middle to stretch.
        const int size = 2 * (r + blur) + 4;
        Painter p(size, size);
        const vec2 c(float(size) * 0.5f);
        const vec2 half = c - vec2(float(blur) + 1.0f);
        p.FillAlpha(
            [&](vec2 q) {
                const float d = sdf::RoundBox(q, c, half, float(r));
                // The fade is centred on the box's edge: for a blur of 16 it runs from opaque at d
                // = -8 to clear at d = 8, with one half at the edge, and the next line eases both
                // ends.
                const float s = std::clamp(0.5f - d / float(blur), 0.0f, 1.0f);
                return s * s * (3.0f - 2.0f * s);
            },
            WHITE);
        out = p.Finish(vec4(float(r + blur + 1)));
        return true;
    }
    if (name == "circle" || name == "ring" || name == "dot") {
        const int size = name == "dot" ? 32 : 256;
        Painter p(size, size);
        const vec2 c(float(size) * 0.5f);
        // One texel of margin keeps the smooth edge from being cut off by the canvas.
        const float r = float(size) * 0.5f - 1.0f;
        // The ring's centre line is moved in by its half width, so its outer edge matches the
        // circle's: 127 - 12.8 + 12.8 = 127.
        if (name == "ring")
            p.Fill([&](vec2 q) { return sdf::Ring(q, c, r - float(size) * 0.05f, float(size) * 0.05f); },
                   WHITE);
        else
            p.Fill([&](vec2 q) { return sdf::Circle(q, c, r); }, WHITE);
        out = p.Finish();
        return true;
    }
    if (name == "gradient") {
        Painter p(4, 64);
        // Texel centres run from 0.5 to 63.5, so the first row gets exactly 1 and the last exactly
        // 0.
        p.FillAlpha([](vec2 q) { return 1.0f - (q.y - 0.5f) / 63.0f; }, WHITE);
        out = p.Finish();
        return true;
    }
    // Overwrites out even for an unknown name, leaving it empty.
    out = Icon(name);
    return out.width > 0;
}

}  // namespace engine::ui::detail
