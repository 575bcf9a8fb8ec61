#pragma once
// A UI renderer that keeps each texture's texels, as the game window's does, and applies every
// update to them: what a page sent is what it holds.

#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <vector>

namespace engine::ui::testing {

class KeepingRenderer final : public IUiRenderer {
public:
    TextureHandle CreateTexture(int width, int, UiTextureFormat format,
                                std::span<const uint8_t> pixels) override {
        textures.emplace_back(pixels.begin(), pixels.end());
        widths.push_back(width);
        bytesPerPixel.push_back(BytesPerPixel(format));
        return TextureHandle(textures.size());
    }
    void UpdateTexture(TextureHandle t, int x, int y, int width, int height,
                       std::span<const uint8_t> pixels) override {
        const size_t bpp = size_t(bytesPerPixel[t - 1]);
        for (int row = 0; row < height; ++row)
            std::copy_n(&pixels[size_t(row * width) * bpp], size_t(width) * bpp,
                        &textures[t - 1][(size_t(y + row) * size_t(widths[t - 1]) + size_t(x)) * bpp]);
    }
    void DestroyTexture(TextureHandle) override {}
    bool KeepsTextures() const override { return true; }
    void Draw(std::span<const UiVertex>, std::span<const uint32_t>, TextureHandle,
              const ScissorRect&) override {}

    std::vector<std::vector<uint8_t>> textures;
    std::vector<int> widths;
    std::vector<int> bytesPerPixel;
};

}  // namespace engine::ui::testing
