/*
 * Turns small distance formulas into 8-bit coverage textures on the CPU. Shape gives one sprite's
 * coverage at one point, Build samples it at each pixel of a row of square cells, and Region finds
 * a cell again by the same index. Build and Region must agree on the cell order, or particles show
 * the wrong shape. BuildShadowDisc stands apart and fills a texture of its own.
 */
#include "engine/render/detail/SpriteAtlas.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// Coverage 0..1 of each sprite at a point of its cell, p in -1..1.
float Shape(ParticleSprite s, glm::vec2 p) {
    const float r = glm::length(p);
    // A pixel is 2 / 64 of the cell's -1..1 span, so aa is 1.5 pixels, about 0.047. edge takes a
    // signed distance, negative inside, and gives 0.5 right on the outline.
    const float aa = 2.0f / SpriteAtlas::CELL * 1.5f;
    auto edge = [&](float d) { return std::clamp(0.5f - d / aa, 0.0f, 1.0f); };
    switch (s) {
        case ParticleSprite::SoftCircle: {
            const float t = std::clamp(1.0f - r / 0.95f, 0.0f, 1.0f);
            return t * t * (3.0f - 2.0f * t);
        }
        case ParticleSprite::Disc:
            return edge(r - 0.85f);
        case ParticleSprite::Square: {
            // Distance to a box of half-size 0.7, less 0.1 to round the corners, so the sides lie
            // at 0.8.
            const glm::vec2 q = glm::abs(p) - glm::vec2(0.7f);
            return edge(glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
                        0.1f);
        }
        case ParticleSprite::Star: {
            // The quarter turn points one tip towards negative p.y. The abs below gives five equal
            // tips and hides the sign change of cos(2.5 a) over a full turn.
            const float a = std::atan2(p.y, p.x) + glm::half_pi<float>();
            const float k = std::cos(2.5f * a);  // five points
            const float outline = 0.42f + 0.48f * std::pow(std::abs(k), 3.0f);
            return std::max(edge(r - outline), 0.5f * std::clamp(1.0f - r, 0.0f, 1.0f));
        }
        case ParticleSprite::Spark: {
            // A four-pointed glint with a soft glow in the middle.
            const float cross = std::min(std::abs(p.x) * (1.0f + 6.0f * std::abs(p.y)),
                                         std::abs(p.y) * (1.0f + 6.0f * std::abs(p.x)));
            const float rays =
                std::clamp(1.0f - cross / 0.12f, 0.0f, 1.0f) * std::clamp(1.0f - r, 0.0f, 1.0f);
            const float glow = std::clamp(1.0f - r / 0.45f, 0.0f, 1.0f);
            return std::min(1.0f, rays + glow * glow);
        }
        case ParticleSprite::Ring:
            return edge(std::abs(r - 0.7f) - 0.15f);
    }
    return 0.0f;
}

}  // namespace

std::shared_ptr<Texture> SpriteAtlas::Build() {
    auto t = Texture::Create(CELL * COUNT, CELL, TextureFormat::A8);
    auto px = t->Pixels();
    for (int i = 0; i < COUNT; ++i)
        for (int y = 0; y < CELL; ++y)
            for (int x = 0; x < CELL; ++x) {
                // Pixel centres: x = 0 gives -0.984 and x = 63 gives 0.984, so shapes sit centred.
                const glm::vec2 p((x + 0.5f) / CELL * 2.0f - 1.0f, (y + 0.5f) / CELL * 2.0f - 1.0f);
                const float c = Shape(ParticleSprite(i), p);
                px[size_t(y) * CELL * COUNT + i * CELL + x] =
                    uint8_t(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
            }
    t->name = "ParticleSprites";
    t->wrap = TextureWrap::Clamp;
    t->mipmaps = false;
    return t;
}

glm::vec4 SpriteAtlas::Region(ParticleSprite sprite) {
    const float w = 1.0f / COUNT;
    // Index 2 spans u from 0.333 to 0.5.
    const float u0 = w * float(int(sprite));
    return {u0, 0.0f, u0 + w, 1.0f};
}

std::shared_ptr<Texture> SpriteAtlas::BuildShadowDisc() {
    constexpr int SIZE = 64;
    auto t = Texture::Create(SIZE, SIZE, TextureFormat::A8);
    auto px = t->Pixels();
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const glm::vec2 p((x + 0.5f) / SIZE * 2.0f - 1.0f, (y + 0.5f) / SIZE * 2.0f - 1.0f);
            const float r = glm::length(p);
            // Dark core, long soft edge: reads as a contact shadow rather than a hole.
            const float t01 = std::clamp(1.0f - r, 0.0f, 1.0f);
            // Smoothstep: r = 0.5 gives 0.5, stored as 128. From r = 1 outwards it is 0, so the
            // corners stay empty.
            const float a = t01 * t01 * (3.0f - 2.0f * t01);
            px[size_t(y) * SIZE + x] = uint8_t(std::lround(a * 255.0f));
        }
    t->name = "ShadowDisc";
    t->wrap = TextureWrap::Clamp;
    t->mipmaps = false;
    return t;
}

}  // namespace engine::detail
