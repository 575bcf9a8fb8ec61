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

std::shared_ptr<Texture> Texture::CreatePainted(int width, int height, TextureFormat format,
                                                std::function<std::vector<uint8_t>()> paint) {
    auto texture = std::shared_ptr<Texture>(
        new Texture(std::max(width, 1), std::max(height, 1), format, std::vector<uint8_t>{}));
    texture->_paint = std::move(paint);
    if (!texture->_paint) texture->Paint();
    return texture;
}

void Texture::Paint() const {
    const size_t expected = size_t(_width) * size_t(_height) * size_t(BytesPerPixel(_format));
    std::function<std::vector<uint8_t>()> paint = std::move(_paint);
    _paint = nullptr;
    if (paint) _pixels = paint();
    if (_pixels.size() != expected) {
        if (paint)
            Log::Error("texture '{}': {} bytes painted for a {} x {} texture that needs {}", name,
                       _pixels.size(), _width, _height, expected);
        _pixels.assign(expected, 0);
    }
}

Texture::Texture(int width, int height, TextureFormat format, std::vector<uint8_t> pixels)
    : _width(width),
      _height(height),
      _format(format),
      _pixels(std::move(pixels)),
      _id(detail::GpuReleaseQueue::NextId()) {}

Texture::~Texture() {
    detail::GpuReleaseQueue::TextureReleased(_id);
}

}  // namespace engine
