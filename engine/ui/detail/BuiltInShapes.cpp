/*
 * Paints the built-in sprites by evaluating a distance or alpha function over a small image.
 * PaintBuiltInShape matches the name, clamps the parameters, sizes the image to fit and hands back
 * the finished shape, with a border where the middle is meant to stretch.
 */
#include "engine/ui/detail/BuiltInShapes.h"

#include "engine/ui/Sdf.h"
#include "engine/ui/ShapePainter.h"

#include <algorithm>
#include <cmath>

namespace engine::ui::detail {

namespace {

using glm::vec2;
using glm::vec4;

// Shapes are white because the vertex colour multiplies the texture and so gives the tint.
const vec4 WHITE(1.0f);
constexpr int STAR_SIZE = 128;

}  // namespace

// Keep in step with the names PaintBuiltInShape tests.
const std::vector<std::string>& BuiltInShapeNames() {
    static const std::vector<std::string> names = {
        "white", "rounded", "rounded_outline", "shadow", "circle", "ring", "dot", "star", "gradient"};
    return names;
}

bool PaintBuiltInShape(std::string_view name, const std::vector<float>& params, PaintedShape& out) {
    // A missing parameter takes its fallback; a given one is clamped, which bounds the image size.
    auto param = [&](size_t i, float fallback, float lo, float hi) {
        return std::clamp(i < params.size() ? params[i] : fallback, lo, hi);
    };
    if (name == "white") {
        ShapePainter p(4, 4);
        p.Fill([](vec2) { return -1.0f; }, WHITE);
        out = p.Finish();
        return true;
    }
    if (name == "rounded" || name == "rounded_outline") {
        const int r = int(std::lround(param(0, 24, 1, 256)));
        const float t = param(1, 6, 1, 128);
        // With r = 24 the image is 52 wide and the border below is 25, leaving 2 pixels in the
        // middle to stretch.
        const int size = 2 * r + 4;
        ShapePainter p(size, size);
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
        const int size = 2 * (r + blur) + 4;
        ShapePainter p(size, size);
        const vec2 c(float(size) * 0.5f);
        // Leaves room for the fade: r = 24 and blur = 16 give a size of 84, a centre of 42 and a
        // half size of 25.
        const vec2 half = c - vec2(float(blur) + 1.0f);
        p.FillAlpha(
            [&](vec2 q) {
                const float d = sdf::RoundBox(q, c, half, float(r));
                // The fade is centred on the box's edge: with blur 16, s is 1 at 8 pixels inside,
                // 0.5 on the edge and 0 at 8 outside. The next line smooths both ends.
                const float s = std::clamp(0.5f - d / float(blur), 0.0f, 1.0f);
                return s * s * (3.0f - 2.0f * s);
            },
            WHITE);
        out = p.Finish(vec4(float(r + blur + 1)));
        return true;
    }
    if (name == "circle" || name == "ring" || name == "dot") {
        const int size = name == "dot" ? 32 : 256;
        ShapePainter p(size, size);
        const vec2 c(float(size) * 0.5f);
        const float r = float(size) * 0.5f - 1.0f;
        if (name == "ring")
            p.Fill([&](vec2 q) { return sdf::Ring(q, c, r - float(size) * 0.05f, float(size) * 0.05f); },
                   WHITE);
        else
            p.Fill([&](vec2 q) { return sdf::Circle(q, c, r); }, WHITE);
        out = p.Finish();
        return true;
    }
    if (name == "gradient") {
        ShapePainter p(4, 64);
        // Alpha is 1 at y = 0.5 and 0 at y = 63.5, the centres of the first and last rows.
        p.FillAlpha([](vec2 q) { return 1.0f - (q.y - 0.5f) / 63.0f; }, WHITE);
        out = p.Finish();
        return true;
    }
    if (name == "star") {
        ShapePainter p(STAR_SIZE, STAR_SIZE);
        const float n = float(STAR_SIZE);
        const auto star = sdf::StarPoints(vec2(0.5f, 0.53f) * n, 0.45f * n, 0.19f * n);
        // Subtracting from the distance grows the outline by about 1.5 pixels (0.012 * 128) and
        // rounds the points.
        p.Fill([&](vec2 q) { return sdf::Polygon(q, star) - 0.012f * n; }, WHITE);
        out = p.Finish();
        return true;
    }
    return false;
}

}  // namespace engine::ui::detail
