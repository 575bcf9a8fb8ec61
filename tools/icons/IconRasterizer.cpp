/*
 * Fills polygons given in icon units into a square pixel image with soft edges. Coverage works out
 * the share of each pixel that one polygon fills, by cutting every pixel row into sub-rows and
 * adding up the spans inside the outline. Paint calls it for each shape, blends the colour over a
 * canvas by that share, and encodes the canvas as 8-bit sRGB only at the end.
 */
#include "tools/icons/IconRasterizer.h"

#include <algorithm>
#include <cmath>

namespace icons {

namespace {

struct Crossing {
    double x;
    int winding;  // +1 where the edge goes down, -1 where it goes up
};

// Adds weight x the covered share of each pixel between x0 and x1 (pixel units) to one row.
void AddSpan(float* row, int size, double x0, double x1, float weight) {
    x0 = std::clamp(x0, 0.0, double(size));
    x1 = std::clamp(x1, 0.0, double(size));
    if (x1 <= x0) return;
    const int first = int(std::floor(x0));
    // A span reaching the right edge has floor(x1) == size, one past the row, so last is held at
    // the final pixel, which then gets its full share.
    const int last = std::min(size - 1, int(std::floor(x1)));
    if (first == last) {
        row[first] += weight * float(x1 - x0);
        return;
    }
    // For a span from 1.25 to 3.5, pixel 1 gets 0.75 of the weight, pixel 2 all of it and pixel 3
    // half.
    row[first] += weight * float(first + 1 - x0);
    for (int x = first + 1; x < last; ++x) row[x] += weight;
    if (last < size) row[last] += weight * float(x1 - last);
}

// sRGB <-> linear light, so partly covered edges blend as light does, not as the numbers do.
double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double ToSrgb(double c) {
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

}  // namespace

std::vector<float> IconRasterizer::Coverage(const std::vector<glm::dvec2>& points, int size) {
    std::vector<float> coverage(size_t(size) * size, 0.0f);
    std::vector<Crossing> crossings;
    const float weight = 1.0f / SUB_ROWS;
    for (int y = 0; y < size; ++y) {
        for (int sub = 0; sub < SUB_ROWS; ++sub) {
            const double sampleY = (y + (sub + 0.5) / SUB_ROWS) / size;  // in icon units
            crossings.clear();
            for (size_t i = 0; i < points.size(); ++i) {
                const glm::dvec2 a = points[i], b = points[(i + 1) % points.size()];
                // Counting a point on the sample line as above it lets an outline passing through
                // a corner there cross once, not twice. Horizontal edges are dropped too, so the
                // division below is never by zero.
                if ((a.y <= sampleY) == (b.y <= sampleY)) continue;  // the edge does not cross this row
                const double t = (sampleY - a.y) / (b.y - a.y);
                crossings.push_back({(a.x + t * (b.x - a.x)) * size, b.y > a.y ? 1 : -1});
            }
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].winding;
                // The outline is closed, so the winding is back at 0 after the last crossing and
                // no span is needed beyond it.
                if (winding != 0)
                    AddSpan(&coverage[size_t(y) * size], size, crossings[i].x, crossings[i + 1].x, weight);
            }
        }
    }
    // The summed float weights can end slightly above 1, which would make 1 - a negative in Paint.
    for (float& c : coverage) c = std::min(c, 1.0f);
    return coverage;
}

engine::RgbaImage IconRasterizer::Paint(const std::vector<IconShape>& shapes, int size) {
    // Premultiplied linear light while painting.
    std::vector<glm::dvec4> canvas(size_t(size) * size, glm::dvec4(0));
    for (const IconShape& shape : shapes) {
        const std::vector<float> coverage = Coverage(shape.points, size);
        const double alpha = shape.colour.a / 255.0;
        const glm::dvec3 linear(ToLinear(shape.colour.r / 255.0), ToLinear(shape.colour.g / 255.0),
                                ToLinear(shape.colour.b / 255.0));
        for (size_t i = 0; i < canvas.size(); ++i) {
            const double a = alpha * coverage[i];
            // The colour is already multiplied by its alpha, so laying it over the canvas takes
            // one formula for all four channels.
            canvas[i] = glm::dvec4(linear * a, a) + canvas[i] * (1 - a);
        }
    }
    engine::RgbaImage image;
    image.width = image.height = size;
    image.rgba.resize(canvas.size() * 4);
    for (size_t i = 0; i < canvas.size(); ++i) {
        const glm::dvec4 p = canvas[i];
        const double a = p.a;
        for (int c = 0; c < 3; ++c) {
            // Undoes the premultiplying, since the image stores straight alpha. Pixels that no
            // shape touched have alpha 0 and become transparent black.
            const double straight = a > 0 ? p[c] / a : 0.0;
            image.rgba[i * 4 + c] = uint8_t(std::lround(std::clamp(ToSrgb(straight), 0.0, 1.0) * 255));
        }
        image.rgba[i * 4 + 3] = uint8_t(std::lround(std::clamp(a, 0.0, 1.0) * 255));
    }
    return image;
}

}  // namespace icons
