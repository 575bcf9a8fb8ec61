#pragma once
// How a text is laid out in a box: the request and the placed glyphs. Everything is in pixels
// of the size the glyphs are rasterised at, relative to the box's top-left corner, y down.

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::ui {

enum class FontStyle { Regular, Bold };
enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextLayoutRequest {
    std::string_view text;  // UTF-8; invalid bytes show as U+FFFD
    FontStyle style = FontStyle::Regular;
    int pixelSize = 32;  // 1..512
    float boxWidth = 0, boxHeight = 0;
    bool wrap = true;
    float lineSpacing = 1.0f;  // times the font's line height
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    int outlinePx = 0;  // 0: no outline glyphs
};

struct GlyphQuad {
    glm::vec2 min{0.0f}, max{0.0f};      // pixels from the box's top-left, y down
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // in its atlas page
    uint32_t atlas = 0;
};

struct TextLayout {
    int pixelSize = 0;
    std::vector<GlyphQuad> glyphs;
    /// The same glyphs grown by outlinePx, drawn behind them.
    std::vector<GlyphQuad> outlines;
    int lineCount = 0;
    /// The widest line and the block's height.
    glm::vec2 size{0.0f};
    /// Whether every line fits the box's width without breaking a word, and the block its height.
    bool fits = true;
    /// Characters that no font has (drawn as the font's empty box).
    int missingGlyphs = 0;
    /// Characters laid out (spaces and line breaks included).
    int characterCount = 0;
};

}  // namespace engine::ui
