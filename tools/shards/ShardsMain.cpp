// hf-shards writes the broken-bottle template (assets/bottles/ShatteredBottle.json): a few dozen
// curved pieces of glass that together make a bottle about one unit tall, each with its mesh
// outline, its physics and its place in the unbroken arrangement. The pieces come from cutting
// the bottle's wall along jittered rows and columns, some cells once more along a diagonal, and
// cutting the neck and the base into wedges. The same program always writes the same file.
//
//   hf-shards [--out FILE]     (default: assets/bottles/ShatteredBottle.json under the cwd)

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double PI = 3.14159265358979323846;
// The bottle: its base stands at y = 0, and the template's root sits half a unit above the base
// (the centre of the player's bottle, where the broken one is shown).
constexpr double ROOT_HEIGHT = 0.5;
constexpr double THICKNESS = 0.014;
// Each piece is drawn in a little towards its own centre, so the cracks show and neighbours
// do not start out pressed into each other.
constexpr double SHRINK = 0.92;
constexpr double MASS = 0.04;
// Until the bottle gives the shards its own look.
constexpr const char* GLASS =
    "{\"name\": \"ShardGlass\", \"shader\": \"Lit\", \"color\": \"#dff3ffa8\", \"blend\": \"Transparent\", "
    "\"smoothness\": 0.95, \"rim\": 0.75}";
// Radians of wall between two outline points.
constexpr double MAX_ARC = 0.5;

struct Vec3 {
    double x = 0, y = 0, z = 0;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
};

// A small fixed random source, so the file does not depend on the standard library's.
class Rng {
public:
    explicit Rng(uint64_t seed) : _s(seed) {}
    double Next() {
        _s ^= _s << 13;
        _s ^= _s >> 7;
        _s ^= _s << 17;
        return double(_s >> 11) / double(1ull << 53);
    }
    double Range(double a, double b) { return a + (b - a) * Next(); }

private:
    uint64_t _s;
};

// The outer wall's radius at a height: body, rounded shoulder, neck with a lip.
double Radius(double y) {
    if (y < 0.52) return 0.165;
    if (y < 0.72) {
        const double t = (y - 0.52) / 0.2;
        const double s = t * t * (3 - 2 * t);
        return 0.165 + (0.07 - 0.165) * s;
    }
    return y > 0.85 ? 0.078 : 0.07;
}

Vec3 OnWall(double angle, double y, double inset) {
    const double r = Radius(y) - inset;
    return {r * std::cos(angle), y, r * std::sin(angle)};
}

struct Piece {
    std::vector<Vec3> outer, inner;
};

// A piece of the wall from corners given as (angle, height), in order counter-clockwise seen
// from outside. Long edges get points between their corners so the piece keeps the wall's curve.
Piece WallPiece(const std::vector<std::array<double, 2>>& corners) {
    std::vector<std::array<double, 2>> outline;
    for (size_t i = 0; i < corners.size(); ++i) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % corners.size()];
        const int parts = std::max(1, int(std::ceil(std::abs(b[0] - a[0]) / MAX_ARC)));
        for (int k = 0; k < parts; ++k) {
            const double t = double(k) / parts;
            outline.push_back({a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t});
        }
    }
    Piece p;
    for (const auto& c : outline) {
        p.outer.push_back(OnWall(c[0], c[1], 0.0));
        p.inner.push_back(OnWall(c[0], c[1], THICKNESS));
    }
    return p;
}

// Angles grow from +x towards +z and the wall faces out along (cos a, 0, sin a), so a cell's
// outline runs counter-clockwise seen from outside when it goes along its bottom edge towards the
// lower angle, up, and back along its top edge.
std::vector<Piece> CutWall(Rng& rng, const std::vector<double>& rows, int columns, double twist) {
    std::vector<Piece> pieces;
    const size_t n = rows.size();
    // Jittered grid corners: corner[i][j] = (angle, height).
    std::vector<std::vector<std::array<double, 2>>> corner(n,
                                                           std::vector<std::array<double, 2>>(columns + 1));
    const double step = 2 * PI / columns;
    for (size_t i = 0; i < n; ++i) {
        const bool edge = i == 0 || i + 1 == n;
        for (int j = 0; j < columns; ++j) {
            const double a = step * j + twist * double(i) + rng.Range(-0.28, 0.28) * step;
            const double h =
                edge ? rows[i] : rows[i] + rng.Range(-0.3, 0.3) * (rows[i + 1] - rows[i - 1]) * 0.25;
            corner[i][j] = {a, h};
        }
        corner[i][columns] = {corner[i][0][0] + 2 * PI, corner[i][0][1]};
    }
    for (size_t i = 0; i + 1 < n; ++i)
        for (int j = 0; j < columns; ++j) {
            const auto b0 = corner[i][j], b1 = corner[i][j + 1], t0 = corner[i + 1][j],
                       t1 = corner[i + 1][j + 1];
            // Counter-clockwise seen from outside: bottom edge with the angle rising, then up, back.
            const double cut = rng.Next();
            if (cut < 0.25) {
                pieces.push_back(WallPiece({b1, b0, t0}));
                pieces.push_back(WallPiece({b1, t0, t1}));
            } else if (cut < 0.5) {
                pieces.push_back(WallPiece({b1, b0, t1}));
                pieces.push_back(WallPiece({b0, t0, t1}));
            } else {
                pieces.push_back(WallPiece({b1, b0, t0, t1}));
            }
        }
    return pieces;
}

// The base, cut into wedges from its centre; its outside faces down.
std::vector<Piece> CutBase(int wedges) {
    std::vector<Piece> pieces;
    const double r = Radius(0.0) - 0.01;
    for (int w = 0; w < wedges; ++w) {
        Piece p;
        const double a0 = 2 * PI * w / wedges, a1 = 2 * PI * (w + 1) / wedges;
        std::vector<double> angles = {a0, (2 * a0 + a1) / 3, (a0 + 2 * a1) / 3, a1};
        // Seen from below, counter-clockwise runs with the angle rising.
        p.outer.push_back({0.0, 0.0, 0.0});
        p.inner.push_back({0.0, THICKNESS, 0.0});
        for (double a : angles) {
            p.outer.push_back({r * std::cos(a), 0.0, r * std::sin(a)});
            p.inner.push_back({r * std::cos(a), THICKNESS, r * std::sin(a)});
        }
        pieces.push_back(p);
    }
    return pieces;
}

Vec3 Centre(const Piece& p) {
    Vec3 c;
    for (const Vec3& v : p.outer) c = c + v;
    for (const Vec3& v : p.inner) c = c + v;
    return c * (1.0 / double(p.outer.size() + p.inner.size()));
}

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", std::abs(v) < 5e-5 ? 0.0 : v);
    std::string s = buf;
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}
std::string Json(const Vec3& v) {
    return "[" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + "]";
}
std::string Json(const std::vector<Vec3>& list) {
    std::string s = "[";
    for (size_t i = 0; i < list.size(); ++i) s += (i ? ", " : "") + Json(list[i]);
    return s + "]";
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = "assets/bottles/ShatteredBottle.json";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::cerr << "usage: hf-shards [--out FILE]\n";
            return 2;
        }
    }

    Rng rng(0x5eedb0771eull);
    std::vector<Piece> pieces = CutBase(3);
    for (Piece& p : CutWall(rng, {0.0, 0.17, 0.34, 0.52}, 7, 0.12)) pieces.push_back(p);
    for (Piece& p : CutWall(rng, {0.52, 0.63, 0.74}, 5, 0.2)) pieces.push_back(p);
    for (Piece& p : CutWall(rng, {0.74, 0.88}, 3, 0.0)) pieces.push_back(p);

    std::ostringstream shards, starts, children;
    for (size_t i = 0; i < pieces.size(); ++i) {
        Piece& p = pieces[i];
        const Vec3 c = Centre(p);
        for (Vec3& v : p.outer) v = (v - c) * SHRINK;
        for (Vec3& v : p.inner) v = (v - c) * SHRINK;
        std::vector<Vec3> hull = p.outer;
        hull.insert(hull.end(), p.inner.begin(), p.inner.end());
        char name[32];
        std::snprintf(name, sizeof name, "Shard%02zu", i);
        const Vec3 at = c - Vec3{0.0, ROOT_HEIGHT, 0.0};
        shards << (i ? ", " : "") << "\"" << name << "\"";
        starts << (i ? ",\n      " : "") << Json(at);
        children << (i ? ",\n" : "") << "    {\"name\": \"" << name << "\", \"position\": " << Json(at)
                 << ",\n     \"components\": [\n"
                 << "       {\"type\": \"MeshRenderer\", \"material\": " << GLASS << "},\n"
                 << "       {\"type\": \"GlassShard\",\n        \"outer\": " << Json(p.outer)
                 << ",\n        \"inner\": " << Json(p.inner) << "},\n"
                 << "       {\"type\": \"Rigidbody\", \"mass\": " << Num(MASS)
                 << ", \"drag\": 0.05, \"angularDrag\": 0.4, \"maxAngularVelocity\": 25,\n"
                 << "        \"collisionDetection\": \"Continuous\"},\n"
                 << "       {\"type\": \"ConvexHullCollider\", \"friction\": 0.5, \"bounciness\": 0.3,\n"
                 << "        \"points\": " << Json(hull) << "}]}";
    }

    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    if (!file) {
        std::cerr << "hf-shards: cannot write " << out << "\n";
        return 1;
    }
    file << "{\n"
         << "  \"name\": \"ShatteredBottle\", \"layer\": \"Default\",\n"
         << "  \"components\": [\n"
         << "    {\"type\": \"ShatteredBottleController\",\n"
         << "     \"shards\": [" << shards.str() << "],\n"
         << "     \"shardsStartPositions\": [\n      " << starts.str() << "]},\n"
         << "    {\"type\": \"ShardBurst\", \"outwardSpeed\": [0.8, 2.2], \"upwardSpeed\": [0.8, 2.5], "
            "\"spin\": 14}],\n"
         << "  \"children\": [\n"
         << children.str() << "\n  ]\n}\n";
    if (!file) {
        std::cerr << "hf-shards: writing " << out << " failed\n";
        return 1;
    }
    std::cout << "hf-shards: " << pieces.size() << " shards written to " << out << "\n";
    return 0;
}
