/*
 * Generates triangle meshes for primitive shapes and lathed profiles, and builds them from JSON
 * descriptions through a cache. Box, Plane, Quad and RoundedBox place their own vertices and let
 * AddQuadFacing settle the winding; the round shapes only compute a profile of (radius, height)
 * points and hand it to Lathe. FromDescription looks in the cache first; on a miss Build finds the
 * shape's row in SHAPES, whose builder reads the settings through a Reader and calls the matching
 * MeshFactory method. The cache holds weak pointers, so callers keep the meshes alive.
 */
#include "engine/render/MeshFactory.h"

#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string_view>

namespace engine {

namespace {

// MarkChanged has to follow the last vertex, or the bounds would miss it. Shapes made through
// Lathe pass here twice; the second call replaces the name "Lathe".
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh, std::string name) {
    mesh->name = std::move(name);
    mesh->MarkChanged();
    return mesh;
}

// Adds the triangle a-b-c turned so that it faces along the given outward direction.
void AddTriangleFacing(Mesh& m, uint32_t a, uint32_t b, uint32_t c, const glm::vec3& outward) {
    const glm::vec3 pa = m.vertices[a].position;
    const glm::vec3 n = glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
    // A negative dot means the triangle faces inwards, and swapping b and c reverses it, so
    // callers need not care about corner order.
    if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A quad p00 p10 p11 p01 (in that order around its rim), split into two triangles facing outward.
void AddQuadFacing(Mesh& m, uint32_t p00, uint32_t p10, uint32_t p11, uint32_t p01,
                   const glm::vec3& outward) {
    AddTriangleFacing(m, p00, p10, p11, outward);
    AddTriangleFacing(m, p00, p11, p01, outward);
}

// One face of a box as seen from outside: its outward normal, and the directions a viewer sees
// as right and up (so textures read the right way round).
struct BoxFace {
    glm::vec3 normal, right, up;
};
// right x up points against the normal in every row, e.g. (0, 0, 1) x (0, 1, 0) = (-1, 0, 0) for
// the +x face, so AddTriangleFacing swaps these triangles.
constexpr BoxFace BOX_FACES[6] = {
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
};

// The absolute value makes opposite faces agree: axis (0, 0, -1) with half (1, 2, 3) gives 3.
float HalfAlong(const glm::vec3& axis, const glm::vec3& half) {
    return glm::dot(glm::abs(axis), half);
}

// Turns the segment's direction a quarter turn clockwise, so a profile running upwards faces away
// from the axis: (0.5, -0.5) to (0.5, 0.5) gives (1, 0). The points must differ, since a zero
// length has no direction.
glm::vec2 SegmentNormal(const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 t = b - a;
    return glm::normalize(glm::vec2(t.y, -t.x));
}

}  // namespace

// Each face gets four vertices of its own, 24 in all, because faces meeting at a corner need
// different normals there.
std::shared_ptr<Mesh> MeshFactory::Box(const glm::vec3& size) {
    auto m = std::make_shared<Mesh>();
    const glm::vec3 half = glm::abs(size) * 0.5f;
    for (const BoxFace& f : BOX_FACES) {
        const glm::vec3 c = f.normal * HalfAlong(f.normal, half);
        const glm::vec3 r = f.right * HalfAlong(f.right, half);
        const glm::vec3 u = f.up * HalfAlong(f.up, half);
        const uint32_t base = uint32_t(m->vertices.size());
        m->vertices.push_back({c - r - u, f.normal, {0, 0}});
        m->vertices.push_back({c + r - u, f.normal, {1, 0}});
        m->vertices.push_back({c + r + u, f.normal, {1, 1}});
        m->vertices.push_back({c - r + u, f.normal, {0, 1}});
        AddQuadFacing(*m, base, base + 1, base + 2, base + 3, f.normal);
    }
    return Finish(m, "Box");
}

std::shared_ptr<Mesh> MeshFactory::Plane(const glm::vec2& size) {
    auto m = std::make_shared<Mesh>();
    const glm::vec2 h = glm::abs(size) * 0.5f;
    const glm::vec3 n(0, 1, 0);
    m->vertices = {{{-h.x, 0, -h.y}, n, {0, 0}},
                   {{h.x, 0, -h.y}, n, {1, 0}},
                   {{h.x, 0, h.y}, n, {1, 1}},
                   {{-h.x, 0, h.y}, n, {0, 1}}};
    AddQuadFacing(*m, 0, 1, 2, 3, n);
    return Finish(m, "Plane");
}

std::shared_ptr<Mesh> MeshFactory::Quad(const glm::vec2& size) {
    auto m = std::make_shared<Mesh>();
    const glm::vec2 h = glm::abs(size) * 0.5f;
    const glm::vec3 n(0, 0, -1);
    m->vertices = {{{-h.x, -h.y, 0}, n, {0, 0}},
                   {{h.x, -h.y, 0}, n, {1, 0}},
                   {{h.x, h.y, 0}, n, {1, 1}},
                   {{-h.x, h.y, 0}, n, {0, 1}}};
    // In the order given the corners wind towards +z, against n, so the first triangle is stored
    // as 0, 2, 1.
    AddQuadFacing(*m, 0, 1, 2, 3, n);
    return Finish(m, "Quad");
}

// Cleans the profile, finds each segment's normal and the length run so far, lays down rings of
// vertices at the joints, then joins each segment's two rings with triangles. The rings must all
// exist before the index loop.
std::shared_ptr<Mesh> MeshFactory::Lathe(std::span<const glm::vec2> input, int segments,
                                         float smoothAngleDegrees) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    // Drop repeated points; they would make zero-length segments without a direction.
    std::vector<glm::vec2> p;
    for (const glm::vec2& q : input) {
        const glm::vec2 r(std::max(q.x, 0.0f), q.y);
        if (p.empty() || glm::distance(p.back(), r) > 1e-6f) p.push_back(r);
    }
    bool closed = false;
    // A loop drops its repeated last point and wraps with % n instead: a, b, a becomes two points
    // and two segments.
    if (p.size() >= 3 && glm::distance(p.front(), p.back()) < 1e-6f) {
        p.pop_back();
        closed = true;
    }
    const size_t n = p.size();
    // A sphere of radius 0 ends here, as its points all merge into one; the mesh has no triangles.
    if (n < 2) return Finish(m, "Lathe");
    const size_t segCount = closed ? n : n - 1;
    std::vector<glm::vec2> segN(segCount);
    std::vector<float> vAt(n + 1, 0.0f);
    for (size_t s = 0; s < segCount; ++s) {
        const glm::vec2 a = p[s], b = p[(s + 1) % n];
        segN[s] = SegmentNormal(a, b);
        vAt[s + 1] = vAt[s] + glm::distance(a, b);
    }
    const float totalLength = std::max(vAt[segCount], 1e-6f);
    // Unit normals are compared by their dot product: a 90 degree bend gives 0, below cos 30 =
    // 0.866, so a cylinder's rim stays sharp.
    const float cosSmooth = std::cos(glm::radians(std::clamp(smoothAngleDegrees, 0.0f, 180.0f)));

    // A ring is one profile point with one normal, turned all the way round.
    auto addRing = [&](glm::vec2 point, glm::vec2 normal, float v) -> uint32_t {
        const uint32_t base = uint32_t(m->vertices.size());
        // One vertex more than there are segments: the last lies on the first but has u = 1, so
        // the texture does not run backwards over the final strip.
        for (int j = 0; j <= segments; ++j) {
            const float a = glm::two_pi<float>() * float(j) / float(segments);
            const float c = std::cos(a), s = std::sin(a);
            MeshVertex vert;
            vert.position = {point.x * c, point.y, point.x * s};
            vert.normal = glm::normalize(glm::vec3(normal.x * c, normal.y, normal.x * s));
            vert.uv = {float(j) / float(segments), v / totalLength};
            m->vertices.push_back(vert);
        }
        return base;
    };
    // The rings where each segment starts and ends; a smooth joint shares one ring.
    std::vector<uint32_t> segStart(segCount), segEnd(segCount);
    auto joint = [&](size_t i, bool hasPrev, size_t prev, bool hasNext, size_t next, float v) {
        // The averaged normal serves both segments. At a sharp joint each segment gets a ring with
        // its own normal, so the shading breaks there.
        if (hasPrev && hasNext && glm::dot(segN[prev], segN[next]) >= cosSmooth) {
            const uint32_t ring = addRing(p[i], glm::normalize(segN[prev] + segN[next]), v);
            segEnd[prev] = ring;
            segStart[next] = ring;
            return;
        }
        if (hasPrev) segEnd[prev] = addRing(p[i], segN[prev], v);
        if (hasNext) segStart[next] = addRing(p[i], segN[next], v);
    };
    for (size_t i = 0; i < n; ++i) {
        if (closed) {
            // At i = 0 the previous segment is the last one; the end ring it gets here has v = 0
            // and is replaced after the loop.
            joint(i, true, (i + segCount - 1) % segCount, true, i, vAt[i]);
        } else {
            // At i = 0, i - 1 wraps to a huge value, which joint does not use because hasPrev is
            // false.
            joint(i, i > 0, i - 1, i + 1 < n, i, vAt[i]);
        }
    }
    if (closed) {
        // The loop's seam: the last segment ends on a copy of the first ring with the full v.
        const size_t last = segCount - 1;
        const glm::vec2 seamN =
            glm::dot(segN[last], segN[0]) >= cosSmooth ? glm::normalize(segN[last] + segN[0]) : segN[last];
        // Ending on the first ring itself would run v from near 1 back to 0 across the last
        // segment.
        segEnd[last] = addRing(p[0], seamN, totalLength);
    }
    for (size_t s = 0; s < segCount; ++s) {
        const uint32_t a = segStart[s], b = segEnd[s];
        // On the axis a whole ring falls on one point, so a triangle with two corners there would
        // have no area. It is left out, and a cap becomes a fan.
        const bool aOnAxis = p[s].x < 1e-6f, bOnAxis = p[(s + 1) % n].x < 1e-6f;
        for (int j = 0; j < segments; ++j) {
            const uint32_t a0 = a + j, a1 = a + j + 1, b0 = b + j, b1 = b + j + 1;
            if (!aOnAxis) m->indices.insert(m->indices.end(), {a0, b0, a1});
            if (!bOnAxis) m->indices.insert(m->indices.end(), {a1, b0, b1});
        }
    }
    return Finish(m, "Lathe");
}

// The profile is a half circle from the bottom pole to the top. Neighbouring segments bend by 180
// / rings degrees, 11.25 for 16 rings, within the 60 degree limit, so the shading is smooth.
std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int segments, int rings) {
    rings = std::max(rings, 3);
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float a = glm::pi<float>() * float(i) / float(rings);
        profile.push_back({radius * std::sin(a), -radius * std::cos(a)});
    }
    // Rounding can leave a pole slightly off the axis, where Lathe would add sliver triangles
    // instead of skipping them.
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    return Finish(Lathe(profile, segments, 60.0f), "Sphere");
}

// The points give the bottom cap, the side and the top cap. The 90 degree bends exceed the 30
// degree limit, so each rim gets two rings.
std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
    const float h = height * 0.5f;
    const glm::vec2 profile[] = {{0, -h}, {radius, -h}, {radius, h}, {0, h}};
    return Finish(Lathe(profile, segments, 30.0f), "Cylinder");
}

std::shared_ptr<Mesh> MeshFactory::Cone(float radius, float height, int segments) {
    const float h = height * 0.5f;
    const glm::vec2 profile[] = {{0, -h}, {radius, -h}, {0, h}};
    return Finish(Lathe(profile, segments, 30.0f), "Cone");
}

std::shared_ptr<Mesh> MeshFactory::Capsule(float radius, float height, int segments) {
    // Below twice the radius the half-spheres would overlap. At exactly that, y0 and y1 are both 0
    // and Lathe drops the doubled equator point.
    height = std::max(height, 2.0f * radius);
    const float y0 = -height * 0.5f + radius, y1 = height * 0.5f - radius;
    const int quarter = std::max(segments / 4, 3);
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= quarter; ++i) {
        const float a = glm::half_pi<float>() * (float(i) / float(quarter) - 1.0f);
        profile.push_back({radius * std::cos(a), y0 + radius * std::sin(a)});
    }
    for (int i = 0; i <= quarter; ++i) {
        const float a = glm::half_pi<float>() * float(i) / float(quarter);
        profile.push_back({radius * std::cos(a), y1 + radius * std::sin(a)});
    }
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    return Finish(Lathe(profile, segments, 60.0f), "Capsule");
}

std::shared_ptr<Mesh> MeshFactory::Torus(float radius, float tube, int segments, int sides) {
    sides = std::max(sides, 3);
    std::vector<glm::vec2> profile;
    // Counter-clockwise from the outermost point, which makes the normals face out of the tube.
    // The step at i = sides comes back to the start for Lathe to close the loop. Twelve sides bend
    // by 30 degrees and look smooth; five bend by 72 and look faceted.
    for (int i = 0; i <= sides; ++i) {
        const float a = glm::two_pi<float>() * float(i) / float(sides);
        profile.push_back({radius + tube * std::cos(a), tube * std::sin(a)});
    }
    return Finish(Lathe(profile, segments, 60.0f), "Torus");
}

// Lays a grid on each face of the full box, then pulls every grid point in until it is radius away
// from an inner box, which is the full one shrunk by radius on all sides.
std::shared_ptr<Mesh> MeshFactory::RoundedBox(const glm::vec3& size, float radius, int segments) {
    const glm::vec3 half = glm::abs(size) * 0.5f;
    // A radius above the smallest half side would make inner negative and reverse the clamp bounds
    // below.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    if (radius <= 1e-5f) return Finish(Box(size), "RoundedBox");
    const int steps = std::max(segments / 2, 1);  // per face and edge: half of the quarter circle
    const glm::vec3 inner = half - glm::vec3(radius);
    // Grid coordinates along an axis of the given half size: dense near the rounded edges, so the
    // projected points are evenly spread in angle; the flat middle needs no points at all.
    auto coordinates = [&](float h) {
        const float hi = h - radius;
        std::vector<float> c;
        for (int k = steps; k >= 1; --k)
            c.push_back(-hi - radius * std::tan(glm::quarter_pi<float>() * k / steps));
        c.push_back(-hi);
        // When the radius is half this side, hi is 0 and a second middle point would give quads
        // without area.
        if (hi > 1e-5f) c.push_back(hi);
        for (int k = 1; k <= steps; ++k)
            c.push_back(hi + radius * std::tan(glm::quarter_pi<float>() * k / steps));
        return c;
    };
    auto m = std::make_shared<Mesh>();
    for (const BoxFace& f : BOX_FACES) {
        const float hn = HalfAlong(f.normal, half), hr = HalfAlong(f.right, half), hu = HalfAlong(f.up, half);
        const std::vector<float> cr = coordinates(hr), cu = coordinates(hu);
        const uint32_t base = uint32_t(m->vertices.size());
        for (float v : cu) {
            for (float r : cr) {
                const glm::vec3 onCube = f.normal * hn + f.right * r + f.up * v;
                // The nearest point of the inner box; onCube lies radius beyond it along the face
                // normal, so the difference has a length to normalize. At a unit box's corner with
                // radius 0.1, core is (0.4, 0.4, 0.4) and the vertex lands near 0.458 on each
                // axis, the same place for all three faces.
                const glm::vec3 core = glm::clamp(onCube, -inner, inner);
                const glm::vec3 n = glm::normalize(onCube - core);
                m->vertices.push_back({core + n * radius, n, {(r + hr) / (2 * hr), (v + hu) / (2 * hu)}});
            }
        }
        const uint32_t w = uint32_t(cr.size());
        for (uint32_t j = 0; j + 1 < cu.size(); ++j)
            for (uint32_t i = 0; i + 1 < w; ++i) {
                const uint32_t p00 = base + j * w + i;
                AddQuadFacing(*m, p00, p00 + 1, p00 + 1 + w, p00 + w, f.normal);
            }
    }
    return Finish(m, "RoundedBox");
}

// ---- Descriptions ----

namespace {

std::map<std::string, std::weak_ptr<Mesh>>& Cache() {
    static std::map<std::string, std::weak_ptr<Mesh>> cache;
    return cache;
}

// Far beyond any shape's need (the shipped ones use up to 48); a rounded box of 9935 would take a
// gigabyte.
constexpr int MAX_DIVISIONS = 256;

// Reads a shape's optional settings: a missing key keeps the caller's default and counts as
// success. Each read records its key in known, present or not. It holds references, so the json
// and the error string must outlive it.
struct Reader {
    const nlohmann::json& j;
    std::string& error;
    std::set<std::string> known{"shape"};

    bool Float(const char* key, float& out, float minimum) {
        known.insert(key);
        if (!j.contains(key)) return true;
        if (!j[key].is_number()) {
            error = std::string("'") + key + "' must be a number";
            return false;
        }
        out = j[key].get<float>();
        // Written as a negated >= so that NaN fails too; out is already overwritten by then.
        if (!(out >= minimum)) {
            error = std::string("'") + key + "' must be at least " + std::to_string(minimum);
            return false;
        }
        return true;
    }
    // A count of divisions (segments, rings, sides): a whole number from minimum up to
    // MAX_DIVISIONS, checked before it is converted, so no setting can make a mesh without bound.
    bool Int(const char* key, int& out, int minimum) {
        known.insert(key);
        if (!j.contains(key)) return true;
        const auto& v = j[key];
        // Reading as double accepts 24.0 as 24, refuses 2.5, and lets a huge number reach the
        // range check without overflowing an int.
        const double d = v.is_number() ? v.get<double>() : 0.0;
        if (!v.is_number() || d != std::floor(d)) {
            error = std::string("'") + key + "' must be a whole number";
            return false;
        }
        if (!(d >= double(minimum) && d <= double(MAX_DIVISIONS))) {
            error = std::string("'") + key + "' is " + v.dump() + "; it must be from " +
                    std::to_string(minimum) + " to " + std::to_string(MAX_DIVISIONS);
            return false;
        }
        out = int(d);
        return true;
    }
    template <int N>
    bool Vec(const char* key, glm::vec<N, float>& out) {
        known.insert(key);
        if (!j.contains(key)) return true;
        const auto& a = j[key];
        if (!a.is_array() || a.size() != N) {
            error = std::string("'") + key + "' must be a list of " + std::to_string(N) + " numbers";
            return false;
        }
        for (int i = 0; i < N; ++i) {
            if (!a[i].is_number()) {
                error = std::string("'") + key + "' must be a list of numbers";
                return false;
            }
            out[i] = a[i].get<float>();
        }
        return true;
    }
    // Must run after the builder, since only then is known complete. j must be an object, which
    // Build has checked.
    bool NoUnknownKeys() {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!known.count(it.key())) {
                error = "unknown mesh setting '" + it.key() + "'";
                return false;
            }
        return true;
    }
};

// A builder reads its shape's settings through the reader and builds the mesh; nullptr, with the
// reader's error set, for a bad setting. Settings it does not read are refused afterwards.
using BuildFn = std::shared_ptr<Mesh> (*)(Reader& r);

std::shared_ptr<Mesh> BuildBox(Reader& r) {
    glm::vec3 size(1.0f);
    if (!r.Vec<3>("size", size)) return nullptr;
    return MeshFactory::Box(size);
}

// Default arguments do not come with a function pointer, so the default size is set here and
// passed on explicitly.
std::shared_ptr<Mesh> BuildFlat(Reader& r, std::shared_ptr<Mesh> (*make)(const glm::vec2&)) {
    glm::vec2 size(1.0f);
    if (!r.Vec<2>("size", size)) return nullptr;
    return make(size);
}
std::shared_ptr<Mesh> BuildPlane(Reader& r) {
    return BuildFlat(r, MeshFactory::Plane);
}
std::shared_ptr<Mesh> BuildQuad(Reader& r) {
    return BuildFlat(r, MeshFactory::Quad);
}

std::shared_ptr<Mesh> BuildSphere(Reader& r) {
    float radius = 0.5f;
    int segments = 24, rings = 16;
    if (!r.Float("radius", radius, 0) || !r.Int("segments", segments, 3) || !r.Int("rings", rings, 3))
        return nullptr;
    return MeshFactory::Sphere(radius, segments, rings);
}

// The round shapes along y share their settings; only the default height differs.
std::shared_ptr<Mesh> BuildAlongY(Reader& r, float height, std::shared_ptr<Mesh> (*make)(float, float, int)) {
    float radius = 0.5f;
    int segments = 24;
    if (!r.Float("radius", radius, 0) || !r.Float("height", height, 0) || !r.Int("segments", segments, 3))
        return nullptr;
    return make(radius, height, segments);
}
std::shared_ptr<Mesh> BuildCylinder(Reader& r) {
    return BuildAlongY(r, 1.0f, MeshFactory::Cylinder);
}
std::shared_ptr<Mesh> BuildCone(Reader& r) {
    return BuildAlongY(r, 1.0f, MeshFactory::Cone);
}
std::shared_ptr<Mesh> BuildCapsule(Reader& r) {
    return BuildAlongY(r, 2.0f, MeshFactory::Capsule);
}

std::shared_ptr<Mesh> BuildRoundedBox(Reader& r) {
    glm::vec3 size(1.0f);
    float radius = 0.1f;
    int segments = 4;
    if (!r.Vec<3>("size", size) || !r.Float("radius", radius, 0) || !r.Int("segments", segments, 1))
        return nullptr;
    return MeshFactory::RoundedBox(size, radius, segments);
}

std::shared_ptr<Mesh> BuildTorus(Reader& r) {
    float radius = 0.5f, tube = 0.15f;
    int segments = 32, sides = 12;
    if (!r.Float("radius", radius, 0) || !r.Float("tube", tube, 0) || !r.Int("segments", segments, 3) ||
        !r.Int("sides", sides, 3))
        return nullptr;
    return MeshFactory::Torus(radius, tube, segments, sides);
}

std::shared_ptr<Mesh> BuildLathe(Reader& r) {
    int segments = 32;
    float smooth = 40.0f;
    // The profile is read by hand below, so its key is recorded by hand; otherwise NoUnknownKeys
    // would refuse it.
    r.known.insert("profile");
    if (!r.Int("segments", segments, 3) || !r.Float("smoothAngle", smooth, 0)) return nullptr;
    // A missing profile becomes a null json, which is_array rejects, so both cases share one
    // message.
    const auto& prof = r.j.contains("profile") ? r.j["profile"] : nlohmann::json();
    if (!prof.is_array() || prof.size() < 2) {
        r.error = "a lathe needs a \"profile\" of at least two [radius, height] points";
        return nullptr;
    }
    std::vector<glm::vec2> points;
    for (const auto& pt : prof) {
        if (!pt.is_array() || pt.size() != 2 || !pt[0].is_number() || !pt[1].is_number()) {
            r.error = "each profile point is [radius, height]";
            return nullptr;
        }
        points.push_back({pt[0].get<float>(), pt[1].get<float>()});
    }
    return MeshFactory::Lathe(points, segments, smooth);
}

// The shapes: adding one is a builder above and its row here. The order is the order the error
// message lists them in.
struct Shape {
    std::string_view name;
    BuildFn build;
};
constexpr Shape SHAPES[] = {
    {"box", BuildBox},         {"plane", BuildPlane},           {"quad", BuildQuad},
    {"sphere", BuildSphere},   {"cylinder", BuildCylinder},     {"cone", BuildCone},
    {"capsule", BuildCapsule}, {"roundedBox", BuildRoundedBox}, {"torus", BuildTorus},
    {"lathe", BuildLathe},
};

const Shape* FindShape(std::string_view name) {
    for (const Shape& shape : SHAPES)
        if (shape.name == name) return &shape;
    return nullptr;
}

std::string ShapeList() {
    std::string out;
    for (const Shape& shape : SHAPES) {
        if (!out.empty()) out += ", ";
        out += shape.name;
    }
    return out;
}

std::shared_ptr<Mesh> Build(const nlohmann::json& j, std::string& error) {
    if (j.is_string()) return Build(nlohmann::json{{"shape", j.get<std::string>()}}, error);
    if (!j.is_object() || !j.contains("shape") || !j["shape"].is_string()) {
        error = "a mesh is a shape name or an object with a \"shape\"";
        return nullptr;
    }
    const std::string name = j["shape"].get<std::string>();
    const Shape* shape = FindShape(name);
    if (!shape) {
        error = "unknown mesh shape '" + name + "' (" + ShapeList() + ")";
        return nullptr;
    }
    Reader r{j, error};
    std::shared_ptr<Mesh> mesh = shape->build(r);
    // The key check follows the build because builders fill known by reading. With "sise" for
    // "size" a box is built at its default size, then dropped with an error.
    if (!mesh || !r.NoUnknownKeys()) return nullptr;
    return mesh;
}

}  // namespace

std::shared_ptr<Mesh> MeshFactory::FromDescription(const nlohmann::json& description, std::string& error) {
    // Object keys are dumped in sorted order, so their order in the description does not matter.
    // But "box" and {"shape": "box"}, or 1 and 1.0, give different keys and separate meshes.
    const std::string key = description.dump();
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end())
        if (auto mesh = it->second.lock()) return mesh;
    auto mesh = Build(description, error);
    if (!mesh) return nullptr;
    mesh->description = key;
    // Replaces an expired entry under the same key. Later callers get this same object while it
    // lives, so editing its vertices changes it for all of them.
    cache[key] = mesh;
    return mesh;
}

// After this an equal description builds a second mesh, even while the first is still in use.
void MeshFactory::ClearCache() {
    Cache().clear();
}

}  // namespace engine
