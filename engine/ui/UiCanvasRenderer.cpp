/*
 * Turns the UI's draw calls into calls on the current Canvas2D and maps integer handles to shared
 * render textures. Textures are created and updated independently of the canvas, so both work
 * between frames; Draw and DrawPreview need one set and otherwise return at once. Each of them
 * applies its own scissor before recording, and EndFrame clears the last one. Bad input from the
 * caller trips an assert in debug builds and is logged and skipped where asserts are compiled out.
 */
#include "engine/ui/UiCanvasRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/PreviewImage.h"

#include <algorithm>
#include <cassert>

namespace engine::ui {

namespace {

TextureFormat ToRenderFormat(UiTextureFormat f) {
    return f == UiTextureFormat::A8 ? TextureFormat::A8 : TextureFormat::Rgba8;
}

}  // namespace

TextureHandle UiCanvasRenderer::CreateTexture(int width, int height, UiTextureFormat format,
                                              std::span<const uint8_t> pixels) {
    // The size is raised before the expected byte count is worked out, so a 0 x 5 request is
    // checked as 1 x 5.
    width = std::max(width, 1);
    height = std::max(height, 1);
    const size_t expected = size_t(width) * size_t(height) * size_t(BytesPerPixel(format));
    std::vector<uint8_t> copy;
    if (!pixels.empty()) {
        if (pixels.size() == expected) {
            copy.assign(pixels.begin(), pixels.end());
        } else {
            // Negating a string literal is always false, so the assert fires whenever it is
            // reached and shows the text. Without asserts, copy stays empty and the caller still
            // gets a usable handle.
            assert(!"UiCanvasRenderer::CreateTexture: pixel count does not match the size");
            Log::Error("UI texture {} x {}: {} bytes given, {} needed; it starts transparent", width, height,
                       pixels.size(), expected);
        }
    }
    std::shared_ptr<Texture> texture =
        Texture::CreateStreamed(width, height, ToRenderFormat(format), std::move(copy));
    // Handles count up and are not reused after DestroyTexture, so a stale one is found to be
    // unknown instead of naming a newer texture.
    const TextureHandle handle = _next++;
    texture->name = "ui-texture-" + std::to_string(handle);
    texture->filter = TextureFilter::Linear;
    texture->wrap = TextureWrap::Clamp;
    texture->mipmaps = false;
    _textures.emplace(handle, std::move(texture));
    return handle;
}

void UiCanvasRenderer::UpdateTexture(TextureHandle handle, int x, int y, int width, int height,
                                     std::span<const uint8_t> pixels) {
    auto it = _textures.find(handle);
    if (it == _textures.end()) {
        assert(!"UiCanvasRenderer::UpdateTexture: unknown texture");
        Log::Error("UI texture update: there is no texture {}", handle);
        return;
    }
    Texture& t = *it->second;
    // An empty rectangle is no error, but the handle has been checked by now, so an unknown one is
    // still reported.
    if (width <= 0 || height <= 0) return;
    // The far edges are exclusive: in a texture 256 wide, x = 200 with width 56 just fits and
    // width 57 is refused.
    if (x < 0 || y < 0 || x + width > t.Width() || y + height > t.Height()) {
        assert(!"UiCanvasRenderer::UpdateTexture: rectangle outside the texture");
        Log::Error("UI texture update: {} x {} at ({}, {}) lies outside the {} x {} texture", width, height,
                   x, y, t.Width(), t.Height());
        return;
    }
    const size_t bpp = size_t(Texture::BytesPerPixel(t.Format()));
    const size_t row = size_t(width) * bpp;
    // Rows must be tightly packed: a 10 x 4 rectangle in RGBA8 needs exactly 10 * 4 * 4 = 160
    // bytes, in A8 only 40.
    if (pixels.size() != row * size_t(height)) {
        assert(!"UiCanvasRenderer::UpdateTexture: pixel count does not match the rectangle");
        Log::Error("UI texture update: {} bytes given for {} x {}, {} needed", pixels.size(), width, height,
                   row * size_t(height));
        return;
    }
    t.Write({x, y, width, height}, pixels);
}

void UiCanvasRenderer::DestroyTexture(TextureHandle handle) {
    _textures.erase(handle);
}

std::shared_ptr<Texture> UiCanvasRenderer::TextureOf(TextureHandle handle) const {
    auto it = _textures.find(handle);
    return it == _textures.end() ? nullptr : it->second;
}

// Negative sizes become 0, so an inverted clip stays an enabled, empty rectangle instead of
// reaching the canvas as a negative one.
void UiCanvasRenderer::ApplyScissor(const ScissorRect& s) {
    if (s.enabled)
        _canvas->SetScissor(
            {float(s.x), float(s.y), float(std::max(s.width, 0)), float(std::max(s.height, 0))});
    else
        _canvas->ClearScissor();
}

void UiCanvasRenderer::Draw(std::span<const UiVertex> vertices, std::span<const uint32_t> indices,
                            TextureHandle texture, const ScissorRect& scissor) {
    if (!_canvas || indices.empty()) return;
    std::shared_ptr<Texture> t;
    // For NO_TEXTURE t stays null, and that is what the canvas gets for plain colour; an unknown
    // handle skips the draw instead of passing for plain colour.
    if (texture != NO_TEXTURE) {
        t = TextureOf(texture);
        if (!t) {
            assert(!"UiCanvasRenderer::Draw: unknown texture");
            Log::Error("UI draw with texture {}, which this renderer does not have; skipped", texture);
            return;
        }
    }
    // The member vector keeps its capacity between draws, so converting the vertices seldom
    // allocates.
    _vertices.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        _vertices[i] = Vertex2D{vertices[i].position, vertices[i].uv, vertices[i].color};
    ApplyScissor(scissor);
    _canvas->DrawTriangles(_vertices, indices, t);
}

void UiCanvasRenderer::DrawPreview(const PreviewImage& widget, const UiRect& rectPx,
                                   const ScissorRect& scissor) {
    if (!_canvas) return;
    GameObject* cameraObject = widget.camera.Get();
    Camera* camera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
    if (!camera) {
        // insert reports true only for an id not yet in the set, which limits the warning to one
        // per widget even though this runs on every draw. Ids are not removed, so a widget that is
        // repaired and breaks again stays silent.
        if (_reportedPreviews.insert(widget.Id().Packed()).second)
            Log::Warning(
                "UI preview on '{}' shows nothing: its camera object {}", widget.gameObject().name,
                cameraObject ? "'" + cameraObject->name + "' has no Camera" : std::string("is missing"));
        return;
    }
    ApplyScissor(scissor);
    _canvas->DrawPreview(*camera, {rectPx.x, rectPx.y, rectPx.width, rectPx.height});
}

void UiCanvasRenderer::EndFrame() {
    if (_canvas) _canvas->ClearScissor();
}

}  // namespace engine::ui
