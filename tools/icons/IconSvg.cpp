/*
 * Writes each shape as one closed polygon path, scaling its points from fractions of the picture's
 * side to viewBox units and its colour to hex and opacity.
 */
#include "tools/icons/IconSvg.h"

#include <fmt/format.h>

#include <algorithm>

namespace icons {

std::string IconSvg::Document(const std::vector<IconShape>& shapes) {
    std::string svg = fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{0}\" viewBox=\"0 0 {0} {0}\">\n"
        "  <title>Houseflip</title>\n",
        VIEW_SIZE);
    for (const IconShape& shape : shapes) {
        std::string d;
        // The first point moves the pen, the others draw lines: a first point of (0.5, 0.25) gives
        // M256.00 128.00.
        for (size_t i = 0; i < shape.points.size(); ++i)
            d += fmt::format("{}{:.2f} {:.2f}", i == 0 ? "M" : " L", shape.points[i].x * VIEW_SIZE,
                             shape.points[i].y * VIEW_SIZE);
        std::string name = shape.name;
        // A space in a class attribute separates classes, so a two-word name would become two of
        // them.
        std::replace(name.begin(), name.end(), ' ', '-');
        svg += fmt::format(
            "  <path class=\"{}\" fill=\"#{:02x}{:02x}{:02x}\"{} d=\"{} Z\"/>\n", name, shape.colour.r,
            shape.colour.g, shape.colour.b,
            shape.colour.a == 255 ? "" : fmt::format(" fill-opacity=\"{:.3f}\"", shape.colour.a / 255.0), d);
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace icons
