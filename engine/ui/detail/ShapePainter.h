#pragma once
// Draws the built-in sprites from signed distance functions into RGBA8 pixels, with smooth
// edges one texel wide.

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace engine::ui::detail {

struct PaintedShape {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // straight alpha, first row first
    glm::vec4 border{0.0f};     // nine-slice borders in texels: left, bottom, right, top
};

/// Paints a shape by name and numeric parameters (see SpriteLibrary.h). false for unknown names.
bool PaintShape(std::string_view name, const std::vector<float>& params, PaintedShape& out);

// Signed distances in texels (negative inside), points in texels, y down.
namespace sdf {
float Circle(glm::vec2 p, glm::vec2 c, float r);
float RoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r);
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v);
float Ring(glm::vec2 p, glm::vec2 c, float r, float halfWidth);
}  // namespace sdf

}  // namespace engine::ui::detail
