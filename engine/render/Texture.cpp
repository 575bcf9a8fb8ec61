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
    const size_t expected = size_t(width) * size_t(height) * size_t(BytesPerPixel(format));
    if (!pixels.empty() && pixels.size() != expected) {
        assert(!"Texture::Create: pixel buffer size does not match width * height * bytes per pixel");
        Log::Error("Texture::Create: {} bytes given for a {} x {} texture that needs {}", pixels.size(),
                   width, height, expected);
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

void Texture::ReleasePixels() const {
    if (!_repaint) return;
    std::vector<uint8_t>().swap(_pixels);
    _backendHolds = true;
}

bool Texture::PaintAhead() const {
    if (!_repaint || !_pixels.empty() || _backendHolds) return false;
    EnsurePixels();
    return true;
}

void Texture::EnsurePixels() const {
    if (!_pixels.empty() || !_repaint) return;
    _pixels = _repaint();
    const size_t expected = size_t(_width) * size_t(_height) * size_t(BytesPerPixel(_format));
    if (_pixels.size() != expected) {
        Log::Error("Texture '{}' painted again with {} bytes instead of {}; it reads as transparent", name,
                   _pixels.size(), expected);
        _pixels.assign(expected, 0);
    }
}

Texture::~Texture() {
    detail::GpuReleaseQueue::TextureReleased(_id);
}

}  // namespace engine
