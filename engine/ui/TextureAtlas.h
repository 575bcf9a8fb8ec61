#pragma once
// A texture page into which sprites or glyphs are packed (rows of shelves, one texel of padding
// around each item). The page uploads itself to a renderer on demand and sends only the part that
// changed since. It keeps its texels on the CPU, unless its owner can paint them again
// (SetRepaint): then the page lets go of them once a renderer that keeps its own holds the page,
// and items written later go to that renderer as they are.
//
// Every page has a process-wide id (never 0); draw batches name pages by id and UiModule turns
// ids into the renderer's handles. Main thread only.

#include "engine/ui/UiRenderer.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine::ui {

class TextureAtlas {
public:
    /// width, height in texels (at least 1).
    TextureAtlas(int width, int height, UiTextureFormat format);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    uint32_t Id() const { return _id; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    UiTextureFormat Format() const { return _format; }
    /// The whole page (painted again first when it was let go of).
    const std::vector<uint8_t>& Pixels() const;
    /// Whether the texels are held on the CPU now.
    bool HoldsPixels() const { return !_pixels.empty(); }
    /// `repaint` writes every item back into the emptied page (through Write), the same texels
    /// at the same places; it is called when the texels are asked for after the page let go of
    /// them (Pixels(), a renderer of another generation).
    void SetRepaint(std::function<void(TextureAtlas&)> repaint) { _repaint = std::move(repaint); }

    /// Room for a width x height item; its top-left texel, or nothing when the page is full.
    std::optional<glm::ivec2> Allocate(int width, int height);
    /// Copies an item's texels (rows tightly packed, the page's format) to (x, y).
    void Write(int x, int y, int width, int height, const uint8_t* texels);
    /// Empties the page (every allocation is forgotten).
    void Clear();

    /// The page's texture in the renderer of the given generation: created on first use (or after
    /// the renderer changed), updated when texels were written since.
    TextureHandle Sync(IUiRenderer& renderer, uint64_t rendererGeneration);

    /// The live page with that id, or nullptr.
    static TextureAtlas* Find(uint32_t id);

private:
    struct Patch {
        glm::ivec2 at{0}, size{0};
        std::vector<uint8_t> texels;
    };
    void EnsurePixels() const;

    uint32_t _id;
    int _width, _height;
    UiTextureFormat _format;
    mutable std::vector<uint8_t> _pixels;
    std::function<void(TextureAtlas&)> _repaint;
    mutable bool _repainting = false;
    std::vector<Patch> _patches;  // written while the texels were let go of, not yet sent
    int _shelfX = 1, _shelfY = 1, _shelfHeight = 0;
    glm::ivec2 _dirtyMin{0}, _dirtyMax{0};  // texels written since the last upload
    bool _dirty = false;
    TextureHandle _handle = NO_TEXTURE;
    IUiRenderer* _renderer = nullptr;
    uint64_t _generation = 0;
};

}  // namespace engine::ui
