#pragma once
// Paints icon shapes into a square RGBA picture with anti-aliased edges: each pixel row is
// sampled on several sub-rows, and along a sub-row a span's ends cover their pixels by the
// fraction of the pixel they reach, so a pixel's alpha is the share of it the shape covers.

#include "engine/render/RgbaImage.h"
#include "tools/icons/IconDesign.h"

#include <vector>

namespace icons {

class IconRasterizer {
public:
    /// Sub-rows per pixel row.
    static constexpr int SUB_ROWS = 16;

    /// The shapes painted in order over a transparent picture of size x size pixels.
    static engine::RgbaImage Paint(const std::vector<IconShape>& shapes, int size);
    /// How much of each pixel (row by row, 0..1) one polygon covers, non-zero fill rule.
    static std::vector<float> Coverage(const std::vector<glm::dvec2>& points, int size);
};

}  // namespace icons
