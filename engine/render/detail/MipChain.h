#pragma once
// The smaller pictures of a mipmapped texture, made on the CPU. A software rasteriser (llvmpipe)
// generates mipmaps with a blit program of its own that it builds at the first use, about a tenth
// of a second for power-of-two sizes and as much again for the first other size, and it keeps
// none of that in its shader cache: the first textured room would stall its frame by that much
// at every launch. A 2 x 2 average costs well under a millisecond for the game's textures.

#include <cstdint>
#include <span>
#include <vector>

namespace engine::detail {

struct MipLevel {
    int width = 1, height = 1;
    std::vector<uint8_t> pixels;  // width * height * bytesPerPixel, rows bottom to top as given
};

/// The levels below a width x height picture of bytesPerPixel (1..4) bytes a texel, in order down
/// to 1 x 1, sized as OpenGL sizes them (each side halved and rounded down, at least 1). Each texel
/// is the rounded mean of the two-by-two block above it (two texels, or one, along a side that is
/// already 1; an odd side's last row or column is left out, as the halved size leaves no room for
/// it). Empty for a 1 x 1 picture, or when pixels does not hold width * height * bytesPerPixel bytes.
std::vector<MipLevel> MipChain(std::span<const uint8_t> pixels, int width, int height, int bytesPerPixel);

}  // namespace engine::detail
