/*
 * Lays text out in whole window pixels and emits it as textured quads. Populate, CurrentLayout and
 * ResolvedFontSize all go through LayoutFor, which builds a key from the inputs and asks
 * FontLibrary for a new layout only when the key differs from the last. PreferredSize measures
 * separately and leaves that cached layout alone. Layout positions run right and down from the
 * box's top-left corner, while the frame's local units have y up, so Populate flips y when it
 * places glyphs.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiDrawList.h"

#include <cmath>

namespace engine::ui {

namespace {
// At least one pixel, even for size 0. A size of 48 at scale 1.5 becomes 72.
int Px(float units, float scale) {
    return std::max(1, int(std::lround(units * scale)));
}
}  // namespace

// Holds what the layout depends on; a new layout input must be added here and in LayoutFor, or
// changing it would show the old layout. Colours and the shadow are left out because only Populate
// uses them.
Text::Key Text::MakeKey(const detail::Frame& frame) const {
    const float s = frame.canvasScale;
    Key k;
    k.text = text;
    k.style = int(fontStyle);
    k.px = Px(fontSize, s);
    k.minPx = Px(minSize, s);
    // Keeps the best-fit range from turning upside down when maxSize is below minSize.
    k.maxPx = Px(std::max(minSize, maxSize), s);
    k.outlinePx = outline ? std::max(1, int(std::lround(outlineWidth * s))) : 0;
    k.h = int(alignment);
    k.v = int(verticalAlignment);
    // Rounding to whole pixels lets tiny changes of the rectangle keep the layout: widths 100.2
    // and 100.4 at scale 1 both give 100.
    k.boxW = std::round(frame.local.width * s);
    k.boxH = std::round(frame.local.height * s);
    k.lineSpacing = lineSpacing;
    k.wrap = wrap;
    k.bestFit = bestFit;
    k.fontGeneration = FontLibrary::Shared().Generation();
    return k;
}

const TextLayout& Text::LayoutFor(const detail::Frame& frame) {
    Key key = MakeKey(frame);
    if (_hasLayout && key == _key) return _layout;
    TextLayoutRequest r;
    r.text = key.text;
    r.style = fontStyle;
    r.boxWidth = key.boxW;
    r.boxHeight = key.boxH;
    r.wrap = wrap;
    r.lineSpacing = lineSpacing;
    r.horizontal = alignment;
    r.vertical = verticalAlignment;
    r.outlinePx = key.outlinePx;
    r.pixelSize = bestFit ? FontLibrary::Shared().FitPixelSize(r, key.minPx, key.maxPx) : key.px;
    FontLibrary::Shared().Layout(r, _layout, true);
    // Read again because the key was made before the layout ran; if that raised the generation,
    // the old number would force another layout on the next call.
    key.fontGeneration = FontLibrary::Shared().Generation();
    _key = std::move(key);
    _hasLayout = true;
    return _layout;
}

const TextLayout& Text::CurrentLayout() {
    return LayoutFor(detail::ResolveFrame(gameObject()));
}

float Text::ResolvedFontSize() {
    const detail::Frame frame = detail::ResolveFrame(gameObject());
    // Whole-pixel sizes can shift the result slightly: 15 units at scale 1.5 is 22.5, rounded to
    // 23 pixels, which reads back as about 15.33.
    return float(LayoutFor(frame).pixelSize) / frame.canvasScale;
}

glm::vec2 Text::PreferredSize() {
    const detail::Frame frame = detail::ResolveFrame(gameObject());
    TextLayoutRequest r;
    r.text = text;
    r.style = fontStyle;
    // Measures at fontSize even when bestFit is on, and the outline's width is not passed in.
    r.pixelSize = Px(fontSize, frame.canvasScale);
    r.wrap = false;
    r.lineSpacing = lineSpacing;
    TextLayout measure;
    FontLibrary::Shared().Layout(r, measure, false);
    return measure.size / frame.canvasScale;
}

void Text::Populate(UiDrawList& out, const detail::Frame& frame, float groupAlpha) {
    const glm::vec4 c = DrawColor(groupAlpha);
    // A text faded to nothing also drops its outline and shadow, whatever their own alpha.
    if (c.a <= 0.0f || text.empty()) return;
    const TextLayout& layout = LayoutFor(frame);
    const float s = frame.canvasScale;
    const glm::vec2 topLeft(frame.local.x, frame.local.y + frame.local.height);

    // With no scale or turn of its own the text is placed on whole pixels, so glyphs stay sharp.
    const bool pixelAligned = frame.IsAxisAligned() && std::abs(frame.toPixels[0][0] - s) < 1e-4f &&
                              std::abs(frame.toPixels[1][1] + s) < 1e-4f;
    const glm::vec2 originPx = glm::round(frame.ToPixels(topLeft));
    auto place = [&](glm::vec2 p, glm::vec2 offsetPx) {
        // The origin is already rounded, so layout pixels are added as they are; otherwise they
        // are turned back into units with y up and sent through the frame's full transform.
        if (pixelAligned) return originPx + p + offsetPx;
        return frame.ToPixels(topLeft + glm::vec2(p.x + offsetPx.x, -(p.y + offsetPx.y)) / s);
    };
    auto emit = [&](const std::vector<GlyphQuad>& quads, glm::vec4 color, glm::vec2 offsetPx) {
        for (const GlyphQuad& q : quads) {
            const glm::vec2 corners[4] = {place(q.min, offsetPx), place({q.max.x, q.min.y}, offsetPx),
                                          place(q.max, offsetPx), place({q.min.x, q.max.y}, offsetPx)};
            const glm::vec2 uvs[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
            out.AddQuad(corners, uvs, color, q.atlas);
        }
    };
    // If color.a is 0.8 and c.a is 0.4 the factor is 0.5, so a shadow of alpha 0.45 is drawn at
    // 0.225 and fades along with the glyphs.
    const float alphaFactor = c.a / std::max(color.a, 1e-6f);  // the groups' and the tint's share
    if (shadow) {
        glm::vec4 sc = shadowColor;
        sc.a *= alphaFactor;
        // The offset has y up but pixels run down: (0, -4) at scale 1.5 becomes 6 pixels
        // downwards. Shadow, outline and glyphs are emitted in that order so that each lies over
        // the one before.
        const glm::vec2 offsetPx = glm::round(glm::vec2(shadowOffset.x, -shadowOffset.y) * s);
        emit(outline ? layout.outlines : layout.glyphs, sc, offsetPx);
    }
    if (outline) {
        glm::vec4 oc = outlineColor;
        oc.a *= alphaFactor;
        emit(layout.outlines, oc, {0, 0});
    }
    emit(layout.glyphs, c, {0, 0});
}

}  // namespace engine::ui
