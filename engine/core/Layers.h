#pragma once
// Named layers (0..31, each with the bit 1 << layer) and the collision matrix between them.
// The built-in layers keep fixed numbers; content may name the free ones (8..31).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int DEFAULT = 0;
    static constexpr int TRANSPARENT_FX = 1;
    static constexpr int IGNORE_RAYCAST = 2;
    static constexpr int GROUND = 3;
    static constexpr int WATER = 4;
    static constexpr int UI = 5;
    static constexpr int IGNORE_COLLISION = 6;
    static constexpr int FIRST_FREE = 8;
    static constexpr int COUNT = 32;

    /// -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);
    /// Names a free layer (8..31); returns false for a built-in or out-of-range number.
    static bool Define(int layer, std::string_view name);
    static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < COUNT ? (1u << layer) : 0u; }

    /// Whether bodies on the two layers collide (symmetric; everything collides by default).
    static bool Collides(int a, int b);
    static void SetCollides(int a, int b, bool collide);
    /// The mask of layers that collide with the given one.
    static uint32_t CollisionMask(int layer);
    /// Back to the built-in names and a full matrix.
    static void Reset();
};

}  // namespace engine
