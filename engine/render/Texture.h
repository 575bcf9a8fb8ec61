#pragma once
// A picture kept on the CPU: RGBA8 (straight alpha, sRGB colours) or A8 (coverage only; it reads
// as white with that alpha, which suits glyph atlases and soft masks). The OpenGL backend uploads
// it on first use, again after MarkChanged(), and only the changed rectangles after Write().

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

/// A rectangle of texels: x, y from the first texel of the first row.
struct TextureRect {
    int x = 0, y = 0, width = 0, height = 0;
};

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
    /// A picture whose owner keeps its own texels and sends the changes through Write (a UI page):
    /// the CPU copy goes once a backend holds the picture, and rectangles written after that are
    /// kept only until a backend takes them. Meant for one backend: another one drawing it after
    /// the copy went finds no texels (logged) and shows it transparent.
    static std::shared_ptr<Texture> CreateStreamed(int width, int height, TextureFormat format,
                                                   std::vector<uint8_t> pixels = {});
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
    void MarkChanged();
    /// Replaces a rectangle; texels holds its rows tightly packed in this format. The next draw
    /// uploads only what was written since the last one. A rectangle outside the picture or a
    /// wrong byte count is refused (false, a log line) and nothing changes.
    bool Write(const TextureRect& rect, std::span<const uint8_t> texels);

    /// Backends only. Whether what changed after `version` (one this texture had when a backend
    /// last uploaded it) is known as rectangles; otherwise the whole picture goes again.
    bool ChangesKnownSince(uint64_t version) const { return version >= _changesFrom; }
    /// Backends only: each rectangle written since the changes were last taken, with its texels
    /// (rows rowLength texels apart). Rectangles may overlap; later ones come later.
    template <typename F>
    void ForEachChange(F&& upload) const;
    /// Backends only, after an upload: forgets the changes and frees the CPU copy when it can be
    /// painted again or its owner keeps the texels (CreateStreamed).
    void ReleasePixels() const;
    /// A deferred texture's painter (empty for others): a pure function, so the pixels can be made
    /// on another thread before the first draw asks for them.
    std::function<std::vector<uint8_t>()> Painter() const { return _repaint; }
    /// Takes pixels made by Painter() ahead of use, when none are held; dropped when some are or
    /// when their size is wrong. Main thread only.
    void AdoptPixels(std::vector<uint8_t> pixels) const;
    /// Whether the CPU copy is held now.
    bool HoldsPixels() const { return !_pixels.empty(); }
    /// Paints a deferred texture now, in a frame with time to spare, so that the frame that first
    /// draws it only uploads it. Nothing to do (false) when its pixels are held, or a backend holds
    /// its copy already; true when it painted.
    bool PaintAhead() const;

    uint64_t Id() const { return _id; }
    uint64_t Version() const { return _version; }

private:
    struct Patch {
        TextureRect rect;
        std::vector<uint8_t> texels;
    };

    Texture(int width, int height, TextureFormat format, std::vector<uint8_t> pixels);
    int _width, _height;
    TextureFormat _format;
    void EnsurePixels() const;

    mutable std::vector<uint8_t> _pixels;
    std::function<std::vector<uint8_t>()> _repaint;
    bool _streamed = false;
    mutable bool _backendHolds = false;  // released once a backend held its own copy
    uint64_t _id;
    uint64_t _version = 1;
    // Changes after version _changesFrom: written into the held copy inside _changed, or kept as
    // patches while the copy is gone.
    mutable uint64_t _changesFrom = 1;
    mutable TextureRect _changed;
    mutable std::vector<Patch> _patches;
};

template <typename F>
void Texture::ForEachChange(F&& upload) const {
    const int bpp = BytesPerPixel(_format);
    if (_changed.width > 0 && !_pixels.empty())
        upload(_changed,
               _pixels.data() + (size_t(_changed.y) * size_t(_width) + size_t(_changed.x)) * size_t(bpp),
               _width);
    for (const Patch& p : _patches) upload(p.rect, p.texels.data(), p.rect.width);
}

}  // namespace engine
