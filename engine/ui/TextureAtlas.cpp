/*
 * Packs items into a page held on the CPU and keeps a renderer's copy of it up to date. Allocate
 * picks a place, Write stores texels there and records what changed, and Sync sends either the
 * whole page to a new renderer or just the pending patches and the dirty rectangle. An empty
 * _pixels marks a page that has let go of its texels; EnsurePixels then refills it through the
 * owner's repaint, which comes back in through Write.
 */
#include "engine/ui/TextureAtlas.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

namespace engine::ui {

namespace {
std::unordered_map<uint32_t, TextureAtlas*>& Registry() {
    static std::unordered_map<uint32_t, TextureAtlas*> pages;
    return pages;
}
uint32_t g_nextAtlasId = 1;
}  // namespace

// _pixels is sized from the clamped _width and _height, so those members must stay declared before
// it.
TextureAtlas::TextureAtlas(int width, int height, UiTextureFormat format)
    : _id(g_nextAtlasId++),
      _width(std::max(1, width)),
      _height(std::max(1, height)),
      _format(format),
      _pixels(size_t(_width) * size_t(_height) * size_t(BytesPerPixel(format)), 0) {
    Registry()[_id] = this;
}

TextureAtlas::~TextureAtlas() {
    Registry().erase(_id);
}

TextureAtlas* TextureAtlas::Find(uint32_t id) {
    auto it = Registry().find(id);
    return it == Registry().end() ? nullptr : it->second;
}

// Only the last shelf is open, and its tallest item sets where the next one starts. On a page 64
// wide, items of 30 x 10 land at (1, 1) and (32, 1); the third would need 63 + 30 + 1 = 94 texels,
// so it opens a shelf at y = 1 + 10 + 1 = 12.
std::optional<glm::ivec2> TextureAtlas::Allocate(int width, int height) {
    if (width <= 0 || height <= 0 || width + 2 > _width || height + 2 > _height) return std::nullopt;
    if (_shelfX + width + 1 > _width) {
        _shelfY += _shelfHeight + 1;
        _shelfX = 1;
        _shelfHeight = 0;
    }
    if (_shelfY + height + 1 > _height) return std::nullopt;
    const glm::ivec2 at(_shelfX, _shelfY);
    _shelfX += width + 1;
    _shelfHeight = std::max(_shelfHeight, height);
    return at;
}

const std::vector<uint8_t>& TextureAtlas::Pixels() const {
    EnsurePixels();
    return _pixels;
}

void TextureAtlas::EnsurePixels() const {
    if (!_pixels.empty()) return;
    _pixels.assign(size_t(_width) * size_t(_height) * size_t(BytesPerPixel(_format)), 0);
    if (!_repaint) return;
    // While this is set, Write leaves the dirty rectangle alone, so a repaint causes no upload.
    _repainting = true;
    _repaint(const_cast<TextureAtlas&>(*this));
    _repainting = false;
}

void TextureAtlas::Write(int x, int y, int width, int height, const uint8_t* texels) {
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > _width || y + height > _height) {
        assert(false && "atlas write outside the page");
        return;
    }
    const size_t bpp = size_t(BytesPerPixel(_format));
    if (_pixels.empty() && !_repainting) {
        // The renderer holds the rest of the page: only this item has to reach it.
        const size_t bytes = size_t(width) * size_t(height) * bpp;
        _patches.push_back({{x, y}, {width, height}, std::vector<uint8_t>(texels, texels + bytes)});
        return;
    }
    for (int row = 0; row < height; ++row)
        std::copy_n(texels + size_t(row) * size_t(width) * bpp, size_t(width) * bpp,
                    _pixels.data() + (size_t(y + row) * size_t(_width) + size_t(x)) * bpp);
    const glm::ivec2 lo(x, y), hi(x + width, y + height);
    if (_repainting) return;  // the texels come back as they were, nothing changed
    // One rectangle covers all writes, with hi exclusive: 10 x 10 items at (1, 1) and (40, 20)
    // give (1, 1) to (50, 30), the texels between them included.
    _dirtyMin = _dirty ? glm::min(_dirtyMin, lo) : lo;
    _dirtyMax = _dirty ? glm::max(_dirtyMax, hi) : hi;
    _dirty = true;
}

void TextureAtlas::Clear() {
    _pixels.assign(size_t(_width) * size_t(_height) * size_t(BytesPerPixel(_format)), 0);
    _patches.clear();
    _shelfX = _shelfY = 1;
    _shelfHeight = 0;
    _dirtyMin = {0, 0};
    _dirtyMax = {_width, _height};
    _dirty = true;
}

TextureHandle TextureAtlas::Sync(IUiRenderer& renderer, uint64_t rendererGeneration) {
    // The generation is compared as well as the address, since a new renderer can sit at the old
    // one's address.
    if (_handle == NO_TEXTURE || _renderer != &renderer || _generation != rendererGeneration) {
        EnsurePixels();
        _handle = renderer.CreateTexture(_width, _height, _format, _pixels);
        _renderer = &renderer;
        _generation = rendererGeneration;
        _dirty = false;
        _patches.clear();  // the repainted page holds them
        // Swapping with an empty vector frees the memory, which clear() would not have to do.
        if (_repaint && renderer.KeepsTextures()) std::vector<uint8_t>().swap(_pixels);
        return _handle;
    }
    // Patches go before the dirty rectangle: they date from when the texels were gone, so anything
    // in the rectangle is newer and has to land last.
    for (const Patch& p : _patches)
        renderer.UpdateTexture(_handle, p.at.x, p.at.y, p.size.x, p.size.y, p.texels);
    std::vector<Patch>().swap(_patches);
    if (_dirty) {
        const glm::ivec2 size = _dirtyMax - _dirtyMin;
        const size_t bpp = size_t(BytesPerPixel(_format));
        std::vector<uint8_t> region(size_t(size.x) * size_t(size.y) * bpp);
        for (int row = 0; row < size.y; ++row)
            std::copy_n(
                _pixels.data() + (size_t(_dirtyMin.y + row) * size_t(_width) + size_t(_dirtyMin.x)) * bpp,
                size_t(size.x) * bpp, region.data() + size_t(row) * size_t(size.x) * bpp);
        renderer.UpdateTexture(_handle, _dirtyMin.x, _dirtyMin.y, size.x, size.y, region);
        _dirty = false;
    }
    if (_repaint && renderer.KeepsTextures()) std::vector<uint8_t>().swap(_pixels);
    return _handle;
}

}  // namespace engine::ui
