#pragma once
// A sprite's pixels as painted, before SpriteLibrary packs them into a page.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine::ui {

struct PaintedShape {
    int width = 0, height = 0;  // texels; 0 means nothing was painted
    std::vector<uint8_t> rgba;  // straight alpha, first row first
    glm::vec4 border{0.0f};     // nine-slice borders in texels: left, bottom, right, top
};

}  // namespace engine::ui
