#pragma once
// The game's icon, described once as flat shapes, so the PNG sizes and the SVG all come from the
// same drawing: a bottle in mid-flip, tilted, with two curved arrows turning around it, on a
// rounded blue tile. Bold shapes and few colours, so it still reads at 16 x 16 pixels.
//
// Coordinates are in icon units: (0, 0) is the top left, (1, 1) the bottom right, y grows down
// (as in SVG and in the pixel rows). Shapes are painted in order, each over the ones before.

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace icons {

/// One filled, closed polygon (the last point joins the first; no self-intersections needed,
/// the fill rule is non-zero) and its colour, sRGB 0..255 with straight alpha.
struct IconShape {
    std::string name;  // what the shape is, for the SVG and for readers
    std::vector<glm::dvec2> points;
    glm::u8vec4 colour{0, 0, 0, 255};
};

/// The icon's shapes in paint order.
std::vector<IconShape> HouseflipIcon();

}  // namespace icons
