/*
 * Keeps a picture's texels on the CPU, makes them on demand and records what changed until an
 * upload has taken it. Pixels() goes through EnsurePixels, which runs a deferred texture's painter
 * when the copy is missing. Write and MarkChanged raise _version, while _changesFrom is the
 * version after which changes are known as rectangles. A written rectangle is recorded in _changed
 * when a CPU copy is held and in _patches otherwise. ReleasePixels clears both, so it has to come
 * after the upload that reads them.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/detail/GpuReleaseQueue.h"

#include <algorithm>
#include <cassert>

namespace engine {

std::shared_ptr<Texture> Texture::Create(int width, int height, TextureFormat format,
                                         std::vector<uint8_t> pixels) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Widened before multiplying: 30000 x 30000 RGBA8 needs 3.6 billion bytes, more than a 32-bit
    // int holds.
    const size_t expected = size_t(width) * size_t(height) * size_t(BytesPerPixel(format));
    if (!pixels.empty() && pixels.size() != expected) {
        assert(!"Texture::Create: pixel buffer size does not match width * height * bytes per pixel");
        Log::Error("Texture::Create: {} bytes given for a {} x {} texture that needs {}", pixels.size(),
                   width, height, expected);
        // Reached where asserts are compiled out: the wrong buffer is dropped and the picture
        // starts zeroed.
        pixels.clear();
    }
    if (pixels.empty()) pixels.assign(expected, 0);
    return std::shared_ptr<Texture>(new Texture(width, height, format, std::move(pixels)));
}

std::shared_ptr<Texture> Texture::CreateDeferred(int width, int height, TextureFormat format,
                                                 std::function<std::vector<uint8_t>()> paint) {
    auto t = std::shared_ptr<Texture>(new Texture(std::max(width, 1), std::max(height, 1), format, {}));
    t->_repaint = std::move(paint);
    return t;
}

std::shared_ptr<Texture> Texture::CreateStreamed(int width, int height, TextureFormat format,
                                                 std::vector<uint8_t> pixels) {
    auto t = Create(width, height, format, std::move(pixels));
    t->_streamed = true;
    return t;
}

Texture::Texture(int width, int height, TextureFormat format, std::vector<uint8_t> pixels)
    : _width(width),
      _height(height),
      _format(format),
      _pixels(std::move(pixels)),
      _id(detail::GpuReleaseQueue::NextId()) {}

std::span<uint8_t> Texture::Pixels() {
    EnsurePixels();
    return _pixels;
}

std::span<const uint8_t> Texture::Pixels() const {
    EnsurePixels();
    return _pixels;
}

void Texture::MarkChanged() {
    ++_version;
    // Moving _changesFrom up to the new version forces a whole upload: after going from 3 to 4,
    // ChangesKnownSince(3) is false. Write raises _version alone, so a backend at 4 can still take
    // rectangles.
    _changesFrom = _version;
    _changed = {};
    _patches.clear();
}

bool Texture::Write(const TextureRect& r, std::span<const uint8_t> texels) {
    if (r.width <= 0 || r.height <= 0) return true;
    if (r.x < 0 || r.y < 0 || r.x + r.width > _width || r.y + r.height > _height) {
        Log::Error("Texture '{}': {} x {} at ({}, {}) lies outside its {} x {} texels; not written", name,
                   r.width, r.height, r.x, r.y, _width, _height);
        return false;
    }
    const size_t row = size_t(r.width) * size_t(BytesPerPixel(_format));
    if (texels.size() != row * size_t(r.height)) {
        Log::Error("Texture '{}': {} bytes given for a {} x {} rectangle that needs {}; not written", name,
                   texels.size(), r.width, r.height, row * size_t(r.height));
        return false;
    }
    ++_version;
    // A held copy, or one that can be painted again, is edited in place. A streamed texture whose
    // copy has gone queues a patch instead.
    if (!_pixels.empty() || (_repaint && !_streamed)) {
        EnsurePixels();
        _repaint = nullptr;  // painting again would lose what is written now
        const size_t stride = size_t(_width) * size_t(BytesPerPixel(_format));
        for (int y = 0; y < r.height; ++y)
            std::copy_n(
                texels.data() + size_t(y) * row, row,
                _pixels.data() + size_t(r.y + y) * stride + size_t(r.x) * size_t(BytesPerPixel(_format)));
        if (_changed.width <= 0) {
            _changed = r;
        } else {
            // _changed grows to the box around both rectangles: 10 x 10 at (0, 0) with 4 x 4 at
            // (20, 5) gives 24 x 10 at (0, 0). The far edges are taken before x and y move, since
            // they depend on the old origin.
            const int x1 = std::max(_changed.x + _changed.width, r.x + r.width);
            const int y1 = std::max(_changed.y + _changed.height, r.y + r.height);
            _changed.x = std::min(_changed.x, r.x);
            _changed.y = std::min(_changed.y, r.y);
            _changed.width = x1 - _changed.x;
            _changed.height = y1 - _changed.y;
        }
    } else {
        _patches.push_back({r, std::vector<uint8_t>(texels.begin(), texels.end())});
    }
    return true;
}

void Texture::ReleasePixels() const {
    _changesFrom = _version;
    _changed = {};
    std::vector<Patch>().swap(_patches);
    // Swapping with an empty vector gives the memory back, which clear() need not do. Textures
    // with neither a painter nor the streamed flag keep their texels, as nothing here could
    // restore them.
    if (_repaint || _streamed) std::vector<uint8_t>().swap(_pixels);
    if (_repaint) _backendHolds = true;
}

void Texture::AdoptPixels(std::vector<uint8_t> pixels) const {
    // Painted ahead, but a draw painted, uploaded and let go of it meanwhile: nothing to keep.
    if (_backendHolds) return;
    const size_t expected = size_t(_width) * size_t(_height) * size_t(BytesPerPixel(_format));
    // Filled only when empty, so texels written since the painter was started are not overwritten.
    if (_pixels.empty() && pixels.size() == expected) _pixels = std::move(pixels);
}

bool Texture::PaintAhead() const {
    if (!_repaint || !_pixels.empty() || _backendHolds) return false;
    EnsurePixels();
    return true;
}

void Texture::EnsurePixels() const {
    if (!_pixels.empty()) return;
    if (_streamed) {
        // Only a second backend asks for the whole picture after the first took it.
        Log::Error(
            "Texture '{}' was handed to a backend already and keeps no texels; it reads as transparent",
            name);
        _pixels.assign(size_t(_width) * size_t(_height) * size_t(BytesPerPixel(_format)), 0);
        _patches.clear();
        return;
    }
    if (!_repaint) return;
    _pixels = _repaint();
    const size_t expected = size_t(_width) * size_t(_height) * size_t(BytesPerPixel(_format));
    if (_pixels.size() != expected) {
        Log::Error("Texture '{}' painted again with {} bytes instead of {}; it reads as transparent", name,
                   _pixels.size(), expected);
        // The copy must have the full size, because Write and ForEachChange compute offsets into
        // it from the width and height.
        _pixels.assign(expected, 0);
    }
}

Texture::~Texture() {
    // Only the id is passed on, since the object is gone once this returns.
    detail::GpuReleaseQueue::TextureReleased(_id);
}

}  // namespace engine
