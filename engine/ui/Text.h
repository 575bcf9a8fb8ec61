#pragma once
// A text in a rectangle: UTF-8, wrapped at the rectangle's width, aligned in it, optionally
// shrunk to fit, with an outline or a shadow for reading over busy pictures.
//
// Sizes are reference units (fontSize 60 is 60 units from line to line, near enough), turned
// into whole pixels for the window's scale, so glyphs are rasterised at the size they show.
// Best fit uses the largest size between minSize and maxSize at which the wrapped text fits the
// rectangle without cutting a word (minSize when nothing fits); fontSize is then unused.
// Texts do not catch the pointer unless raycastTarget is set.

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace engine::ui {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 48.0f;
    FontStyle fontStyle = FontStyle::Regular;
    HorizontalAlign alignment = HorizontalAlign::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool bestFit = false;
    float minSize = 16.0f;
    float maxSize = 48.0f;
    /// An outline outlineWidth units wide around every glyph, in outlineColor.
    bool outline = false;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 3.0f;
    /// A copy of the text (with its outline) behind it, moved by shadowOffset units (y up).
    bool shadow = false;
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.45f};
    glm::vec2 shadowOffset{0.0f, -4.0f};

    void SetText(std::string t) { text = std::move(t); }

    /// The layout for the current rectangle and window scale (kept until something changes).
    const TextLayout& CurrentLayout();
    /// The font size in reference units that the layout uses (after best fit).
    float ResolvedFontSize();
    /// The size in reference units the text takes on one line per paragraph (no wrapping).
    glm::vec2 PreferredSize();

    void Populate(UiDrawList& out, const detail::Frame& frame, float groupAlpha) override;

private:
    struct Key {
        std::string text;
        int style, px, minPx, maxPx, outlinePx, h, v;
        float boxW, boxH, lineSpacing;
        uint64_t fontGeneration;
        bool wrap, bestFit;
        bool operator==(const Key&) const = default;
    };
    Key MakeKey(const detail::Frame& frame) const;
    const TextLayout& LayoutFor(const detail::Frame& frame);

    Key _key{};
    bool _hasLayout = false;
    TextLayout _layout;
};

}  // namespace engine::ui
