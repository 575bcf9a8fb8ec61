#pragma once
// The fonts: DejaVu Sans (regular and bold) for Latin, Greek and Cyrillic, with WenQuanYi Micro
// Hei behind them for Chinese (made bold by FreeType when bold is asked). Glyphs are rasterised
// with FreeType on first use at each pixel size into A8 atlas pages and kept.
//
// Missing font files, and ones beyond MAX_FONT_BYTES, are logged once: bold then falls back to
// the regular font, and without the regular font texts lay out empty. Main thread only.

#include "engine/ui/TextLayout.h"
#include "engine/ui/TextureAtlas.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

class FontLibrary {
public:
    static constexpr const char* REGULAR_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    /// The largest font file read (DejaVu Sans is under 1 MiB, the CJK collection about 5 MiB).
    static constexpr size_t MAX_FONT_BYTES = size_t(16) << 20;

    struct FontFiles {
        std::string regular = REGULAR_FONT;
        std::string bold = BOLD_FONT;
        std::string cjk = CJK_FONT;
    };

    static FontLibrary& Shared();
    /// The fonts above.
    FontLibrary();
    /// Other font files (tests).
    explicit FontLibrary(const FontFiles& files);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Whether the main font could be opened.
    bool IsAvailable() const;

    /// Lays a text out in its box. With withGlyphs the glyphs are rasterised and quads made;
    /// without, only the measures (size, lines, fits) are filled in.
    void Layout(const TextLayoutRequest& request, TextLayout& out, bool withGlyphs = true);
    /// The largest pixel size in [minPx, maxPx] at which the text fits its box (minPx when none).
    int FitPixelSize(TextLayoutRequest request, int minPx, int maxPx);

    const std::vector<std::unique_ptr<TextureAtlas>>& Pages() const;
    /// Changes when the glyph pages were emptied (all full): layouts made before must be redone.
    uint64_t Generation() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine::ui
