#pragma once
// A picture kept on the CPU: RGBA8 (straight alpha, sRGB colours) or A8 (coverage only; it reads
// as white with that alpha, which suits glyph atlases and soft masks). The OpenGL backend uploads
// it on first use and again after MarkChanged(). A painted texture (CreatePainted) knows its size
// at once and makes its pixels only when something first reads them: a renderer that draws
// nothing (headless) never pays for them.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class TextureFormat { Rgba8, A8 };
enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Repeat, Clamp };

class Texture {
public:
    /// width and height >= 1 (smaller values are raised to 1). pixels must hold
    /// width * height * BytesPerPixel(format) bytes; empty means transparent black.
    static std::shared_ptr<Texture> Create(int width, int height, TextureFormat format,
                                           std::vector<uint8_t> pixels = {});
    /// A texture whose pixels paint() makes on the first call to Pixels(), once. paint must return
    /// width * height * BytesPerPixel(format) bytes (anything else reads as transparent black)
    /// and give the same bytes whenever it is called; it runs on the thread that reads Pixels().
    static std::shared_ptr<Texture> CreatePainted(int width, int height, TextureFormat format,
                                                  std::function<std::vector<uint8_t>()> paint);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static constexpr int BytesPerPixel(TextureFormat f) { return f == TextureFormat::Rgba8 ? 4 : 1; }

    std::string name;
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Repeat;
    /// Mipmaps for textures seen at a slant (walls, floors); off for UI pictures and atlases.
    bool mipmaps = true;

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const { return _format; }
    /// The pixels, row after row from the top; paints a painted texture on the first call.
    std::span<uint8_t> Pixels() {
        if (_paint) Paint();
        return _pixels;
    }
    std::span<const uint8_t> Pixels() const {
        if (_paint) Paint();
        return _pixels;
    }
    /// False while a painted texture's pixels are still to be made.
    bool IsPainted() const { return !_paint; }
    /// Call after writing to Pixels(): the next draw uploads the new content.
    void MarkChanged() { ++_version; }

    uint64_t Id() const { return _id; }
    uint64_t Version() const { return _version; }

private:
    Texture(int width, int height, TextureFormat format, std::vector<uint8_t> pixels);
    void Paint() const;
    int _width, _height;
    TextureFormat _format;
    mutable std::vector<uint8_t> _pixels;
    mutable std::function<std::vector<uint8_t>()> _paint;
    uint64_t _id;
    uint64_t _version = 1;
};

}  // namespace engine
