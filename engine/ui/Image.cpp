/*
 * Turns a sprite and a rectangle into textured triangles for the draw list. Populate settles the
 * colour and sprite, then takes one of three paths: a grid of up to nine quads for sliced sprites
 * with borders, a triangle fan for a partial radial fill, or a single quad for the rest. The
 * helpers work in the frame's local units with y up and convert to pixels only when they emit
 * vertices.
 */
#include "engine/ui/Image.h"

#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {

namespace {

// Texture coordinates for a point given as fractions of the picture (y up).
glm::vec2 UvAt(const Sprite& s, glm::vec2 f) {
    // Texture v runs down while f.y runs up, so f.y = 0 gives uvMax.y, the picture's bottom edge.
    return {s.uvMin.x + (s.uvMax.x - s.uvMin.x) * f.x, s.uvMax.y - (s.uvMax.y - s.uvMin.y) * f.y};
}

void AddRect(UiDrawList& out, const detail::Frame& frame, const UiRect& r, glm::vec2 uv0, glm::vec2 uv1,
             const glm::vec4& color, uint32_t atlas) {
    // uv0: texture coordinates of the bottom-left corner, uv1 of the top-right.
    const glm::vec2 corners[4] = {frame.ToPixels({r.x, r.y + r.height}), frame.ToPixels(r.Max()),
                                  frame.ToPixels({r.x + r.width, r.y}), frame.ToPixels(r.Min())};
    // Same order as corners: top left, top right, bottom right, bottom left.
    const glm::vec2 uvs[4] = {{uv0.x, uv1.y}, uv1, {uv1.x, uv0.y}, uv0};
    out.AddQuad(corners, uvs, color, atlas);
}

UiRect FitAspect(const UiRect& r, glm::vec2 spriteSize) {
    // A size of zero would divide by zero below, so the rectangle is kept as it is. Otherwise one
    // side shrinks: a square sprite in 200 x 100 becomes 100 x 100, moved in by 50 on the left.
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.IsEmpty()) return r;
    const float aspect = spriteSize.x / spriteSize.y;
    glm::vec2 size = r.Size();
    if (size.x / size.y > aspect)
        size.x = size.y * aspect;
    else
        size.y = size.x / aspect;
    const glm::vec2 c = r.Center();
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

void AddSliced(UiDrawList& out, const detail::Frame& frame, const UiRect& r, const Sprite& s,
               float ppuMultiplier, const glm::vec4& color) {
    // The floor keeps the division finite and positive when the multiplier is zero or negative.
    glm::vec4 b = s.border / std::max(ppuMultiplier, 1e-3f);  // left, bottom, right, top
    // Corners larger than the rectangle shrink together, as they would on a small button.
    if (b.x + b.z > r.width && b.x + b.z > 0) {
        // Borders of 30 and 30 in a width of 40 give k = 2/3, so each becomes 20 and the middle
        // column has no width left.
        const float k = r.width / (b.x + b.z);
        b.x *= k;
        b.z *= k;
    }
    if (b.y + b.w > r.height && b.y + b.w > 0) {
        const float k = r.height / (b.y + b.w);
        b.y *= k;
        b.w *= k;
    }
    const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
    // The texture is cut at the unscaled borders, so a shrunken corner still shows its whole
    // corner picture.
    const glm::vec2 f0 = glm::vec2(s.border.x, s.border.y) / s.size;
    const glm::vec2 f1 = glm::vec2(1.0f) - glm::vec2(s.border.z, s.border.w) / s.size;
    const float fx[4] = {0, f0.x, f1.x, 1};
    const float fy[4] = {0, f0.y, f1.y, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const UiRect cell = UiRect::FromMinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]});
            if (cell.IsEmpty()) continue;
            AddRect(out, frame, cell, UvAt(s, {fx[i], fy[j]}), UvAt(s, {fx[i + 1], fy[j + 1]}), color,
                    s.atlas);
        }
}

// The point of the unit square's boundary ([-1, 1] on both axes) in the direction of angle.
glm::vec2 SquarePoint(float radians) {
    const glm::vec2 d(std::cos(radians), std::sin(radians));
    // Dividing by the larger component puts that one at 1 or -1: 45 degrees gives (1, 1), where
    // the plain circle would give about (0.71, 0.71).
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

void AddRadial(UiDrawList& out, const detail::Frame& frame, const UiRect& r, const Sprite& s, float amount,
               FillOrigin origin, bool clockwise, const glm::vec4& color) {
    constexpr float PI = 3.14159265358979f;
    float start = 0;
    switch (origin) {
        case FillOrigin::Bottom:
            start = -PI / 2;
            break;
        case FillOrigin::Right:
            start = 0;
            break;
        case FillOrigin::Top:
            start = PI / 2;
            break;
        case FillOrigin::Left:
            start = PI;
            break;
    }
    const float dir = clockwise ? -1.0f : 1.0f;  // y up: clockwise turns towards negative angles
    const float sweep = 2 * PI * amount;
    std::vector<float> angles{start};
    // Corners of the square lie at 45 + 90 k degrees; each inside the sweep bends the edge.
    for (int k = 0; k < 8; ++k) {
        // k runs over two full turns, from -315 to 315 degrees, so each corner comes up twice; the
        // search below drops the repeat.
        float corner = PI / 4 + PI / 2 * float(k - 4);
        float along = (corner - start) * dir;
        // fmod keeps the sign of its input, so a turn is added and the remainder taken again: -45
        // degrees becomes 315.
        along = std::fmod(std::fmod(along, 2 * PI) + 2 * PI, 2 * PI);
        if (along > 1e-5f && along < sweep - 1e-5f &&
            std::find_if(angles.begin(), angles.end(), [&](float a) {
                return std::abs((a - start) * dir - along) < 1e-4f;
            }) == angles.end())
            angles.push_back(start + dir * along);
    }
    angles.push_back(start + dir * sweep);
    // The start and end angles stay in place; only the corners between them are put in sweep
    // order, which the fan needs. A quarter from Top clockwise runs 90, 45, 0 degrees.
    std::sort(angles.begin() + 1, angles.end() - 1,
              [&](float a, float b) { return (a - start) * dir < (b - start) * dir; });

    const glm::vec2 c = r.Center(), half = r.Size() * 0.5f;
    std::vector<UiVertex> verts;
    std::vector<uint32_t> idx;
    auto vertex = [&](glm::vec2 unit) {
        const glm::vec2 local = c + unit * half;
        verts.push_back({frame.ToPixels(local), UvAt(s, (unit + glm::vec2(1.0f)) * 0.5f), color});
    };
    vertex({0, 0});
    for (float a : angles) vertex(SquarePoint(a));
    // A fan around vertex 0, the centre: each pair of neighbouring edge points makes one triangle.
    for (uint32_t i = 1; i + 1 < verts.size(); ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    out.AddTriangles(verts, idx, s.atlas);
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Populate(UiDrawList& out, const detail::Frame& frame, float groupAlpha) {
    const glm::vec4 c = DrawColor(groupAlpha);
    if (c.a <= 0.0f || frame.local.IsEmpty()) return;
    const Sprite& s = SpriteLibrary::Shared().Get(sprite);
    UiRect r = frame.local;
    // A sliced image whose sprite has no border goes on to the plain quad below, where
    // preserveAspect applies.
    if (type == ImageType::Sliced && s.HasBorder()) {
        AddSliced(out, frame, r, s, pixelsPerUnitMultiplier, c);
        return;
    }
    if (preserveAspect) r = FitAspect(r, s.size);
    if (type != ImageType::Filled) {
        AddRect(out, frame, r, UvAt(s, {0, 0}), UvAt(s, {1, 1}), c, s.atlas);
        return;
    }
    // Clamped again because fillAmount is public and can be set without SetFillAmount.
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    // A full circle needs no fan: f0 and f1 keep their defaults below and give the whole picture
    // as one quad.
    if (fillMethod == FillMethod::Radial360 && amount < 1.0f) {
        AddRadial(out, frame, r, s, amount, fillOrigin, fillClockwise, c);
        return;
    }
    // The same fractions cut the rectangle and the texture, so the picture is cropped, not
    // squeezed. Horizontal 0.25 from Right gives f0.x = 0.75: the last quarter of both.
    glm::vec2 f0(0.0f), f1(1.0f);
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == FillOrigin::Right)
            f0.x = 1.0f - amount;
        else
            f1.x = amount;
    } else if (fillMethod == FillMethod::Vertical) {
        if (fillOrigin == FillOrigin::Top)
            f0.y = 1.0f - amount;
        else
            f1.y = amount;
    }
    const UiRect part = UiRect::FromMinMax(r.Min() + r.Size() * f0, r.Min() + r.Size() * f1);
    AddRect(out, frame, part, UvAt(s, f0), UvAt(s, f1), c, s.atlas);
}

}  // namespace engine::ui
