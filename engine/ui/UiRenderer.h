#pragma once
// What the UI needs from a renderer: textures uploaded from pixel buffers and batches of
// textured, coloured triangles in window pixels (origin top left, y down), drawn in the order
// given, each later one over the earlier ones.
//
// Colours are sRGB with straight alpha and multiply the texture; an A8 texture reads as white
// with its alpha; texture 0 (NO_TEXTURE) draws the plain vertex colour. The OpenGL adapter,
// NullUiRenderer (headless) and SoftwareUiRenderer (tests, PNG pictures) implement it.

#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>

namespace engine::ui {

class PreviewImage;

using TextureHandle = uint32_t;
constexpr TextureHandle NO_TEXTURE = 0;

enum class UiTextureFormat { Rgba8, A8 };

constexpr int BytesPerPixel(UiTextureFormat f) {
    return f == UiTextureFormat::Rgba8 ? 4 : 1;
}

struct UiVertex {
    glm::vec2 position{0.0f};  // window pixels
    glm::vec2 uv{0.0f};        // (0, 0) is the first texel of the texture's first row
    glm::vec4 color{1.0f};     // sRGB, straight alpha
};

/// The part of the window a batch may draw into, in window pixels; disabled draws anywhere.
struct ScissorRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool enabled = false;
    friend bool operator==(const ScissorRect&, const ScissorRect&) = default;
};

class IUiRenderer {
public:
    virtual ~IUiRenderer() = default;

    /// pixels holds width * height * BytesPerPixel(format) bytes, first row first (empty: all
    /// zero). Returns a handle other than NO_TEXTURE.
    virtual TextureHandle CreateTexture(int width, int height, UiTextureFormat format,
                                        std::span<const uint8_t> pixels) = 0;
    /// Replaces a sub-rectangle (x, y from the first row); pixels holds its rows tightly packed.
    virtual void UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                               std::span<const uint8_t> pixels) = 0;
    virtual void DestroyTexture(TextureHandle texture) = 0;
    /// Whether the renderer holds each texture's texels itself until the texture is destroyed,
    /// so the caller need not keep a copy to create it again.
    virtual bool KeepsTextures() const { return false; }

    /// Called once per frame before the first Draw, with the window's size in pixels.
    virtual void BeginFrame(int /*widthPx*/, int /*heightPx*/) {}
    /// Triangles: three indices each, every index < vertices.size().
    virtual void Draw(std::span<const UiVertex> vertices, std::span<const uint32_t> indices,
                      TextureHandle texture, const ScissorRect& scissor) = 0;
    /// A 3D preview: draws what the widget's camera sees into rectPx (window pixels) at this
    /// point of the order. Renderers without 3D ignore it.
    virtual void DrawPreview(const PreviewImage& /*widget*/, const UiRect& /*rectPx*/,
                             const ScissorRect& /*scissor*/) {}
    virtual void EndFrame() {}
};

}  // namespace engine::ui
