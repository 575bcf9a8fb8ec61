/*
 * Accepts the renderer calls and keeps only counters, no pixels or vertices. BeginFrame restarts
 * the draw counts, while the texture counts run on across frames.
 */
#include "engine/ui/NullUiRenderer.h"

namespace engine::ui {

TextureHandle NullUiRenderer::CreateTexture(int, int, UiTextureFormat, std::span<const uint8_t>) {
    ++texturesCreated;
    ++liveTextures;
    return _next++;
}

void NullUiRenderer::UpdateTexture(TextureHandle, int, int, int, int, std::span<const uint8_t>) {
    ++textureUpdates;
}

void NullUiRenderer::DestroyTexture(TextureHandle texture) {
    // liveTextures is unsigned, so the zero check keeps it from wrapping round.
    if (texture != NO_TEXTURE && liveTextures > 0) --liveTextures;
}

void NullUiRenderer::BeginFrame(int, int) {
    drawCalls = 0;
    triangles = 0;
    previews = 0;
}

void NullUiRenderer::Draw(std::span<const UiVertex>, std::span<const uint32_t> indices, TextureHandle,
                          const ScissorRect&) {
    ++drawCalls;
    // Three indices make a triangle, so six add 2.
    triangles += indices.size() / 3;
}

void NullUiRenderer::DrawPreview(const PreviewImage&, const UiRect&, const ScissorRect&) {
    ++previews;
}

}  // namespace engine::ui
