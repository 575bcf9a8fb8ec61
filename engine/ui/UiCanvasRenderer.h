#pragma once
// The UI's renderer for the game window: records the UI's batches into the frame's Canvas2D
// (the render system's 2D layer, in screen pixels = the play area, origin top left) and keeps
// the UI's textures as render textures (RGBA8 or A8, bilinear, clamped, no mipmaps). Their
// texels stay with the caller (a TextureAtlas keeps its page): each texture lets go of its CPU
// copy once the backend holds it, and updates go to the backend as the rectangles given.
//
// Draws go to the canvas given by SetCanvas for the current frame (UiRenderHook sets it from
// RenderSystem::DrawUi); with no canvas they are dropped. Scissors become the canvas's scissor
// for that batch and are cleared again at EndFrame, so later recorders start unclipped.
// Previews draw what the widget's camera object's Camera sees; a widget whose camera object is
// gone or has no Camera shows nothing (logged once per widget). Main thread only.

#include "engine/render/Canvas2D.h"
#include "engine/ui/UiRenderer.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine::ui {

class UiCanvasRenderer : public IUiRenderer {
public:
    /// Not owned; valid until the next SetCanvas. nullptr drops every draw.
    void SetCanvas(Canvas2D* canvas) { _canvas = canvas; }
    Canvas2D* CurrentCanvas() const { return _canvas; }

    /// A size below 1 is raised to 1; pixels of the wrong size are refused with a log line and
    /// the texture starts transparent.
    TextureHandle CreateTexture(int width, int height, UiTextureFormat format,
                                std::span<const uint8_t> pixels) override;
    /// A rectangle outside the texture, a wrong pixel count or an unknown handle: a log line and
    /// nothing changes.
    void UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                       std::span<const uint8_t> pixels) override;
    /// Unknown handles and NO_TEXTURE are ignored. A canvas that already holds the texture for
    /// this frame keeps it until the frame ends.
    void DestroyTexture(TextureHandle texture) override;
    /// The render texture or the backend behind it holds them.
    bool KeepsTextures() const override { return true; }

    void Draw(std::span<const UiVertex> vertices, std::span<const uint32_t> indices, TextureHandle texture,
              const ScissorRect& scissor) override;
    void DrawPreview(const PreviewImage& widget, const UiRect& rectPx, const ScissorRect& scissor) override;
    void EndFrame() override;

    /// The render texture behind a handle; nullptr for NO_TEXTURE and unknown handles.
    std::shared_ptr<Texture> TextureOf(TextureHandle texture) const;
    size_t LiveTextureCount() const { return _textures.size(); }

private:
    void ApplyScissor(const ScissorRect& scissor);

    Canvas2D* _canvas = nullptr;
    std::unordered_map<TextureHandle, std::shared_ptr<Texture>> _textures;
    TextureHandle _next = 1;
    std::vector<Vertex2D> _vertices;
    std::unordered_set<uint64_t> _reportedPreviews;
};

}  // namespace engine::ui
