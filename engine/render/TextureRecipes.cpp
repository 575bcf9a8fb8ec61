#include "engine/render/TextureRecipes.h"

#include "engine/core/FieldCodec.h"

#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace engine {

namespace {

// ---- Small tools for painting tileable pictures in 0..1 texture space ----

// A dry painter only lets the painter read its settings: the recipe is checked and sized without
// the cost of its pixels, which are painted when a renderer first needs them.
struct Painter {
    int w, h;
    bool dry;
    std::vector<glm::vec4> px;
    Painter(int width, int height, glm::vec4 ground, bool dryRun = false)
        : w(width), h(height), dry(dryRun), px(dryRun ? 0 : size_t(width) * height, ground) {}

    // Calls fn(u, v) at every pixel centre; fn returns the colour to write.
    template <typename Fn>
    void Each(Fn&& fn) {
        if (dry) return;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                glm::vec4& c = px[size_t(y) * w + x];
                c = fn((x + 0.5f) / w, (y + 0.5f) / h, c);
            }
    }
    std::vector<uint8_t> ToBytes() const {
        std::vector<uint8_t> bytes(px.size() * 4);
        for (size_t i = 0; i < px.size(); ++i)
            for (int k = 0; k < 4; ++k) {
                // lround's value for a value >= 0 (half away from zero; exact in double), without
                // the library call per channel.
                const float v = std::clamp(px[i][k], 0.0f, 1.0f) * 255.0f;
                bytes[i * 4 + k] = uint8_t(int(double(v) + 0.5));
            }
        return bytes;
    }
};

// Coverage of a shape given its signed distance (negative inside) in units of one pixel width.
float Cover(float signedDistance, float pixel) {
    return std::clamp(0.5f - signedDistance / pixel, 0.0f, 1.0f);
}

glm::vec4 Over(const glm::vec4& base, const glm::vec4& top, float coverage) {
    return glm::mix(base, glm::vec4(glm::vec3(top), base.a), coverage * top.a);
}

uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
float Hash01(int x, int y, uint32_t seed) {
    return float(Hash(uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ Hash(seed))) / 4294967295.0f;
}

// Value noise that repeats every `period` lattice cells.
float PeriodicNoise(float u, float v, int period, uint32_t seed) {
    const float x = u * period, y = v * period;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    auto at = [&](int i, int j) {
        return Hash01(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = glm::mix(at(x0, y0), at(x0 + 1, y0), sx);
    const float b = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
    return glm::mix(a, b, sy);
}
float Fbm(float u, float v, int period, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * PeriodicNoise(u, v, period << o, seed + uint32_t(o) * 101u);
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

// ---- Reading recipes ----

struct Recipe {
    const nlohmann::json& j;
    std::string& error;
    std::set<std::string> known{"kind", "size", "colors", "seed"};

    bool Number(const char* key, float& out, float lo, float hi) {
        known.insert(key);
        if (!j.contains(key)) return true;
        if (!j[key].is_number()) {
            error = std::string("'") + key + "' must be a number";
            return false;
        }
        out = j[key].get<float>();
        if (!(out >= lo && out <= hi)) {
            error = std::string("'") + key + "' must be between " + std::to_string(lo) + " and " +
                    std::to_string(hi);
            return false;
        }
        return true;
    }
    bool Int(const char* key, int& out, int lo, int hi) {
        float f = float(out);
        if (!Number(key, f, float(lo), float(hi))) return false;
        out = int(f);
        return true;
    }
    bool Bool(const char* key, bool& out) {
        known.insert(key);
        if (!j.contains(key)) return true;
        if (!j[key].is_boolean()) {
            error = std::string("'") + key + "' must be true or false";
            return false;
        }
        out = j[key].get<bool>();
        return true;
    }
    bool Pair(const char* key, glm::ivec2& out, int lo, int hi) {
        known.insert(key);
        if (!j.contains(key)) return true;
        const auto& v = j[key];
        if (v.is_number()) {
            out = glm::ivec2(v.get<int>());
        } else if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
            out = {v[0].get<int>(), v[1].get<int>()};
        } else {
            error = std::string("'") + key + "' must be a number or [x, y]";
            return false;
        }
        if (out.x < lo || out.y < lo || out.x > hi || out.y > hi) {
            error = std::string("'") + key + "' must be between " + std::to_string(lo) + " and " +
                    std::to_string(hi);
            return false;
        }
        return true;
    }
    bool Colors(std::vector<glm::vec4>& out, size_t needed, std::vector<glm::vec4> defaults) {
        out = std::move(defaults);
        if (!j.contains("colors")) return true;
        const auto& c = j["colors"];
        if (!c.is_array()) {
            error = "'colors' must be a list of colours";
            return false;
        }
        std::vector<glm::vec4> given;
        for (const auto& e : c) {
            glm::vec4 col;
            std::string why;
            bool ok = e.is_string() ? codec::ParseColor(e, col, why) : codec::ParseVec(e, &col[0], 4, why);
            if (!ok && e.is_array() && e.size() == 3) {
                ok = codec::ParseVec(e, &col[0], 3, why);
                col.a = 1.0f;
            }
            if (!ok) {
                error = "'colors': " + why;
                return false;
            }
            given.push_back(col);
        }
        if (given.size() < needed) {
            error = "'colors' needs at least " + std::to_string(needed) + " colours";
            return false;
        }
        out = given;
        return true;
    }
    bool NoUnknownKeys() {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!known.count(it.key())) {
                error = "unknown texture setting '" + it.key() + "'";
                return false;
            }
        return true;
    }
};

constexpr glm::vec4 WHITE{1, 1, 1, 1};
constexpr glm::vec4 CREAM{0.96f, 0.92f, 0.85f, 1};
constexpr glm::vec4 TAN{0.88f, 0.80f, 0.68f, 1};

// A painter reads its own settings and colours through the recipe (the common ones are read
// already) and paints the picture; false, with the recipe's error set, for a bad setting. px is
// one pixel in texture units. Every painter tiles seamlessly and gives the same pixels for the
// same recipe.
using PaintFn = bool (*)(Recipe& r, Painter& p, float px, uint32_t seed);

// colors[0] everywhere.
bool PaintSolid(Recipe& r, Painter& p, float, uint32_t) {
    std::vector<glm::vec4> col;
    if (!r.Colors(col, 1, {WHITE})) return false;
    p.Each([&](float, float, glm::vec4) { return col[0]; });
    return true;
}

// count, vertical, softness (0..0.5 of a stripe); the colours repeat in order.
bool PaintStripes(Recipe& r, Painter& p, float px, uint32_t) {
    std::vector<glm::vec4> col;
    int count = 8;
    bool vertical = true;
    float softness = 0.05f;
    if (!r.Colors(col, 2, {CREAM, TAN}) || !r.Int("count", count, 1, 512) || !r.Bool("vertical", vertical) ||
        !r.Number("softness", softness, 0, 0.5f))
        return false;
    const int n = int(col.size());
    p.Each([&](float u, float v, glm::vec4) {
        const float t = (vertical ? u : v) * count * n;  // one stripe per colour per repeat
        const int i = int(std::floor(t));
        const float f = t - i;
        const glm::vec4 a = col[i % n], b = col[(i + 1) % n];
        const float edge = std::max(softness, px * count * n);
        return glm::mix(a, b, glm::smoothstep(1.0f - edge, 1.0f, f));
    });
    return true;
}

// count (squares per side).
bool PaintChecks(Recipe& r, Painter& p, float, uint32_t) {
    std::vector<glm::vec4> col;
    int count = 8;
    if (!r.Colors(col, 2, {WHITE, {0.2f, 0.2f, 0.22f, 1}}) || !r.Int("count", count, 1, 512)) return false;
    p.Each([&](float u, float v, glm::vec4) {
        return col[(int(std::floor(u * count)) + int(std::floor(v * count))) & 1];
    });
    return true;
}

// count (per side), radius (0..0.5 of a cell), staggered; colors [ground, dot].
bool PaintDots(Recipe& r, Painter& p, float px, uint32_t) {
    std::vector<glm::vec4> col;
    int count = 6;
    float radius = 0.25f;
    bool staggered = true;
    if (!r.Colors(col, 2, {CREAM, {0.85f, 0.35f, 0.35f, 1}}) || !r.Int("count", count, 1, 256) ||
        !r.Number("radius", radius, 0, 0.5f) || !r.Bool("staggered", staggered))
        return false;
    const int rows = staggered ? (count + 1) / 2 * 2 : count;  // whole pairs of rows tile
    p.Each([&](float u, float v, glm::vec4) {
        float x = u * count, y = v * rows;
        if (staggered && (int(std::floor(y)) & 1)) x += 0.5f;
        const glm::vec2 d(x - std::floor(x) - 0.5f, y - std::floor(y) - 0.5f);
        return Over(col[0], col[1], Cover(glm::length(d) - radius, px * count * 1.5f));
    });
    return true;
}

// count [x, y], grout (0..0.4 of a tile), variation (0..1); colors [tile, grout].
bool PaintTiles(Recipe& r, Painter& p, float px, uint32_t seed) {
    std::vector<glm::vec4> col;
    glm::ivec2 count(4);
    float grout = 0.05f, variation = 0.06f;
    if (!r.Colors(col, 2, {WHITE, {0.75f, 0.75f, 0.75f, 1}}) || !r.Pair("count", count, 1, 256) ||
        !r.Number("grout", grout, 0, 0.4f) || !r.Number("variation", variation, 0, 1))
        return false;
    p.Each([&](float u, float v, glm::vec4) {
        const float x = u * count.x, y = v * count.y;
        const int ix = int(std::floor(x)), iy = int(std::floor(y));
        const float fx = x - ix, fy = y - iy;
        const float edge = std::min({fx, 1 - fx, fy, 1 - fy});  // distance to the tile's rim
        const float shade = 1.0f + variation * (Hash01(ix, iy, seed) - 0.5f);
        glm::vec4 tile = glm::vec4(glm::vec3(col[0]) * shade, col[0].a);
        // A soft bevel: the rim of each tile is a little darker.
        tile = glm::mix(tile * glm::vec4(0.9f, 0.9f, 0.9f, 1), tile, glm::smoothstep(0.0f, 0.12f, edge));
        const float g = grout * 0.5f;
        return glm::mix(col[1], tile, glm::smoothstep(g, g + px * count.x * 1.5f, edge));
    });
    return true;
}

// planks, rings, variation; colors [light, dark].
bool PaintWood(Recipe& r, Painter& p, float px, uint32_t seed) {
    std::vector<glm::vec4> col;
    int planks = 4, rings = 14;
    float variation = 0.15f;
    if (!r.Colors(col, 2, {{0.80f, 0.60f, 0.40f, 1}, {0.58f, 0.38f, 0.22f, 1}}) ||
        !r.Int("planks", planks, 1, 64) || !r.Int("rings", rings, 1, 256) ||
        !r.Number("variation", variation, 0, 1))
        return false;
    p.Each([&](float u, float v, glm::vec4) {
        const float y = v * planks;
        const int board = int(std::floor(y));
        const float fy = y - board;
        const float shift = Hash01(board, 7, seed);
        const float n = Fbm(u + shift, v, 4, 3, seed + uint32_t(board)) * 0.45f;
        const float wave = 0.15f * std::sin(u * glm::two_pi<float>());
        const float grain =
            0.5f + 0.5f * std::sin((fy * 0.6f + n * 1.8f + wave) * glm::two_pi<float>() * rings / planks);
        const float fine = PeriodicNoise(u, v, 64, seed + 3);
        glm::vec4 c = glm::mix(col[0], col[1], std::clamp(grain * 0.55f + fine * 0.25f, 0.0f, 1.0f));
        c = glm::vec4(glm::vec3(c) * (1.0f + variation * (shift - 0.5f)), c.a);
        // Dark seams between the boards.
        const float seam = std::min(fy, 1 - fy);
        return glm::mix(col[1] * glm::vec4(0.6f, 0.6f, 0.6f, 1), c,
                        glm::smoothstep(0.0f, px * planks * 2.5f, seam));
    });
    return true;
}

// scale (features per side), octaves (1..8); colors [low, high].
bool PaintNoise(Recipe& r, Painter& p, float, uint32_t seed) {
    std::vector<glm::vec4> col;
    int scale = 8, octaves = 4;
    if (!r.Colors(col, 2, {{0.85f, 0.85f, 0.85f, 1}, WHITE}) || !r.Int("scale", scale, 1, 256) ||
        !r.Int("octaves", octaves, 1, 8))
        return false;
    p.Each([&](float u, float v, glm::vec4) {
        return glm::mix(col[0], col[1], Fbm(u, v, scale, octaves, seed));
    });
    return true;
}

// Wallpaper. count (motifs per side); colors [ground, ornament].
bool PaintDamask(Recipe& r, Painter& p, float px, uint32_t) {
    std::vector<glm::vec4> col;
    int count = 4;
    if (!r.Colors(col, 2, {{0.86f, 0.80f, 0.70f, 1}, {0.76f, 0.68f, 0.56f, 1}}) ||
        !r.Int("count", count, 1, 64))
        return false;
    p.Each([&](float u, float v, glm::vec4) {
        // Medallions on a staggered grid, with small lozenges between them.
        float x = u * count, y = v * count;
        const glm::vec2 a(x - std::floor(x) - 0.5f, y - std::floor(y) - 0.5f);
        const glm::vec2 b(x + 0.5f - std::floor(x + 0.5f) - 0.5f, y + 0.5f - std::floor(y + 0.5f) - 0.5f);
        const float ang = std::atan2(a.y, a.x);
        const float rr = glm::length(glm::vec2(a.x * 1.3f, a.y));
        const float petals = 0.30f + 0.08f * std::cos(4 * ang) + 0.04f * std::cos(8 * ang);
        const float ring = std::abs(rr - 0.16f) - 0.025f;
        const float medallion = std::max(rr - petals, -ring);
        const float lozenge = std::abs(b.x) * 1.6f + std::abs(b.y) - 0.12f;
        const float d = std::min(medallion, lozenge);
        return Over(col[0], col[1], Cover(d, px * count * 1.5f));
    });
    return true;
}

// Wallpaper. count; colors [ground, diamond, line].
bool PaintArgyle(Recipe& r, Painter& p, float px, uint32_t) {
    std::vector<glm::vec4> col;
    int count = 4;
    if (!r.Colors(col, 3, {{0.93f, 0.89f, 0.82f, 1}, {0.80f, 0.72f, 0.62f, 1}, {0.98f, 0.97f, 0.94f, 1}}) ||
        !r.Int("count", count, 1, 64))
        return false;
    p.Each([&](float u, float v, glm::vec4) {
        const float x = u * count, y = v * count;
        const glm::vec2 c(x - std::floor(x) - 0.5f, y - std::floor(y) - 0.5f);
        const float diamond = std::abs(c.x) + std::abs(c.y) - 0.5f;  // diamonds touching at their tips
        glm::vec4 out = Over(col[0], col[1], Cover(diamond, px * count * 1.5f));
        // Thin diagonal lines through the diamonds' centres.
        const float l1 = std::abs(std::fmod(x + y + 100.0f, 1.0f) - 0.5f);
        const float l2 = std::abs(std::fmod(x - y + 100.0f, 1.0f) - 0.5f);
        const float line = std::min(l1, l2) - 0.012f;
        return Over(out, col[2], Cover(line, px * count * 1.5f) * 0.8f);
    });
    return true;
}

// Wallpaper. count; colors [ground, petal, heart].
bool PaintFloral(Recipe& r, Painter& p, float px, uint32_t seed) {
    std::vector<glm::vec4> col;
    int count = 5;
    if (!r.Colors(col, 3, {{0.95f, 0.93f, 0.88f, 1}, {0.92f, 0.62f, 0.62f, 1}, {0.98f, 0.84f, 0.40f, 1}}) ||
        !r.Int("count", count, 1, 64))
        return false;
    const int rows = (count + 1) / 2 * 2;  // whole pairs of rows tile
    p.Each([&](float u, float v, glm::vec4) {
        float x = u * count, y = v * rows;
        const int row = int(std::floor(y));
        if (row & 1) x += 0.5f;
        const int cellX = int(std::floor(x));
        const glm::vec2 c(x - cellX - 0.5f, y - row - 0.5f);
        const float turn = Hash01(cellX % count, row % rows, seed) * glm::two_pi<float>();
        const float ang = std::atan2(c.y, c.x) + turn;
        const float rr = glm::length(c);
        const float petal = rr - 0.22f * (0.55f + 0.45f * std::abs(std::cos(2.5f * ang)));
        glm::vec4 out = Over(col[0], col[1], Cover(petal, px * count * 1.5f));
        return Over(out, col[2], Cover(rr - 0.05f, px * count * 1.5f));
    });
    return true;
}

// Wall panelling. count (boards per side), groove (0..0.3 of a board); colors [board, groove].
bool PaintPanels(Recipe& r, Painter& p, float px, uint32_t seed) {
    std::vector<glm::vec4> col;
    int count = 6;
    float groove = 0.06f;
    if (!r.Colors(col, 2, {{0.95f, 0.95f, 0.95f, 1}, {0.72f, 0.72f, 0.72f, 1}}) ||
        !r.Int("count", count, 1, 256) || !r.Number("groove", groove, 0, 0.3f))
        return false;
    p.Each([&](float u, float v, glm::vec4) {
        const float x = u * count;
        const int board = int(std::floor(x));
        const float f = x - board;
        const float grain = 0.04f * (Fbm(u * 0.25f, v, 8, 3, seed + uint32_t(board) * 7u) - 0.5f);
        const float shade = 1.0f + 0.05f * (Hash01(board % count, 3, seed) - 0.5f) + grain;
        glm::vec4 c = glm::vec4(glm::vec3(col[0]) * shade, col[0].a);
        // A lit bevel on the left of each board, the groove on its right.
        c = glm::mix(c * glm::vec4(1.04f, 1.04f, 1.04f, 1), c, glm::smoothstep(0.0f, 0.08f, f));
        return glm::mix(c, col[1], glm::smoothstep(1.0f - groove - px * count, 1.0f - groove, f));
    });
    return true;
}

// Brickwork. count [x, y] (bricks per row, rows), mortar (0..0.4 of a brick's height),
// variation (0..1); colors [brick, mortar]. Every other row is shifted by half a brick.
bool PaintBricks(Recipe& r, Painter& p, float px, uint32_t seed) {
    std::vector<glm::vec4> col;
    glm::ivec2 count(4, 8);
    float mortar = 0.12f, variation = 0.12f;
    if (!r.Colors(col, 2, {{0.80f, 0.42f, 0.32f, 1}, {0.88f, 0.86f, 0.82f, 1}}) ||
        !r.Pair("count", count, 1, 256) || !r.Number("mortar", mortar, 0, 0.4f) ||
        !r.Number("variation", variation, 0, 1))
        return false;
    if (count.y % 2) ++count.y;  // whole pairs of rows tile
    p.Each([&](float u, float v, glm::vec4) {
        const float y = v * count.y;
        const int row = int(std::floor(y));
        float x = u * count.x + ((row & 1) ? 0.5f : 0.0f);
        const int brick = int(std::floor(x));
        const float fx = x - brick, fy = y - row;
        // Distances to the mortar in brick heights (a brick is count.y / count.x times as wide).
        const float aspect = float(count.y) / float(count.x);
        const float edge = std::min(std::min(fx, 1 - fx) / aspect, std::min(fy, 1 - fy));
        const float shade = 1.0f +
                            variation * (Hash01(((brick % count.x) + count.x) % count.x, row, seed) - 0.5f) +
                            0.06f * (PeriodicNoise(u, v, 32, seed + 5) - 0.5f);
        const glm::vec4 b = glm::vec4(glm::vec3(col[0]) * shade, col[0].a);
        const float m = mortar * 0.5f;
        return glm::mix(col[1], b, glm::smoothstep(m, m + px * count.y * 1.5f, edge));
    });
    return true;
}

// Zigzag bands. count (zigzags per side); colors repeat band by band.
bool PaintChevron(Recipe& r, Painter& p, float px, uint32_t) {
    std::vector<glm::vec4> col;
    int count = 4;
    if (!r.Colors(col, 2, {CREAM, TAN}) || !r.Int("count", count, 1, 256)) return false;
    const int n = int(col.size());
    p.Each([&](float u, float v, glm::vec4) {
        const float zig = std::abs(u * count - std::floor(u * count) - 0.5f);  // 0..0.5, a tent
        const float t = (v * count + zig) * n;
        const int i = int(std::floor(t));
        const float f = t - i;
        const float edge = px * count * n * 1.5f;
        return glm::mix(col[((i % n) + n) % n], col[((i + 1) % n + n) % n],
                        glm::smoothstep(1.0f - edge, 1.0f, f));
    });
    return true;
}

// Tartan. count (checks per side), band (0..0.5 of a check); colors [ground, wide band, fine line].
bool PaintTartan(Recipe& r, Painter& p, float px, uint32_t) {
    std::vector<glm::vec4> col;
    int count = 4;
    float band = 0.3f;
    if (!r.Colors(col, 3, {CREAM, {0.80f, 0.80f, 0.80f, 1}, {0.65f, 0.65f, 0.65f, 1}}) ||
        !r.Int("count", count, 1, 256) || !r.Number("band", band, 0, 0.5f))
        return false;
    p.Each([&](float u, float v, glm::vec4) {
        const float fu = std::abs(u * count - std::floor(u * count) - 0.5f);
        const float fv = std::abs(v * count - std::floor(v * count) - 0.5f);
        const float w = px * count * 1.5f;
        // Wide bands cross at the cell centres; where two cross the colour deepens.
        const float a = Cover(fu - band * 0.5f, w), b = Cover(fv - band * 0.5f, w);
        glm::vec4 c = Over(col[0], col[1], 0.55f * a);
        c = Over(c, col[1], 0.55f * b);
        const float line = std::min(std::abs(fu - 0.38f), std::abs(fv - 0.38f)) - 0.012f;
        return Over(c, col[2], Cover(line, w));
    });
    return true;
}

// Little stars on a staggered grid. count (per side), radius (0..0.5 of a cell); colors [ground, star].
bool PaintStars(Recipe& r, Painter& p, float px, uint32_t seed) {
    std::vector<glm::vec4> col;
    int count = 5;
    float radius = 0.22f;
    if (!r.Colors(col, 2, {CREAM, {0.98f, 0.84f, 0.40f, 1}}) || !r.Int("count", count, 1, 256) ||
        !r.Number("radius", radius, 0, 0.5f))
        return false;
    const int rows = (count + 1) / 2 * 2;
    p.Each([&](float u, float v, glm::vec4) {
        float x = u * count, y = v * rows;
        const int row = int(std::floor(y));
        if (row & 1) x += 0.5f;
        const int cell = int(std::floor(x));
        const glm::vec2 c(x - cell - 0.5f, y - row - 0.5f);
        const float turn = Hash01(((cell % count) + count) % count, row % rows, seed) * 1.2f;
        const float ang = std::atan2(c.y, c.x) + turn;
        // A five-pointed star: the radius swings between the tips and the notches.
        const float k = std::abs(std::fmod(ang * 5.0f / glm::two_pi<float>() + 100.0f, 1.0f) - 0.5f) * 2.0f;
        const float edge = radius * (0.45f + 0.55f * k);
        return Over(col[0], col[1], Cover(glm::length(c) - edge, px * count * 1.5f));
    });
    return true;
}

// A landscape painted over a whole wall: a sky fading to its horizon, a sun, clouds, a rainbow,
// far and near rolling hills, round trees and flowers on the near hills, with a faint brush
// grain. It is a picture, not a pattern: v runs up the wall and the picture repeats only from
// left to right (lay it once over the wall's height, its size in the wall's proportions).
// hills (waves of the near hills per picture, 1..8); colors [sky, horizon, far hills, near hills,
// sun, cloud, treetop, trunk].
bool PaintMural(Recipe& r, Painter& p, float, uint32_t seed) {
    std::vector<glm::vec4> col;
    int hills = 2;
    if (!r.Colors(col, 8,
                  {{0.55f, 0.78f, 0.93f, 1},
                   {0.96f, 0.93f, 0.82f, 1},
                   {0.55f, 0.76f, 0.62f, 1},
                   {0.45f, 0.70f, 0.35f, 1},
                   {1.0f, 0.82f, 0.30f, 1},
                   {1, 1, 1, 1},
                   {0.22f, 0.55f, 0.30f, 1},
                   {0.55f, 0.38f, 0.25f, 1}}) ||
        !r.Int("hills", hills, 1, 8))
        return false;
    constexpr float TAU = glm::two_pi<float>();
    const float aspect = float(p.w) / float(p.h);  // the picture's width in picture heights
    const float edge = 1.5f / float(p.h);          // a soft brush edge, in picture heights
    // Across the picture's left and right edges: a signed distance in u of -0.5..0.5.
    auto across = [](float du) { return du - std::round(du); };
    auto farHill = [&](float u) {
        return 0.30f + 0.035f * std::sin(TAU * 2 * u + 1.0f) + 0.02f * std::sin(TAU * 5 * u + 2.5f);
    };
    auto nearHill = [&](float u) {
        return 0.17f + 0.05f * std::sin(TAU * hills * u) + 0.015f * std::sin(TAU * 3 * hills * u + 1.0f);
    };
    const glm::vec4 bands[] = {{0.96f, 0.55f, 0.55f, 0.8f},
                               {0.98f, 0.75f, 0.50f, 0.8f},
                               {0.98f, 0.92f, 0.55f, 0.8f},
                               {0.62f, 0.85f, 0.60f, 0.8f},
                               {0.55f, 0.72f, 0.92f, 0.8f}};
    struct Cloud {
        float u, v, size;
    };
    const Cloud clouds[] = {{0.12f, 0.80f, 0.05f}, {0.45f, 0.88f, 0.04f}, {0.62f, 0.66f, 0.035f}};
    // Each tree's place and size, worked out once rather than at every pixel (the same sums, so
    // the same picture).
    struct Tree {
        float u, base, height, crown;
    };
    std::vector<Tree> trees;
    for (int t = 0; t < hills * 3; ++t) {
        const float tu = (float(t) + 0.5f + 0.3f * (Hash01(t, 1, seed) - 0.5f)) / float(hills * 3);
        trees.push_back({tu, nearHill(tu) - 0.01f, 0.07f + 0.04f * Hash01(t, 2, seed),
                         0.035f + 0.015f * Hash01(t, 3, seed)});
    }
    // A shape whose signed distance is at least one edge away covers nothing (Cover is 0 from half
    // an edge out), and laying nothing over a colour leaves it as it was: such shapes are skipped.
    p.Each([&](float u, float v, glm::vec4) {
        glm::vec4 c = glm::mix(col[1], col[0], glm::smoothstep(0.28f, 0.9f, v));
        // The rainbow stands behind the hills, its foot on the far ones.
        const float rainbow = glm::length(glm::vec2(across(u - 0.3f) * aspect, v - 0.2f));
        if (rainbow > 0.36f - 0.0125f - edge && rainbow < 0.46f + 0.0125f + edge)
            for (int b = 0; b < 5; ++b) {
                const float mid = 0.46f - 0.025f * float(b);
                c = Over(c, bands[b], Cover(std::abs(rainbow - mid) - 0.0125f, edge));
            }
        // The sun with a ring of short rays.
        const glm::vec2 sun(across(u - 0.8f) * aspect, v - 0.76f);
        const float sr = glm::length(sun);
        if (sr - 0.105f < edge) {
            const float ang = std::atan2(sun.y, sun.x);
            c = Over(c, glm::vec4(glm::vec3(col[4]), 0.6f),
                     Cover(sr - 0.085f - 0.02f * std::cos(12 * ang), edge));
            c = Over(c, col[4], Cover(sr - 0.06f, edge));
        }
        // Puffy clouds: three bumps on a flat base (all within 2.4 sizes across, 1.65 up or down).
        for (const Cloud& k : clouds) {
            const glm::vec2 d(across(u - k.u) * aspect, v - k.v);
            if (std::max(std::abs(d.x) - 2.4f * k.size, std::abs(d.y) - 1.65f * k.size) >= edge) continue;
            float cloud =
                std::max(std::abs(d.x) - 2.4f * k.size, std::abs(d.y + 0.3f * k.size) - 0.7f * k.size);
            for (float bump : {-1.2f, 0.0f, 1.1f})
                cloud =
                    std::min(cloud, glm::length(d - glm::vec2(bump * k.size, bump == 0 ? 0.5f * k.size : 0)) -
                                        k.size * (bump == 0 ? 1.15f : 0.85f));
            c = Over(c, col[5], Cover(cloud, edge));
        }
        c = Over(c, col[2], Cover(v - farHill(u), edge));
        // Round trees standing on the near hills.
        for (const Tree& t : trees) {
            const float dx = across(u - t.u) * aspect;
            if (std::abs(dx) - std::max(0.008f, t.crown) >= edge) continue;
            const float trunk =
                std::max(std::abs(dx) - 0.008f, std::abs(v - t.base - t.height / 2) - t.height / 2);
            c = Over(c, col[7], Cover(trunk, edge));
            const float crown = glm::length(glm::vec2(dx, v - t.base - t.height)) - t.crown;
            c = Over(c, col[6], Cover(crown, edge));
        }
        const float ground = v - nearHill(u);
        c = Over(c, col[3], Cover(ground, edge));
        // Flowers dotted over the near hills, on a grid that wraps across the picture.
        if (ground < -0.01f) {
            const int cols = 48 * std::max(1, int(std::round(aspect)));
            const float fx = u * float(cols), fy = v * 40.0f;
            const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
            const int wrapped = ((ix % cols) + cols) % cols;
            const float h = Hash01(wrapped, iy, seed + 11u);
            if (h < 0.25f) {
                const glm::vec2 d((fx - float(ix) - 0.5f) / float(cols) * aspect,
                                  (fy - float(iy) - 0.5f) / 40.0f);
                const glm::vec4 petal = h < 0.08f ? col[4] : (h < 0.16f ? col[5] : bands[0]);
                c = Over(c, petal, Cover(glm::length(d) - 0.004f, edge * 0.7f));
            }
        }
        const float grain = 1.0f + 0.05f * (Fbm(u, v, 16, 3, seed) - 0.5f);
        return glm::vec4(glm::vec3(c) * grain, c.a);
    });
    return true;
}

// The recipe kinds: adding one is a painter above and its row here. The order is the order the
// error message lists them in.
struct Kind {
    std::string_view name;
    PaintFn paint;
};
constexpr Kind KINDS[] = {
    {"solid", PaintSolid},     {"stripes", PaintStripes}, {"checks", PaintChecks}, {"dots", PaintDots},
    {"tiles", PaintTiles},     {"wood", PaintWood},       {"noise", PaintNoise},   {"damask", PaintDamask},
    {"argyle", PaintArgyle},   {"floral", PaintFloral},   {"panels", PaintPanels}, {"bricks", PaintBricks},
    {"chevron", PaintChevron}, {"tartan", PaintTartan},   {"stars", PaintStars},   {"mural", PaintMural},
};

const Kind* FindKind(std::string_view name) {
    for (const Kind& kind : KINDS)
        if (kind.name == name) return &kind;
    return nullptr;
}

std::string KindList() {
    std::string out;
    for (const Kind& kind : KINDS) {
        if (!out.empty()) out += ", ";
        out += kind.name;
    }
    return out;
}

// Reads the recipe and sets size to the whole texture's; with out given, also paints it there as
// RGBA8 bytes. The recipe is checked the same either way: false and error set when it is bad.
bool Paint(const nlohmann::json& j, std::string& error, glm::ivec2& wholeSize, std::vector<uint8_t>* out) {
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string()) {
        error = "a texture recipe is an object with a \"kind\"";
        return false;
    }
    Recipe r{j, error};
    const std::string kindName = j["kind"].get<std::string>();
    glm::ivec2 size(256);
    if (!r.Pair("size", size, 4, 2048)) return false;
    // "repeat": [x, y] paints one tile of size / repeat and lays it out x by y times: a pattern
    // for a long or tall surface keeps its motifs round.
    glm::ivec2 repeat(1);
    if (!r.Pair("repeat", repeat, 1, 64)) return false;
    const glm::ivec2 tile = glm::max(size / repeat, glm::ivec2(4));
    int seedInt = 1;
    if (!r.Int("seed", seedInt, 0, 1 << 30)) return false;
    const Kind* kind = FindKind(kindName);
    if (!kind) {
        error = "unknown texture kind '" + kindName + "' (" + KindList() + ")";
        return false;
    }
    Painter p(tile.x, tile.y, WHITE, out == nullptr);
    const float px = 1.0f / float(std::min(tile.x, tile.y));  // one pixel in texture units
    if (!kind->paint(r, p, px, uint32_t(seedInt)) || !r.NoUnknownKeys()) return false;
    wholeSize = tile * repeat;
    if (!out) return true;
    if (repeat != glm::ivec2(1)) {
        Painter whole(tile.x * repeat.x, tile.y * repeat.y, WHITE);
        for (int y = 0; y < whole.h; ++y)
            for (int x = 0; x < whole.w; ++x)
                whole.px[size_t(y) * whole.w + x] = p.px[size_t(y % tile.y) * tile.x + x % tile.x];
        p = std::move(whole);
    }
    *out = p.ToBytes();
    return true;
}

std::map<std::string, std::weak_ptr<Texture>>& Cache() {
    static std::map<std::string, std::weak_ptr<Texture>> cache;
    return cache;
}

// Named textures keep their texture alive once made.
struct Named {
    nlohmann::json recipe;
    std::shared_ptr<Texture> texture;
};
std::map<std::string, Named, std::less<>>& Library() {
    static std::map<std::string, Named, std::less<>> lib = [] {
        std::map<std::string, Named, std::less<>> m;
        auto add = [&](const char* name, nlohmann::json recipe) { m[name] = {std::move(recipe), nullptr}; };
        add("white", {{"kind", "solid"}, {"size", 4}});
        add("wallpaperDamask", {{"kind", "damask"}});
        add("wallpaperArgyle", {{"kind", "argyle"}});
        add("wallpaperFloral", {{"kind", "floral"}});
        add("wallpaperStripes", {{"kind", "stripes"}, {"count", 6}});
        add("wallpaperDots", {{"kind", "dots"}});
        add("woodFloor", {{"kind", "wood"}, {"planks", 4}});
        add("tilesWhite", {{"kind", "tiles"}, {"count", 4}});
        add("checksFloor", {{"kind", "checks"}, {"count", 4}, {"colors", {"#f2f2f2", "#3a3a44"}}});
        add("plaster", {{"kind", "noise"}, {"scale", 8}, {"colors", {"#e6e6e6", "#ffffff"}}});
        return m;
    }();
    return lib;
}

}  // namespace

std::shared_ptr<Texture> TextureRecipes::Build(const nlohmann::json& recipe, std::string& error) {
    const std::string key = recipe.dump();
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end())
        if (auto t = it->second.lock()) return t;
    glm::ivec2 size;
    if (!Paint(recipe, error, size, nullptr)) return nullptr;
    auto texture = Texture::CreateDeferred(size.x, size.y, TextureFormat::Rgba8, [recipe] {
        std::vector<uint8_t> bytes;
        std::string unused;
        glm::ivec2 sameSize;
        Paint(recipe, unused, sameSize, &bytes);
        return bytes;
    });
    texture->name = recipe["kind"].get<std::string>();
    cache[key] = texture;
    return texture;
}

std::shared_ptr<Texture> TextureRecipes::FromDescription(const nlohmann::json& description,
                                                         std::string& error) {
    if (description.is_string()) {
        auto t = Find(description.get<std::string>());
        if (!t) error = "unknown texture '" + description.get<std::string>() + "'";
        return t;
    }
    return Build(description, error);
}

std::shared_ptr<Texture> TextureRecipes::Find(std::string_view name) {
    auto& lib = Library();
    auto it = lib.find(name);
    if (it == lib.end()) return nullptr;
    if (!it->second.texture) {
        std::string error;
        it->second.texture = Build(it->second.recipe, error);
        if (it->second.texture) it->second.texture->name = std::string(name);
    }
    return it->second.texture;
}

bool TextureRecipes::Define(const std::string& name, const nlohmann::json& recipe, std::string& error) {
    auto texture = Build(recipe, error);
    if (!texture) return false;
    texture->name = name;
    Library()[name] = {recipe, texture};
    return true;
}

std::vector<std::string> TextureRecipes::Kinds() {
    std::vector<std::string> names;
    for (const Kind& kind : KINDS) names.emplace_back(kind.name);
    return names;
}

std::vector<std::string> TextureRecipes::Names() {
    std::vector<std::string> names;
    for (auto& [name, _] : Library()) names.push_back(name);
    return names;
}

}  // namespace engine
