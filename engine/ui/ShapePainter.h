#pragma once
// Paints a sprite from signed distance functions (see Sdf.h) into RGBA pixels, with smooth edges
// one texel wide. Layers go on in call order, each blended over what is there.
//
//     ShapePainter p(128, 128);
//     p.Fill([](glm::vec2 q) { return sdf::Circle(q, {64, 64}, 60); }, glm::vec4(1.0f));
//     p.Erase([](glm::vec2 q) { return sdf::Circle(q, {64, 64}, 20); });
//     PaintedShape ring = p.Finish();
//
// Points are texel centres in texels, y down.

#include "engine/ui/PaintedShape.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine::ui {

class ShapePainter {
public:
    /// A clear canvas of width x height texels.
    ShapePainter(int width, int height)
        : _w(width), _h(height), _px(size_t(width) * size_t(height), glm::vec4(0.0f)) {}

    /// colorAt(p) gives the colour at a texel centre; coverage comes from the distance sdf(p).
    template <typename Sdf, typename ColorAt>
    void Shade(Sdf&& sdf, ColorAt&& colorAt) {
        for (int y = 0; y < _h; ++y)
            for (int x = 0; x < _w; ++x) {
                const glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
                const float cov = std::clamp(0.5f - sdf(p), 0.0f, 1.0f);
                if (cov <= 0.0f) continue;
                Over(_px[size_t(y) * size_t(_w) + size_t(x)], colorAt(p), cov);
            }
    }
    /// One colour wherever sdf(p) is inside.
    template <typename Sdf>
    void Fill(Sdf&& sdf, glm::vec4 color) {
        Shade(sdf, [color](glm::vec2) { return color; });
    }
    /// Per-texel alpha given directly, 0..1 (soft shadows).
    template <typename AlphaAt>
    void FillAlpha(AlphaAt&& alphaAt, glm::vec4 color) {
        for (int y = 0; y < _h; ++y)
            for (int x = 0; x < _w; ++x) {
                const float a = std::clamp(alphaAt(glm::vec2(float(x) + 0.5f, float(y) + 0.5f)), 0.0f, 1.0f);
                if (a > 0.0f) Over(_px[size_t(y) * size_t(_w) + size_t(x)], color, a);
            }
    }
    /// Cuts a shape out of what is painted.
    template <typename Sdf>
    void Erase(Sdf&& sdf) {
        for (int y = 0; y < _h; ++y)
            for (int x = 0; x < _w; ++x) {
                const glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
                const float cov = std::clamp(0.5f - sdf(p), 0.0f, 1.0f);
                _px[size_t(y) * size_t(_w) + size_t(x)].a *= 1.0f - cov;
            }
    }
    /// The pixels as 8-bit RGBA, with nine-slice borders in texels (left, bottom, right, top).
    PaintedShape Finish(glm::vec4 border = glm::vec4(0.0f)) const;

private:
    static void Over(glm::vec4& dst, glm::vec4 src, float cov) {
        const float a = src.a * cov;
        const float outA = a + dst.a * (1.0f - a);
        if (outA <= 0.0f) return;
        const glm::vec3 rgb = (glm::vec3(src) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / outA;
        dst = glm::vec4(rgb, outA);
    }

    int _w, _h;
    std::vector<glm::vec4> _px;
};

}  // namespace engine::ui
