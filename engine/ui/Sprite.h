#pragma once
// A picture in a sprite page: where it sits in the page, its natural size and its nine-slice
// borders. Sprites are named and made by SpriteLibrary; widgets name them by text.

#include <glm/glm.hpp>

#include <cstdint>

namespace engine::ui {

struct Sprite {
    /// The TextureAtlas holding it; 0 for none (plain colour).
    uint32_t atlas = 0;
    /// Texture coordinates of the picture's top-left and bottom-right corners.
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    /// Natural size in reference units (one texel per unit).
    glm::vec2 size{1.0f};
    /// Nine-slice borders in reference units: left, bottom, right, top. Zero: not sliceable.
    glm::vec4 border{0.0f};

    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace engine::ui
