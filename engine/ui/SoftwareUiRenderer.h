#pragma once
// A CPU renderer: rasterises the UI's triangles into an RGBA8 picture, with bilinear texture
// sampling, straight-alpha blending (as the window's blending does) and scissoring. Tests use
// it to check pixels and to write PNG pictures of screens without OpenGL.

#include "engine/ui/UiRenderer.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::ui {

class SoftwareUiRenderer : public IUiRenderer {
public:
    /// width and height in pixels (raised to at least 1); starts transparent black.
    SoftwareUiRenderer(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Fills the whole picture (sRGB colour, straight alpha, 0..1).
    void Clear(const glm::vec4& color);
    /// A vertical gradient from top to bottom, for backgrounds behind a screen.
    void ClearGradient(const glm::vec4& top, const glm::vec4& bottom);
    /// The pixel at (x, y) from the top left; transparent black outside.
    glm::u8vec4 At(int x, int y) const;
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    /// Writes the picture as a PNG file; false with the reason in *error when it fails.
    bool WritePng(const std::string& path, std::string* error = nullptr) const;

    TextureHandle CreateTexture(int width, int height, UiTextureFormat format,
                                std::span<const uint8_t> pixels) override;
    void UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                       std::span<const uint8_t> pixels) override;
    void DestroyTexture(TextureHandle texture) override;
    void Draw(std::span<const UiVertex> vertices, std::span<const uint32_t> indices, TextureHandle texture,
              const ScissorRect& scissor) override;
    void DrawPreview(const PreviewImage& widget, const UiRect& rectPx, const ScissorRect& scissor) override;

    /// Previews have no 3D picture here; they are filled with this colour (transparent: skipped).
    glm::vec4 previewColor{0.0f};

private:
    struct TextureData {
        int width = 0, height = 0;
        UiTextureFormat format = UiTextureFormat::Rgba8;
        std::vector<uint8_t> pixels;
    };
    glm::vec4 Sample(const TextureData& t, glm::vec2 uv) const;
    void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, const TextureData* texture, int x0,
                  int y0, int x1, int y1);
    void Blend(int x, int y, const glm::vec4& src);

    int _width, _height;
    std::vector<uint8_t> _pixels;
    std::unordered_map<TextureHandle, TextureData> _textures;
    TextureHandle _next = 1;
};

}  // namespace engine::ui
