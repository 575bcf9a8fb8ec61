/*
 * Halves a picture on the CPU until it is 1 x 1, averaging each level from the one before it, not
 * from the full picture.
 */
#include "engine/render/detail/MipChain.h"

#include <algorithm>

namespace engine::detail {

std::vector<MipLevel> MipChain(std::span<const uint8_t> pixels, int width, int height, int bytesPerPixel) {
    std::vector<MipLevel> levels;
    // The loops below read through raw pointers without bounds checks, so the byte count must
    // match exactly. The sides are tested first because a negative one would wrap in the cast to
    // size_t.
    if (width < 1 || height < 1 || bytesPerPixel < 1 || bytesPerPixel > 4 ||
        pixels.size() != size_t(width) * size_t(height) * size_t(bytesPerPixel))
        return levels;
    std::span<const uint8_t> above = pixels;
    int w = width, h = height;
    const size_t bpp = size_t(bytesPerPixel);
    // A 5 x 2 picture gives 2 x 1, then 1 x 1.
    while (w > 1 || h > 1) {
        MipLevel level;
        level.width = std::max(w / 2, 1);
        level.height = std::max(h / 2, 1);
        level.pixels.resize(size_t(level.width) * size_t(level.height) * bpp);
        // Along a side of 1 the block is one texel deep: the same row (or column) twice.
        const int dx = w > 1 ? 1 : 0, dy = h > 1 ? 1 : 0;
        const size_t rowBytes = size_t(w) * bpp;
        for (int y = 0; y < level.height; ++y) {
            const uint8_t* row0 = above.data() + size_t(y * (1 + dy)) * rowBytes;
            const uint8_t* row1 = row0 + size_t(dy) * rowBytes;
            uint8_t* out = level.pixels.data() + size_t(y) * size_t(level.width) * bpp;
            for (int x = 0; x < level.width; ++x) {
                const size_t a = size_t(x * (1 + dx)) * bpp, b = a + size_t(dx) * bpp;
                // The 2 rounds to nearest: 10, 11, 11, 11 sum to 43, and 45 / 4 gives 11. Four
                // times 255 still gives 255.
                for (size_t c = 0; c < bpp; ++c)
                    out[size_t(x) * bpp + c] =
                        uint8_t((unsigned(row0[a + c]) + row0[b + c] + row1[a + c] + row1[b + c] + 2) / 4);
            }
        }
        levels.push_back(std::move(level));
        // Read from the stored level, as the move has taken the local one's pixels.
        above = levels.back().pixels;
        w = levels.back().width;
        h = levels.back().height;
    }
    return levels;
}

}  // namespace engine::detail
