/*
 * Rasterises indexed triangles on the CPU into a picture of four bytes per pixel, stored row by
 * row from the top. Draw cuts the scissor to the picture and hands each index triple to Triangle,
 * which finds the pixels whose centres lie inside, mixes the corner colours, multiplies in a texel
 * from Sample and passes the result to Blend. Blend changes the picture at once, so the order of
 * calls is the order of layers, and a clear wipes whatever was drawn before it. Textures are kept
 * as copies under handles, so a caller's pixel span need only live for the call.
 */
#include "engine/ui/SoftwareUiRenderer.h"

#include "engine/ui/detail/PngFile.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine::ui {

namespace {

// The clamp keeps the cast from wrapping; rounding to nearest lets a byte divided by 255 come back
// as the same byte, and turns 0.5 into 128.
uint8_t ToByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Twice the signed area of the triangle a, b, p. With y pointing down it is positive when the
// three run clockwise on screen: (0,0), (4,0), (4,4) gives 16.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Of two triangles sharing an edge (traversed in opposite directions), exactly one owns the
// pixels whose centres lie on it: no gaps and no double blending along quad diagonals.
bool OwnsEdge(glm::vec2 a, glm::vec2 b) {
    // Needs the positive winding that Triangle sets up. There it gives a shape its left and top
    // edges but not its right and bottom ones: a square from 0.5 to 4.5 covers the centres 0.5 to
    // 3.5, four pixels a side.
    const glm::vec2 d = b - a;
    return d.y < 0 || (d.y == 0 && d.x > 0);
}

}  // namespace

// The pixel buffer is sized from the raised members, not the arguments, so _width and _height must
// stay declared before _pixels in the class.
SoftwareUiRenderer::SoftwareUiRenderer(int width, int height)
    : _width(std::max(1, width)),
      _height(std::max(1, height)),
      _pixels(size_t(_width) * size_t(_height) * 4, 0) {}

void SoftwareUiRenderer::Clear(const glm::vec4& color) {
    ClearGradient(color, color);
}

void SoftwareUiRenderer::ClearGradient(const glm::vec4& top, const glm::vec4& bottom) {
    for (int y = 0; y < _height; ++y) {
        // The first row is exactly top and the last exactly bottom; a picture one row high takes
        // top, which also avoids dividing by zero.
        const glm::vec4 c = glm::mix(top, bottom, _height > 1 ? float(y) / float(_height - 1) : 0.0f);
        const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        for (int x = 0; x < _width; ++x)
            std::copy(px, px + 4, &_pixels[(size_t(y) * size_t(_width) + size_t(x)) * 4]);
    }
}

glm::u8vec4 SoftwareUiRenderer::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    const uint8_t* p = &_pixels[(size_t(y) * size_t(_width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool SoftwareUiRenderer::WritePng(const std::string& path, std::string* error) const {
    return detail::WriteRgbaPng(path, _width, _height, _pixels, error);
}

TextureHandle SoftwareUiRenderer::CreateTexture(int width, int height, UiTextureFormat format,
                                                std::span<const uint8_t> pixels) {
    TextureData t;
    t.width = std::max(1, width);
    t.height = std::max(1, height);
    t.format = format;
    // Rows are tightly packed with no padding. An empty span leaves the texture all zero, to be
    // filled through UpdateTexture.
    const size_t bytes = size_t(t.width) * size_t(t.height) * size_t(BytesPerPixel(format));
    t.pixels.assign(bytes, 0);
    if (!pixels.empty()) {
        assert(pixels.size() >= bytes && "texture pixels smaller than width * height");
        std::copy_n(pixels.begin(), std::min(bytes, pixels.size()), t.pixels.begin());
    }
    // Handles count up from 1 and a destroyed one is not handed out again, so a stale handle
    // cannot reach a newer texture.
    const TextureHandle h = _next++;
    _textures.emplace(h, std::move(t));
    return h;
}

void SoftwareUiRenderer::UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                                       std::span<const uint8_t> pixels) {
    auto it = _textures.find(texture);
    if (it == _textures.end()) return;
    TextureData& t = it->second;
    const int bpp = BytesPerPixel(t.format);
    // The rectangle must lie wholly inside the texture and the span must hold all its rows;
    // otherwise nothing is written, rather than a clipped part.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > t.width || y + height > t.height ||
        pixels.size() < size_t(width) * size_t(height) * size_t(bpp)) {
        assert(false && "texture update outside the texture");
        return;
    }
    for (int row = 0; row < height; ++row)
        std::copy_n(pixels.data() + size_t(row) * size_t(width) * size_t(bpp), size_t(width) * size_t(bpp),
                    t.pixels.data() + ((size_t(y + row) * size_t(t.width)) + size_t(x)) * size_t(bpp));
}

void SoftwareUiRenderer::DestroyTexture(TextureHandle texture) {
    _textures.erase(texture);
}

glm::vec4 SoftwareUiRenderer::Sample(const TextureData& t, glm::vec2 uv) const {
    // Texel centres sit at half positions, hence the shift: in a texture 4 wide, u = 0.5 gives fx
    // = 1.5, an even mix of texels 1 and 2.
    const float fx = uv.x * float(t.width) - 0.5f;
    const float fy = uv.y * float(t.height) - 0.5f;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const float tx = fx - float(x0), ty = fy - float(y0);
    auto texel = [&](int x, int y) {
        // Neighbours past the border repeat the edge texel, so coordinates outside 0..1 stretch
        // the edge and do not wrap round.
        x = std::clamp(x, 0, t.width - 1);
        y = std::clamp(y, 0, t.height - 1);
        // A one-byte texel is only coverage; it reads as white so that the vertex colour alone
        // decides the hue.
        if (t.format == UiTextureFormat::A8)
            return glm::vec4(1, 1, 1, t.pixels[size_t(y) * size_t(t.width) + size_t(x)] / 255.0f);
        const uint8_t* p = &t.pixels[(size_t(y) * size_t(t.width) + size_t(x)) * 4];
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    };
    // Blend colours weighted by alpha so transparent texels do not darken the edges.
    glm::vec4 acc(0.0f);
    const glm::vec4 s[4] = {texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1), texel(x0 + 1, y0 + 1)};
    const float w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    for (int i = 0; i < 4; ++i) {
        acc += glm::vec4(glm::vec3(s[i]) * s[i].a, s[i].a) * w[i];
    }
    // The sum holds colour times alpha, so it is divided back to straight alpha; with almost no
    // alpha that division would blow up. Opaque red mixed evenly with a clear texel sums to (0.5,
    // 0, 0, 0.5) and returns full red at alpha 0.5.
    if (acc.a <= 1e-6f) return glm::vec4(0.0f);
    return glm::vec4(glm::vec3(acc) / acc.a, acc.a);
}

// Does no bounds check: x and y must lie in the picture, which Draw ensures by cutting the
// rectangle it gives Triangle.
void SoftwareUiRenderer::Blend(int x, int y, const glm::vec4& src) {
    if (src.a <= 0.0f) return;
    uint8_t* p = &_pixels[(size_t(y) * size_t(_width) + size_t(x)) * 4];
    const glm::vec4 dst = glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    const float a = std::clamp(src.a, 0.0f, 1.0f);
    // The old colour is not weighted by its own alpha: white at alpha 0.5 over transparent black
    // leaves 128 in all four channels.
    const glm::vec3 rgb = glm::vec3(src) * a + glm::vec3(dst) * (1.0f - a);
    const float outA = a + dst.a * (1.0f - a);
    p[0] = ToByte(rgb.r);
    p[1] = ToByte(rgb.g);
    p[2] = ToByte(rgb.b);
    p[3] = ToByte(outA);
}

void SoftwareUiRenderer::Triangle(const UiVertex& va, const UiVertex& vb, const UiVertex& vc,
                                  const TextureData* texture, int x0, int y0, int x1, int y1) {
    const UiVertex* a = &va;
    const UiVertex* b = &vb;
    const UiVertex* c = &vc;
    float area = Cross(a->position, b->position, c->position);
    // A triangle without area covers nothing, and the weights below are divided by the area.
    if (area == 0.0f) return;
    if (area < 0) {
        // Swapping whole vertices gives both windings the same positive sign and keeps each colour
        // and uv with its position, so nothing is culled by its facing.
        std::swap(b, c);
        area = -area;
    }
    const glm::vec2 pa = a->position, pb = b->position, pc = c->position;
    const glm::vec2 lo = glm::min(pa, glm::min(pb, pc)), hi = glm::max(pa, glm::max(pb, pc));
    // The box is rounded outwards and then cut to the clip rectangle, whose x1 and y1 are
    // exclusive; the edge tests decide the exact coverage.
    const int minX = std::max(x0, int(std::floor(lo.x))), maxX = std::min(x1 - 1, int(std::ceil(hi.x)));
    const int minY = std::max(y0, int(std::floor(lo.y))), maxY = std::min(y1 - 1, int(std::ceil(hi.y)));
    const bool own0 = OwnsEdge(pb, pc), own1 = OwnsEdge(pc, pa), own2 = OwnsEdge(pa, pb);
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            const glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
            // Each value belongs to the corner opposite its edge, and the three add up to area, so
            // after the division they are shares that sum to 1.
            const float w0 = Cross(pb, pc, p), w1 = Cross(pc, pa, p), w2 = Cross(pa, pb, p);
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            if ((w0 == 0 && !own0) || (w1 == 0 && !own1) || (w2 == 0 && !own2)) continue;
            const float l0 = w0 / area, l1 = w1 / area, l2 = w2 / area;
            glm::vec4 color = a->color * l0 + b->color * l1 + c->color * l2;
            if (texture) color *= Sample(*texture, a->uv * l0 + b->uv * l1 + c->uv * l2);
            Blend(x, y, color);
        }
    }
}

void SoftwareUiRenderer::Draw(std::span<const UiVertex> vertices, std::span<const uint32_t> indices,
                              TextureHandle texture, const ScissorRect& scissor) {
    const TextureData* tex = nullptr;
    if (texture != NO_TEXTURE) {
        auto it = _textures.find(texture);
        // A handle that is not found draws with the vertex colours alone, as NO_TEXTURE does.
        if (it != _textures.end()) tex = &it->second;
    }
    int x0 = 0, y0 = 0, x1 = _width, y1 = _height;
    if (scissor.enabled) {
        x0 = std::max(x0, scissor.x);
        y0 = std::max(y0, scissor.y);
        x1 = std::min(x1, scissor.x + scissor.width);
        y1 = std::min(y1, scissor.y + scissor.height);
    }
    if (x0 >= x1 || y0 >= y1) return;
    // One or two indices left over at the end are ignored: 7 indices draw two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        if (ia >= vertices.size() || ib >= vertices.size() || ic >= vertices.size()) {
            assert(false && "index past the vertex list");
            continue;
        }
        Triangle(vertices[ia], vertices[ib], vertices[ic], tex, x0, y0, x1, y1);
    }
}

void SoftwareUiRenderer::DrawPreview(const PreviewImage&, const UiRect& rectPx, const ScissorRect& scissor) {
    if (previewColor.a <= 0) return;
    const UiVertex v[4] = {{{rectPx.x, rectPx.y}, {}, previewColor},
                           {{rectPx.x + rectPx.width, rectPx.y}, {}, previewColor},
                           {{rectPx.x + rectPx.width, rectPx.y + rectPx.height}, {}, previewColor},
                           {{rectPx.x, rectPx.y + rectPx.height}, {}, previewColor}};
    // Both triangles share the edge from corner 0 to corner 2; the edge rule in Triangle keeps a
    // half-clear previewColor from being blended twice along it.
    const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    Draw(v, idx, NO_TEXTURE, scissor);
}

}  // namespace engine::ui
