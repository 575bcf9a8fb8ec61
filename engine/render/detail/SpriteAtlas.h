#pragma once
// The white shapes particles are drawn with (tinted by each particle's colour), side by side in
// one A8 texture, and the soft disc of blob shadows. Made once, in code.

#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine::detail {

class SpriteAtlas {
public:
    static constexpr int CELL = 64;
    static constexpr int COUNT = 6;  // one cell per ParticleSprite value

    static std::shared_ptr<Texture> Build();
    /// The uv rectangle (u0, v0, u1, v1) of a sprite's cell.
    static glm::vec4 Region(ParticleSprite sprite);
    static std::shared_ptr<Texture> BuildShadowDisc();
};

}  // namespace engine::detail
