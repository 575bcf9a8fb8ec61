#pragma once
// A renderer that draws nothing and counts what it was given (headless runs and tests).

#include "engine/ui/UiRenderer.h"

#include <cstddef>

namespace engine::ui {

class NullUiRenderer : public IUiRenderer {
public:
    TextureHandle CreateTexture(int width, int height, UiTextureFormat format,
                                std::span<const uint8_t> pixels) override;
    void UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                       std::span<const uint8_t> pixels) override;
    void DestroyTexture(TextureHandle texture) override;
    void BeginFrame(int widthPx, int heightPx) override;
    void Draw(std::span<const UiVertex> vertices, std::span<const uint32_t> indices, TextureHandle texture,
              const ScissorRect& scissor) override;
    void DrawPreview(const PreviewImage& widget, const UiRect& rectPx, const ScissorRect& scissor) override;

    // Counts of the last frame (since BeginFrame).
    size_t drawCalls = 0;
    size_t triangles = 0;
    size_t previews = 0;
    // Counts since creation.
    size_t texturesCreated = 0;
    size_t textureUpdates = 0;
    size_t liveTextures = 0;

private:
    TextureHandle _next = 1;
};

}  // namespace engine::ui
