#pragma once
// Signed distance functions for painting sprites with ShapePainter: distances and points in
// texels, y down, negative inside. Combine with std::min (union), std::max (intersection) and
// subtracting a radius (rounding).

#include <glm/glm.hpp>

#include <vector>

namespace engine::ui::sdf {

float Circle(glm::vec2 p, glm::vec2 c, float r);
/// A box of half size `half` centred on c, its corners rounded by r.
float RoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r);
/// A stroke from a to b with round ends.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
/// A closed polygon (3 corners or more, either winding).
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v);
/// A circle's outline of radius r, 2 * halfWidth thick.
float Ring(glm::vec2 p, glm::vec2 c, float r, float halfWidth);

/// The ten corners of a five-pointed star around c, first point up, for Polygon.
std::vector<glm::vec2> StarPoints(glm::vec2 c, float outer, float inner);

}  // namespace engine::ui::sdf
