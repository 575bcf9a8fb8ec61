#pragma once
// A picture kept on the CPU: RGBA8 (straight alpha, sRGB colours) or A8 (coverage only; it reads
// as white with that alpha, which suits glyph atlases and soft masks). The OpenGL backend uploads
// it on first use and again after MarkChanged().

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
    /// A picture painted when its pixels are first asked for, by `paint` (which returns width *
    /// height * BytesPerPixel(format) bytes, the same ones every time). Such a texture also lets
    /// go of its CPU copy once a backend holds its own (ReleasePixels), and paints it again when
    /// asked for, so a wallpaper is not kept twice; others keep theirs (UI pages are written in place).
    static std::shared_ptr<Texture> CreateDeferred(int width, int height, TextureFormat format,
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
    /// The CPU copy (painted again first when it was released).
    std::span<uint8_t> Pixels();
    std::span<const uint8_t> Pixels() const;
    /// False while a deferred texture's pixels are not made (never painted, or released).
    bool IsPainted() const { return !_pixels.empty() || !_repaint; }
    /// Call after writing to Pixels(): the next draw uploads the new content.
    void MarkChanged() { ++_version; }

    /// Backends only, after an upload: frees the CPU copy when it can be painted again.
    void ReleasePixels() const;
    /// Whether the CPU copy is held now.
    bool HoldsPixels() const { return !_pixels.empty(); }
    /// Paints a deferred texture now, in a frame with time to spare, so that the frame that first
    /// draws it only uploads it. Nothing to do (false) when its pixels are held, or a backend holds
    /// its copy already; true when it painted.
    bool PaintAhead() const;

    uint64_t Id() const { return _id; }
    uint64_t Version() const { return _version; }

private:
    Texture(int width, int height, TextureFormat format, std::vector<uint8_t> pixels);
    int _width, _height;
    TextureFormat _format;
    void EnsurePixels() const;

    mutable std::vector<uint8_t> _pixels;
    std::function<std::vector<uint8_t>()> _repaint;
    mutable bool _backendHolds = false;  // released once a backend held its own copy
    uint64_t _id;
    uint64_t _version = 1;
};

}  // namespace engine
