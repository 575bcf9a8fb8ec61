/*
 * Turns UTF-8 text into positioned glyph quads backed by texture atlas pages. Layout decodes the
 * text, has Resolve choose a face and glyph per character, measures with Metrics and breaks lines;
 * when quads are wanted it calls Bitmap, which rasterises through FreeType and finds room with
 * Place. Lookups, advances and bitmaps are cached in Impl. A FreeType face holds one loaded glyph
 * at a time, so it must be read before the next Load on that face. When the pages run full they
 * are all wiped and the generation goes up. FitPixelSize searches for a size by running Layout
 * without quads.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/core/FileText.h"
#include "engine/core/Log.h"

#include <fcntl.h>
#include <ft2build.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

namespace engine::ui {

namespace {

constexpr int PAGE_SIZE = 1024;
// Reaching this limit makes Place wipe the atlas instead of adding a page.
constexpr int MAX_PAGES = 4;
constexpr char32_t REPLACEMENT = 0xFFFD;

// The lead byte gives the length and the following bytes add six bits each: C3 A9 becomes (3 << 6)
// | 0x29 = 0xE9. A bad lead byte, a wrong continuation byte or a sequence cut off by the end
// yields one REPLACEMENT and skips a single byte, so decoding resumes at the next one.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = uint8_t(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + size_t(len) > s.size()) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto c = uint8_t(s[i + size_t(k)]);
            if ((c >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

// Chinese and Japanese scripts break between any two characters.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}
// 0x3000 also falls in IsCjk's range, so Layout tests for a space first; otherwise it would be
// treated as a character to draw and wrap.
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
}

// A font file's bytes, which FreeType reads from for as long as a face lives: the file mapped
// read-only, so only the tables and glyphs in use come into memory (most of the 5 MiB CJK
// collection never does), or read whole when it is not a plain file.
struct FontBytes {
    // When null, the bytes are in text instead.
    const void* mapped = nullptr;
    size_t size = 0;
    std::string text;

    FontBytes() = default;
    // A copy would unmap the same memory twice, so faces share one object through a shared_ptr.
    FontBytes(const FontBytes&) = delete;
    FontBytes& operator=(const FontBytes&) = delete;
    ~FontBytes() {
        if (mapped) munmap(const_cast<void*>(mapped), size);
    }
    const FT_Byte* Data() const {
        return static_cast<const FT_Byte*>(mapped ? mapped : static_cast<const void*>(text.data()));
    }
    size_t Size() const { return mapped ? size : text.size(); }

    /// nullptr and error (naming the file) when it cannot be opened or is beyond maxBytes.
    static std::shared_ptr<const FontBytes> Open(const std::string& path, size_t maxBytes,
                                                 std::string& error) {
        auto bytes = std::make_shared<FontBytes>();
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            if (size_t(st.st_size) > maxBytes) {
                ::close(fd);
                error = "'" + path + "' is larger than " + std::to_string(maxBytes >> 20) +
                        " MiB; it is not read";
                return nullptr;
            }
            // The mapping outlives the descriptor, which can therefore be closed whether or not
            // this succeeds.
            void* at = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            ::close(fd);
            if (at != MAP_FAILED) {
                bytes->mapped = at;
                bytes->size = size_t(st.st_size);
                return bytes;
            }
        } else if (fd >= 0) {
            ::close(fd);
        }
        // Reached when the file could not be opened, is empty or not a regular file, or could not
        // be mapped; this read also supplies the error text.
        FileText::Result file = FileText::Read(path, maxBytes);
        if (!file) {
            error = file.error;
            return nullptr;
        }
        bytes->text = std::move(file.text);
        return bytes;
    }
};

// One FreeType face with the size last set on it; currentPx 0 means none yet. The two CJK entries
// share bytes but have separate faces, each with its own size and loaded glyph.
struct Face {
    FT_Face face = nullptr;
    std::shared_ptr<const FontBytes> bytes;
    bool emboldened = false;  // bold made by FreeType (the fallback font has no bold)
    int currentPx = 0;
};

struct GlyphMetrics {
    float advance = 0;
};

// left and top lead from the pen position on the baseline to the bitmap's top-left corner, with
// top counted upwards. empty also marks a glyph that could not be drawn or placed, and it is
// cached so that the work is not repeated.
struct GlyphBitmap {
    bool empty = true;
    int left = 0, top = 0, width = 0, height = 0;
    uint32_t atlas = 0;
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
};

}  // namespace

struct FontLibrary::Impl {
    FT_Library library = nullptr;
    std::vector<Face> faces;  // 0 regular, 1 bold, 2 CJK, 3 CJK emboldened
    std::vector<std::unique_ptr<TextureAtlas>> pages;
    // Goes up when the pages are wiped; quads laid out under an earlier value have UVs that no
    // longer show their glyphs.
    uint64_t generation = 0;
    std::map<std::pair<int, char32_t>, std::pair<int, FT_UInt>> charMap;  // (style, char) -> (face, glyph)
    std::map<std::tuple<int, FT_UInt, int>, GlyphMetrics> metrics;        // (face, glyph, px)
    // Doubles as the record of what is on the pages, which Repaint reads.
    std::map<std::tuple<int, FT_UInt, int, int>, GlyphBitmap> bitmaps;    // (face, glyph, px, outline)

    ~Impl() {
        // Faces go before the library that made them, and before the members are destroyed, as
        // FreeType still refers to the font bytes until then.
        for (auto& f : faces)
            if (f.face) FT_Done_Face(f.face);
        if (library) FT_Done_FreeType(library);
    }

    void Open(const FontFiles& fontFiles) {
        if (FT_Init_FreeType(&library) != 0) {
            Log::Error("ui: FreeType could not start; texts will be empty");
            library = nullptr;
            return;
        }
        const std::string* files[4] = {&fontFiles.regular, &fontFiles.bold, &fontFiles.cjk, &fontFiles.cjk};
        faces.resize(4);
        for (size_t i = 0; i < 4; ++i) {
            Face& f = faces[i];
            // The emboldened CJK face shares the plain one's bytes.
            if (i == 3 && faces[2].bytes) {
                f.bytes = faces[2].bytes;
            } else {
                std::string error;
                f.bytes = FontBytes::Open(*files[i], MAX_FONT_BYTES, error);
                if (!f.bytes) {
                    // Bold falls back to the regular face and CJK to none: texts still lay out.
                    if (i != 3) Log::Error("ui: cannot open the font ({}; install the font packages)", error);
                    continue;
                }
            }
            // FreeType reads this memory in place without copying it, which is why Face keeps
            // bytes alive.
            if (FT_New_Memory_Face(library, f.bytes->Data(), FT_Long(f.bytes->Size()), 0, &f.face) != 0) {
                f.face = nullptr;
                if (i != 3) Log::Error("ui: cannot open the font '{}': not a font FreeType reads", *files[i]);
            }
        }
        faces[3].emboldened = true;
    }

    // The regular face alone is enough: the other styles fall back to it, and Layout takes its
    // line metrics from it when there is no bold face.
    bool Available() const { return library && faces[0].face; }

    // The face must be open. The size is a setting of the face itself, so code that needs a given
    // size has to ask here first.
    FT_Face Sized(int faceIndex, int px) {
        Face& f = faces[size_t(faceIndex)];
        if (f.currentPx != px) {
            FT_Set_Pixel_Sizes(f.face, 0, FT_UInt(px));
            f.currentPx = px;
        }
        return f.face;
    }

    // The face and glyph that draw a character: the style's font, then the regular one, then CJK.
    std::pair<int, FT_UInt> Resolve(FontStyle style, char32_t c, bool& missing) {
        const int s = int(style);
        auto key = std::make_pair(s, c);
        if (auto it = charMap.find(key); it != charMap.end()) {
            missing = it->second.second == 0;
            return it->second;
        }
        const int bold = style == FontStyle::Bold;
        // Bold tries bold, regular, then emboldened CJK; regular tries its own face, then plain
        // CJK. The repeated 0 is a harmless second lookup.
        const int chain[3] = {bold ? 1 : 0, 0, bold ? 3 : 2};
        std::pair<int, FT_UInt> found{0, 0};
        for (int fi : chain) {
            if (!faces[size_t(fi)].face) continue;
            if (FT_UInt g = FT_Get_Char_Index(faces[size_t(fi)].face, FT_ULong(c))) {
                found = {fi, g};
                break;
            }
        }
        // A character no face has keeps glyph 0, the font's missing-glyph shape, taken from the
        // bold face for bold text when that is open. The outcome is cached like a hit.
        if (found.second == 0 && bold && faces[1].face) found.first = 1;
        missing = found.second == 0;
        charMap.emplace(key, found);
        return found;
    }

    // Leaves the glyph in the face's slot. Emboldening happens here, because it changes the
    // advance as well as the outline, so measuring and drawing must both go through it.
    bool Load(int faceIndex, FT_UInt glyph, int px) {
        FT_Face face = Sized(faceIndex, px);
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return false;
        if (faces[size_t(faceIndex)].emboldened) FT_GlyphSlot_Embolden(face->glyph);
        return true;
    }

    const GlyphMetrics& Metrics(int faceIndex, FT_UInt glyph, int px) {
        auto key = std::make_tuple(faceIndex, glyph, px);
        if (auto it = metrics.find(key); it != metrics.end()) return it->second;
        GlyphMetrics m;
        // FreeType advances count 64ths of a pixel, so 640 is 10 pixels. A glyph that fails to
        // load is cached with an advance of 0.
        if (Load(faceIndex, glyph, px))
            m.advance = float(faces[size_t(faceIndex)].face->glyph->advance.x) / 64.0f;
        return metrics.emplace(key, m).first->second;
    }

    // The first pass tries the existing pages; if none has room it adds a page or, at the limit,
    // wipes them all, and the second pass tries again. The very first glyph therefore takes both
    // passes. On success b gets the page and its UVs: a position of (256, 512) gives a uvMin of
    // (0.25, 0.5).
    bool Place(int w, int h, const std::vector<uint8_t>& texels, GlyphBitmap& b) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            for (auto& page : pages)
                if (auto at = page->Allocate(w, h)) {
                    page->Write(at->x, at->y, w, h, texels.data());
                    b.atlas = page->Id();
                    b.uvMin = glm::vec2(*at) / float(PAGE_SIZE);
                    b.uvMax = glm::vec2(*at + glm::ivec2(w, h)) / float(PAGE_SIZE);
                    return true;
                }
            if (pages.size() < MAX_PAGES) {
                pages.push_back(std::make_unique<TextureAtlas>(PAGE_SIZE, PAGE_SIZE, UiTextureFormat::A8));
                // The callback keeps this pointer, so Impl must stay at one address; it is held by
                // a unique_ptr.
                pages.back()->SetRepaint([this](TextureAtlas& page) { Repaint(page); });
                continue;
            }
            // Every page is full: start again; glyphs still in use are rasterised anew.
            for (auto& page : pages) page->Clear();
            // Must go together with clearing the pages, or cached entries would point at wiped
            // texels.
            bitmaps.clear();
            ++generation;
        }
        return false;
    }

    const GlyphBitmap& Bitmap(int faceIndex, FT_UInt glyph, int px, int outline) {
        auto key = std::make_tuple(faceIndex, glyph, px, outline);
        if (auto it = bitmaps.find(key); it != bitmaps.end()) return it->second;
        // Filled as a local and stored only after Place, which may clear the map. For the same
        // reason, a returned reference is good only until a later Bitmap call wipes the atlas.
        GlyphBitmap b;
        std::vector<uint8_t> texels;
        if (Rasterise(faceIndex, glyph, px, outline, b, texels))
            b.empty = !Place(b.width, b.height, texels, b);
        return bitmaps.emplace(key, b).first->second;
    }

    // A glyph's coverage (grown by outline pixels) and its placement; false when it draws nothing.
    bool Rasterise(int faceIndex, FT_UInt glyph, int px, int outline, GlyphBitmap& b,
                   std::vector<uint8_t>& texels) {
        if (!Load(faceIndex, glyph, px)) return false;
        FT_GlyphSlot slot = faces[size_t(faceIndex)].face->glyph;
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.width == 0 ||
            slot->bitmap.rows == 0)
            return false;
        const FT_Bitmap& bm = slot->bitmap;
        const int w = int(bm.width), h = int(bm.rows);
        texels.assign(size_t(w) * size_t(h), 0);
        for (int y = 0; y < h; ++y) {
            const uint8_t* row =
                bm.pitch >= 0 ? bm.buffer + y * bm.pitch : bm.buffer + (h - 1 - y) * -bm.pitch;
            // Copied row by row, since a FreeType row may be padded beyond its width.
            std::copy_n(row, w, texels.data() + size_t(y) * size_t(w));
        }
        b.left = slot->bitmap_left;
        b.top = slot->bitmap_top;
        b.width = w;
        b.height = h;
        if (outline > 0) {
            texels = Dilate(texels, b.width, b.height, outline);
            // The grown bitmap starts earlier on both axes, so it stays centred on the plain
            // glyph: with an outline of 2, a 10 x 12 bitmap becomes 14 x 16.
            b.left -= outline;
            b.top += outline;
            b.width += 2 * outline;
            b.height += 2 * outline;
        }
        return true;
    }

    // Writes every glyph kept on a page back into it, where it was placed.
    void Repaint(TextureAtlas& page) {
        for (const auto& [key, placed] : bitmaps) {
            if (placed.empty || placed.atlas != page.Id()) continue;
            const auto [faceIndex, glyph, px, outline] = key;
            GlyphBitmap b;
            std::vector<uint8_t> texels;
            // A different size would not match the rectangle reserved on the page, so such a glyph
            // is skipped. Rasterise leaves the bitmaps map alone, which keeps this loop valid.
            if (!Rasterise(faceIndex, glyph, px, outline, b, texels) || b.width != placed.width ||
                b.height != placed.height)
                continue;
            const glm::ivec2 at = glm::ivec2(glm::round(placed.uvMin * float(PAGE_SIZE)));
            page.Write(at.x, at.y, b.width, b.height, texels.data());
        }
    }

    // Grows a coverage bitmap by r pixels with a round pen (for outlines).
    static std::vector<uint8_t> Dilate(const std::vector<uint8_t>& in, int w, int h, int r) {
        const int ow = w + 2 * r, oh = h + 2 * r;
        std::vector<uint8_t> out(size_t(ow) * size_t(oh), 0);
        std::vector<std::pair<glm::ivec2, float>> pen;
        for (int dy = -r - 1; dy <= r + 1; ++dy)
            for (int dx = -r - 1; dx <= r + 1; ++dx) {
                // The pen is a disc with a soft rim. For r = 2 an offset of (1, 0) weighs 1, (2,
                // 0) weighs 0.5 and (2, 1) weighs 2.5 - 2.24 = 0.26.
                const float weight =
                    std::clamp(float(r) + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
                if (weight > 0) pen.push_back({{dx, dy}, weight});
            }
        for (int y = 0; y < oh; ++y)
            for (int x = 0; x < ow; ++x) {
                float best = 0;
                for (auto& [d, weight] : pen) {
                    const int sx = x - r + d.x, sy = y - r + d.y;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    // Takes the strongest pen point instead of the sum, so overlapping coverage
                    // cannot exceed 255.
                    best = std::max(best, float(in[size_t(sy) * size_t(w) + size_t(sx)]) * weight);
                }
                out[size_t(y) * size_t(ow) + size_t(x)] = uint8_t(std::lround(best));
            }
        return out;
    }
};

FontLibrary& FontLibrary::Shared() {
    // Built on first use, which opens the font files. Layout changes the caches without a lock, so
    // calls on one library must not overlap.
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : FontLibrary(FontFiles{}) {}

FontLibrary::FontLibrary(const FontFiles& files) : _impl(std::make_unique<Impl>()) {
    _impl->Open(files);
}

// Defined here because the unique_ptr needs the complete Impl to delete it.
FontLibrary::~FontLibrary() = default;

bool FontLibrary::IsAvailable() const {
    return _impl->Available();
}

const std::vector<std::unique_ptr<TextureAtlas>>& FontLibrary::Pages() const {
    return _impl->pages;
}

uint64_t FontLibrary::Generation() const {
    return _impl->generation;
}

// Works in four steps: characters to items, items to lines, lines to the block size and fits, and
// lastly lines to quads relative to the box's top-left corner, y down. With no usable font or
// empty text, only pixelSize is set and the rest of out keeps its defaults.
void FontLibrary::Layout(const TextLayoutRequest& request, TextLayout& out, bool withGlyphs) {
    out = TextLayout{};
    const int px = std::clamp(request.pixelSize, 1, 512);
    out.pixelSize = px;
    if (!_impl->Available() || request.text.empty()) return;

    struct Item {
        char32_t c;
        int face;
        FT_UInt glyph;
        float advance;  // including kerning with the previous character
    };
    const std::vector<char32_t> chars = DecodeUtf8(request.text);
    out.characterCount = int(chars.size());
    std::vector<Item> items;
    items.reserve(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i] == '\t' ? U' ' : chars[i];
        if (c == '\n' || c == '\r') {
            // Line ends become items without width, so item indices stay equal to character
            // indices.
            items.push_back({c, 0, 0, 0});
            continue;
        }
        bool missing = false;
        auto [face, glyph] = _impl->Resolve(request.style, c, missing);
        if (missing) ++out.missingGlyphs;
        float advance = _impl->Metrics(face, glyph, px).advance;
        if (!items.empty() && items.back().face == face && items.back().glyph != 0 &&
            FT_HAS_KERNING(_impl->faces[size_t(face)].face)) {
            FT_Vector k{};
            if (FT_Get_Kerning(_impl->faces[size_t(face)].face, items.back().glyph, glyph, FT_KERNING_DEFAULT,
                               &k) == 0)
                advance += float(k.x) / 64.0f;
        }
        items.push_back({c, face, glyph, advance});
    }

    // Greedy line breaking: at spaces, around CJK characters, after hyphens; a word longer than
    // the line is cut where it overflows.
    struct Line {
        size_t begin, end;  // items [begin, end), trailing spaces left out
        float width;
    };
    std::vector<Line> lines;
    // Trailing spaces are trimmed so that they do not push centred or right-aligned text aside.
    // The first item counts its plain advance, as it has no neighbour on this line to kern with.
    auto pushLine = [&](size_t begin, size_t end) {
        while (end > begin && (IsSpace(items[end - 1].c) || items[end - 1].c == '\r')) --end;
        float w = 0;
        for (size_t k = begin; k < end; ++k)
            if (items[k].c != '\r')
                w +=
                    k == begin ? _impl->Metrics(items[k].face, items[k].glyph, px).advance : items[k].advance;
        lines.push_back({begin, end, w});
    };
    const bool wrap = request.wrap && request.boxWidth > 0;
    bool cutWord = false;
    constexpr size_t NONE = SIZE_MAX;
    size_t i = 0;
    while (true) {
        const size_t begin = i;
        float width = 0;
        // breakEnd is where this line would stop and breakNext where the next would start, with
        // the dropped spaces in between. For "ab  cd" with two spaces they are 2 and 4, so an
        // overflow at d gives the lines "ab" and "cd".
        size_t breakEnd = NONE, breakNext = 0;
        bool ended = false, soft = false;
        for (size_t j = begin; j < items.size(); ++j) {
            const Item& it = items[j];
            if (it.c == '\n') {
                pushLine(begin, j);
                i = j + 1;
                ended = true;
                break;
            }
            if (it.c == '\r') continue;
            if (IsSpace(it.c)) {
                if (j == begin || !IsSpace(items[j - 1].c)) breakEnd = j;
                breakNext = j + 1;
                width += it.advance;
                continue;
            }
            // Requiring j > begin puts at least one character on a line, so a box narrower than a
            // glyph cannot stall the loop. Half a pixel of slack absorbs rounding.
            if (wrap && j > begin && width + it.advance > request.boxWidth + 0.5f) {
                if (IsCjk(it.c)) {
                    breakEnd = j;
                    breakNext = j;
                }
                // A break at begin would give an empty line, so leading spaces do not count as a
                // place to break.
                if (breakEnd != NONE && breakEnd > begin) {
                    pushLine(begin, breakEnd);
                    i = breakNext;
                } else {
                    pushLine(begin, j);
                    // Makes the result report that it does not fit, which steers FitPixelSize to a
                    // smaller size.
                    cutWord = true;
                    i = j;
                }
                ended = soft = true;
                break;
            }
            width += it.advance;
            if (IsCjk(it.c) || it.c == '-' || (j + 1 < items.size() && IsCjk(items[j + 1].c))) {
                breakEnd = j + 1;
                breakNext = j + 1;
            }
        }
        // The last line, possibly empty: "a" followed by a newline gives two lines. As a line is
        // pushed on each round, lines.size() - 1 below cannot wrap around.
        if (!ended) {
            pushLine(begin, items.size());
            break;
        }
        // A wrapped line's next line does not start with the spaces it broke at.
        if (soft)
            while (i < items.size() && IsSpace(items[i].c)) ++i;
    }

    // Line metrics come from the style's own face, so a fallback character does not change the
    // spacing.
    FT_Face primary = _impl->Sized(request.style == FontStyle::Bold && _impl->faces[1].face ? 1 : 0, px);
    const float ascender = float(primary->size->metrics.ascender) / 64.0f;
    const float descender = float(primary->size->metrics.descender) / 64.0f;
    const float lineHeight = float(primary->size->metrics.height) / 64.0f * request.lineSpacing;
    // The descender is negative, so subtracting it adds the part below the baseline. Ascender 15,
    // descender -4 and line height 22 over three lines give 2 * 22 + 19 = 63.
    const float blockHeight = lineHeight * float(lines.size() - 1) + (ascender - descender);
    float widest = 0;
    for (auto& l : lines) widest = std::max(widest, l.width);
    out.lineCount = int(lines.size());
    out.size = {widest, blockHeight};
    // A boxWidth of 0 or less sets no width limit, while the height is compared as given.
    // Unwrapped text that is too wide is caught just below.
    out.fits = !cutWord && blockHeight <= request.boxHeight + 0.5f &&
               (!request.wrap || widest <= request.boxWidth + 0.5f || request.boxWidth <= 0);
    if (!request.wrap && request.boxWidth > 0 && widest > request.boxWidth + 0.5f) out.fits = false;
    // Measuring stops before any bitmap is made, so it cannot fill or wipe the atlas.
    if (!withGlyphs) return;

    float top = 0;
    if (request.vertical == VerticalAlign::Middle) top = (request.boxHeight - blockHeight) * 0.5f;
    if (request.vertical == VerticalAlign::Bottom) top = request.boxHeight - blockHeight;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        // Rounded to whole pixels so that glyph texels line up with screen pixels vertically.
        const float baseline = std::round(top + ascender + lineHeight * float(li));
        float x = 0;
        if (request.horizontal == HorizontalAlign::Center) x = (request.boxWidth - l.width) * 0.5f;
        if (request.horizontal == HorizontalAlign::Right) x = request.boxWidth - l.width;
        x = std::round(x);
        for (size_t k = l.begin; k < l.end; ++k) {
            const Item& it = items[k];
            if (it.c == '\n' || it.c == '\r') continue;
            if (k > l.begin) x += it.advance - _impl->Metrics(it.face, it.glyph, px).advance;  // kerning
            auto quad = [&](int outline, std::vector<GlyphQuad>& into) {
                const GlyphBitmap& b = _impl->Bitmap(it.face, it.glyph, px, outline);
                if (b.empty) return;
                GlyphQuad q;
                // x keeps its fraction and is rounded per glyph, so rounding errors do not build
                // up along the line. With a baseline of 30 and a top of 12 the quad starts at y =
                // 18.
                q.min = {std::round(x) + float(b.left), baseline - float(b.top)};
                q.max = q.min + glm::vec2(b.width, b.height);
                q.uvMin = b.uvMin;
                q.uvMax = b.uvMax;
                q.atlas = b.atlas;
                into.push_back(q);
            };
            if (!IsSpace(it.c)) {
                if (request.outlinePx > 0) quad(request.outlinePx, out.outlines);
                quad(0, out.glyphs);
            }
            // The kerning part of it.advance was added before drawing, so the plain advance
            // completes it. Spaces reach this line too, without a quad.
            x += _impl->Metrics(it.face, it.glyph, px).advance;
        }
    }
}

// Binary search for the largest size that fits, assuming that a size fits whenever a larger one
// does. For 10 to 40 it tries 25 first, then 33 if that fits or 17 if not. When no tried size
// fits, it returns minPx. request is taken by value because its pixelSize is overwritten.
int FontLibrary::FitPixelSize(TextLayoutRequest request, int minPx, int maxPx) {
    minPx = std::clamp(minPx, 1, 512);
    maxPx = std::clamp(maxPx, minPx, 512);
    TextLayout probe;
    int lo = minPx, hi = maxPx, best = minPx;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        request.pixelSize = mid;
        Layout(request, probe, false);
        if (probe.fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace engine::ui
