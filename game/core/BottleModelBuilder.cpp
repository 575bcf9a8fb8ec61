#include "game/core/BottleModelBuilder.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ShatteredBottleController.h"
#include "game/data/GameData.h"
#include "game/data/PlayersSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureRecipes.h"
#include "game/data/BottleEdge.h"
#include "game/data/BottleModel.h"

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace game {

namespace {

using engine::Material;
using engine::Mesh;
using engine::MeshVertex;

constexpr int MIN_SEGMENTS = 3;
constexpr int MAX_SEGMENTS = 128;
constexpr float MAX_RADIUS = 0.5f;
constexpr float MAX_CAP_HEIGHT = 0.5f;
// Bodies with this few sides or fewer are cut glass: flat facets instead of smooth shading.
constexpr int FACETED_BELOW = 13;
// The glass wall, and the gap between the wall and what the bottle holds.
constexpr float WALL = 0.010f;
constexpr float LIQUID_GAP = 0.016f;
// How far the label stands off the body.
constexpr float LABEL_OFFSET = 0.004f;
// Caps are round whatever the body's cut.
constexpr int CAP_SEGMENTS = 32;

// ---- Meshes: profiles turned about the y axis ----------------------------------------------

struct RevolveOptions {
    int segments = 32;
    /// Degrees by which the profile may bend and still be shaded as one smooth surface.
    float smoothAngle = 40.0f;
    /// Flat facets around the axis (a cut body) instead of smooth shading.
    bool faceted = false;
    /// Ribs around the axis; each profile point's rib depth is a fraction of its radius.
    int ribs = 0;
    std::vector<float> ribDepth;
    /// The part of the turn to make, radians from +x towards +z (a strip rather than a ring).
    float arcStart = 0.0f;
    float arcEnd = glm::two_pi<float>();
};

glm::vec2 Normal2D(glm::vec2 tangent) {
    return {tangent.y, -tangent.x};
}

// Winding as the engine wants it: (b - a) x (c - a) points outwards for a profile listed from the
// bottom centre outwards and up.
std::shared_ptr<Mesh> Revolve(std::span<const glm::vec2> input, const RevolveOptions& o) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<glm::vec2> p;
    std::vector<float> depth;
    for (size_t i = 0; i < input.size(); ++i) {
        const glm::vec2 q(std::max(input[i].x, 0.0f), input[i].y);
        if (!p.empty() && glm::distance(p.back(), q) < 1e-6f) continue;
        p.push_back(q);
        depth.push_back(i < o.ribDepth.size() ? o.ribDepth[i] : 0.0f);
    }
    if (p.size() < 2) {
        mesh->MarkChanged();
        return mesh;
    }
    const int segments = std::clamp(o.segments, MIN_SEGMENTS, MAX_SEGMENTS);
    const size_t segCount = p.size() - 1;
    // A faceted body's flat faces sit at the polygon's inner radius.
    const float apothem = o.faceted ? std::cos(glm::pi<float>() / float(segments)) : 1.0f;
    std::vector<glm::vec2> tangent(segCount);
    std::vector<float> vAt(p.size(), 0.0f);
    for (size_t s = 0; s < segCount; ++s) {
        const glm::vec2 d = glm::vec2((p[s + 1].x - p[s].x) * apothem, p[s + 1].y - p[s].y);
        tangent[s] = glm::normalize(d);
        vAt[s + 1] = vAt[s] + glm::length(p[s + 1] - p[s]);
    }
    const float totalLength = std::max(vAt.back(), 1e-6f);
    const float cosSmooth = std::cos(glm::radians(std::clamp(o.smoothAngle, 0.0f, 180.0f)));
    // The tangent shading uses at one end of a segment: shared with the neighbour at a smooth joint.
    auto tangentAt = [&](size_t s, bool atEnd) {
        const bool hasOther = atEnd ? s + 1 < segCount : s > 0;
        if (hasOther) {
            const size_t other = atEnd ? s + 1 : s - 1;
            if (glm::dot(tangent[s], tangent[other]) >= cosSmooth)
                return glm::normalize(tangent[s] + tangent[other]);
        }
        return tangent[s];
    };
    const float arc = o.arcEnd - o.arcStart;
    const float step = arc / float(segments);
    auto addTriangles = [&](uint32_t a0, uint32_t a1, uint32_t b0, uint32_t b1, bool aOnAxis, bool bOnAxis) {
        if (!aOnAxis) mesh->indices.insert(mesh->indices.end(), {a0, b0, a1});
        if (!bOnAxis) mesh->indices.insert(mesh->indices.end(), {a1, b0, b1});
    };

    for (size_t s = 0; s < segCount; ++s) {
        const bool aOnAxis = p[s].x < 1e-6f, bOnAxis = p[s + 1].x < 1e-6f;
        if (o.faceted) {
            const glm::vec2 na = Normal2D(tangentAt(s, false)), nb = Normal2D(tangentAt(s, true));
            for (int j = 0; j < segments; ++j) {
                const float a0 = o.arcStart + step * float(j), a1 = a0 + step, mid = a0 + 0.5f * step;
                const glm::vec3 around(std::cos(mid), 0.0f, std::sin(mid));
                const uint32_t base = uint32_t(mesh->vertices.size());
                for (int end = 0; end < 2; ++end) {
                    const glm::vec2 q = p[s + size_t(end)];
                    const glm::vec2 n2 = end ? nb : na;
                    const glm::vec3 normal =
                        glm::normalize(glm::vec3(n2.x * around.x, n2.y, n2.x * around.z));
                    const float v = vAt[s + size_t(end)] / totalLength;
                    for (float a : {a0, a1}) {
                        MeshVertex vert;
                        vert.position = {q.x * std::cos(a), q.y, q.x * std::sin(a)};
                        vert.normal = normal;
                        vert.uv = {(a - o.arcStart) / arc, v};
                        mesh->vertices.push_back(vert);
                    }
                }
                addTriangles(base, base + 1, base + 2, base + 3, aOnAxis, bOnAxis);
            }
            continue;
        }
        uint32_t ring[2];
        for (int end = 0; end < 2; ++end) {
            const size_t i = s + size_t(end);
            const glm::vec2 q = p[i];
            const glm::vec2 t = tangentAt(s, end == 1);
            const float d = o.ribs > 0 ? depth[i] : 0.0f;
            ring[end] = uint32_t(mesh->vertices.size());
            for (int j = 0; j <= segments; ++j) {
                const float a = o.arcStart + step * float(j), c = std::cos(a), sn = std::sin(a);
                // The rib profile around the axis: radius scale f and its derivative.
                const float wave = 0.5f - 0.5f * std::cos(float(o.ribs) * a);
                const float f = 1.0f - d * wave;
                const float df = -d * 0.5f * float(o.ribs) * std::sin(float(o.ribs) * a);
                MeshVertex vert;
                vert.position = {q.x * f * c, q.y, q.x * f * sn};
                glm::vec3 normal;
                if (d <= 0.0f || q.x < 1e-6f) {
                    const glm::vec2 n2 = Normal2D(t);
                    normal = {n2.x * c, n2.y, n2.x * sn};
                } else {
                    const glm::vec3 alongProfile(t.x * f * c, t.y, t.x * f * sn);
                    const glm::vec3 aroundAxis = q.x * glm::vec3(df * c - f * sn, 0.0f, df * sn + f * c);
                    normal = glm::cross(alongProfile, aroundAxis);
                }
                vert.normal = glm::normalize(normal);
                vert.uv = {float(j) / float(segments), vAt[i] / totalLength};
                mesh->vertices.push_back(vert);
            }
        }
        for (int j = 0; j < segments; ++j)
            addTriangles(ring[0] + j, ring[0] + j + 1, ring[1] + j, ring[1] + j + 1, aOnAxis, bOnAxis);
    }
    mesh->MarkChanged();
    return mesh;
}

// Adds src to dst; inward turns it inside out (a wall seen from within).
void Append(Mesh& dst, const Mesh& src, bool inward) {
    const uint32_t base = uint32_t(dst.vertices.size());
    for (MeshVertex v : src.vertices) {
        if (inward) v.normal = -v.normal;
        dst.vertices.push_back(v);
    }
    for (size_t i = 0; i + 2 < src.indices.size(); i += 3) {
        const uint32_t a = base + src.indices[i], b = base + src.indices[i + 1],
                       c = base + src.indices[i + 2];
        if (inward)
            dst.indices.insert(dst.indices.end(), {a, c, b});
        else
            dst.indices.insert(dst.indices.end(), {a, b, c});
    }
}

// Models built from equal values share their meshes.
std::string Key(std::string_view kind, std::span<const glm::vec2> profile, const RevolveOptions& o) {
    std::string key = fmt::format("{}|{}|{}|{}|{}|{}|{}", kind, o.segments, o.smoothAngle, o.faceted, o.ribs,
                                  o.arcStart, o.arcEnd);
    for (const glm::vec2& q : profile) key += fmt::format("|{},{}", q.x, q.y);
    for (float d : o.ribDepth) key += fmt::format("|{}", d);
    return key;
}

template <typename Make>
std::shared_ptr<Mesh> Cached(const std::string& key, Make&& make) {
    static std::map<std::string, std::weak_ptr<Mesh>> cache;
    if (auto it = cache.find(key); it != cache.end())
        if (auto mesh = it->second.lock()) return mesh;
    std::shared_ptr<Mesh> mesh = make();
    mesh->name = key.substr(0, key.find('|'));
    cache[key] = mesh;
    return mesh;
}

std::shared_ptr<Mesh> Turned(std::string_view kind, std::span<const glm::vec2> profile,
                             const RevolveOptions& o) {
    return Cached(Key(kind, profile, o), [&] { return Revolve(profile, o); });
}

// ---- The model's shape, within its limits ---------------------------------------------------

struct Shape {
    std::vector<glm::vec2> profile;
    int segments = 32;
    glm::vec2 band{0.0f};
    float capHeight = 0.0f;
    float neckTop = 0.0f;
    float neckRadius = 0.0f;
};

const std::vector<glm::vec2>& PlainBottle() {
    static const std::vector<glm::vec2> profile = {
        {0, 0},        {0.15f, 0},      {0.17f, 0.02f},  {0.17f, 0.5f},   {0.13f, 0.62f},
        {0.08f, 0.7f}, {0.075f, 0.84f}, {0.085f, 0.85f}, {0.085f, 0.86f}, {0, 0.86f}};
    return profile;
}

Shape Sanitise(const BottleModel& model) {
    Shape s;
    std::vector<std::string> problems;
    for (glm::vec2 q : model.profile) {
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) {
            problems.push_back("a profile point is not a number");
            continue;
        }
        if (q.x < 0.0f || q.x > MAX_RADIUS)
            problems.push_back(fmt::format("radius {} outside [0, 0.5]", q.x));
        q.x = std::clamp(q.x, 0.0f, MAX_RADIUS);
        if (!s.profile.empty() && q.y < s.profile.back().y) {
            problems.push_back(fmt::format("height {} below the point before it", q.y));
            q.y = s.profile.back().y;
        }
        s.profile.push_back(q);
    }
    const bool hasWall =
        std::any_of(s.profile.begin(), s.profile.end(), [](glm::vec2 q) { return q.x > 0.0f; });
    // Too low to hold a wall, a liquid and a label.
    constexpr float LOWEST = 0.1f;
    if (s.profile.size() < 3 || !hasWall || s.profile.back().y - s.profile.front().y < LOWEST) {
        engine::Log::Warning(
            "bottle model '{}': the profile ({} points) makes no body; showing a plain bottle", model.name,
            model.profile.size());
        s.profile = PlainBottle();
        problems.clear();
    }
    if (s.profile.front().x > 0.0f) {
        problems.push_back("the profile does not start on the axis");
        s.profile.insert(s.profile.begin(), {0.0f, s.profile.front().y});
    }
    if (s.profile.back().x > 0.0f) {
        problems.push_back("the profile does not end on the axis");
        s.profile.push_back({0.0f, s.profile.back().y});
    }
    s.segments = model.segments;
    if (s.segments < MIN_SEGMENTS || s.segments > MAX_SEGMENTS) {
        problems.push_back(fmt::format("segments {} outside [3, 128]", model.segments));
        s.segments = std::clamp(s.segments, MIN_SEGMENTS, MAX_SEGMENTS);
    }
    s.neckTop = s.profile.back().y;
    for (auto it = s.profile.rbegin(); it != s.profile.rend(); ++it)
        if (it->x > 0.0f) {
            s.neckRadius = it->x;
            break;
        }
    s.band = glm::vec2(std::min(model.labelBand.x, model.labelBand.y),
                       std::max(model.labelBand.x, model.labelBand.y));
    s.band = glm::clamp(s.band, glm::vec2(0.0f), glm::vec2(s.neckTop));
    s.capHeight = model.capHeight;
    if (!(s.capHeight >= 0.0f && s.capHeight <= MAX_CAP_HEIGHT)) {
        problems.push_back(fmt::format("cap height {} outside [0, 0.5]", model.capHeight));
        s.capHeight = std::isfinite(s.capHeight) ? std::clamp(s.capHeight, 0.0f, MAX_CAP_HEIGHT) : 0.0f;
    }
    if (!problems.empty())
        engine::Log::Warning("bottle model '{}': {}; built from the nearest valid values", model.name,
                             fmt::join(problems, ", "));
    return s;
}

// The outer wall's radius at a height (the widest where the profile passes that height twice).
float RadiusAt(const std::vector<glm::vec2>& profile, float y) {
    float r = 0.0f;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const glm::vec2 a = profile[i], b = profile[i + 1];
        if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y)) continue;
        if (std::abs(b.y - a.y) < 1e-6f) {
            r = std::max({r, a.x, b.x});
            continue;
        }
        r = std::max(r, glm::mix(a.x, b.x, (y - a.y) / (b.y - a.y)));
    }
    return r;
}

// The points of the profile that lie on the outer wall strictly between two heights.
std::vector<glm::vec2> WallBetween(const std::vector<glm::vec2>& profile, float y0, float y1, float offset) {
    std::vector<glm::vec2> out{{RadiusAt(profile, y0) + offset, y0}};
    for (const glm::vec2& q : profile)
        if (q.y > y0 && q.y < y1 && q.x > 0.0f && q.x >= RadiusAt(profile, q.y) - 1e-5f)
            out.push_back({q.x + offset, q.y});
    out.push_back({RadiusAt(profile, y1) + offset, y1});
    return out;
}

// The level what the bottle holds reaches: just below where the body narrows into its shoulder.
float FillHeight(const Shape& s) {
    float widest = 0.0f, widestY = 0.0f;
    for (const glm::vec2& q : s.profile)
        if (q.x > widest) {
            widest = q.x;
            widestY = q.y;
        }
    float y = widestY;
    while (y < s.neckTop && RadiusAt(s.profile, y) >= 0.6f * widest) y += 0.005f;
    return std::clamp(y - 0.02f, 0.3f * s.neckTop, s.neckTop - 0.05f);
}

// ---- Materials ----------------------------------------------------------------------------

glm::vec4 Shade(glm::vec4 c, float factor) {
    return {glm::vec3(c) * factor, c.a};
}
glm::vec4 Opaque(glm::vec4 c) {
    return {glm::vec3(c), 1.0f};
}
glm::vec4 Tint(glm::vec4 c, glm::vec3 towards, float amount) {
    return {glm::mix(glm::vec3(c), towards, amount), c.a};
}

std::shared_ptr<Material> MakeMaterial(std::string name, glm::vec4 color, float smoothness, float rim) {
    auto m = Material::Create(engine::ShaderKind::Lit);
    m->name = std::move(name);
    m->SetColor(color);
    m->smoothness = smoothness;
    m->rim = rim;
    m->blend = color.a < 0.999f ? engine::BlendMode::Transparent : engine::BlendMode::Opaque;
    return m;
}

std::shared_ptr<engine::Texture> Recipe(const char* json) {
    std::string error;
    auto texture = engine::TextureRecipes::Build(nlohmann::json::parse(json), error);
    if (!texture) engine::Log::Error("bottle texture recipe {}: {}", json, error);
    return texture;
}

// Bright and dark bands running up the body stand in for the room reflected in polished metal.
const std::shared_ptr<engine::Texture>& MetalBands() {
    static const std::shared_ptr<engine::Texture> t = Recipe(
        R"({"kind": "stripes", "size": [128, 4], "count": 2, "vertical": true, "softness": 0.5,
            "colors": ["#ffffff", "#8c929c", "#f2f4f8", "#5e646e"]})");
    return t;
}
// Printed labels: a thin darker line along both edges.
const std::shared_ptr<engine::Texture>& LabelPrint() {
    static const std::shared_ptr<engine::Texture> t = Recipe(
        R"({"kind": "stripes", "size": [4, 64], "count": 1, "vertical": false, "softness": 0.15,
            "colors": ["#c8c8c8", "#ffffff", "#ffffff", "#ffffff", "#ffffff", "#ffffff", "#ffffff", "#c8c8c8"]})");
    return t;
}
// Across a highlight streak: dark, a soft rise to white, and back.
const std::shared_ptr<engine::Texture>& StreakFade() {
    static const std::shared_ptr<engine::Texture> t = Recipe(
        R"({"kind": "stripes", "size": [64, 4], "count": 1, "vertical": true, "softness": 0.5,
            "colors": ["#000000", "#ffffff", "#ffffff", "#000000"]})");
    return t;
}
const std::shared_ptr<engine::Texture>& CorkGrain() {
    static const std::shared_ptr<engine::Texture> t = Recipe(
        R"({"kind": "noise", "size": 64, "scale": 10, "octaves": 3, "colors": ["#a8988a", "#ffffff"]})");
    return t;
}

std::shared_ptr<Material> BodyMaterial(const BottleModel& model) {
    const glm::vec4 c = model.bodyColor;
    std::shared_ptr<Material> m;
    switch (model.finish) {
        case EBottleFinish::Glass:
            m = MakeMaterial(model.name + " glass", c, 0.95f, 0.75f);
            break;
        case EBottleFinish::Metal:
            m = MakeMaterial(model.name + " metal", c, 1.0f, 0.55f);
            m->SetMainTexture(MetalBands());
            m->SetColor(Material::EMISSION_COLOR, Shade(c, 0.12f));
            break;
        case EBottleFinish::Glow:
            m = MakeMaterial(model.name + " glow", c, 0.8f, 0.6f);
            m->SetColor(Material::EMISSION_COLOR, Shade(c, 0.22f));
            break;
        case EBottleFinish::Plastic:
        default:
            m = c.a < 0.999f ? MakeMaterial(model.name + " plastic", c, 0.6f, 0.45f)
                             : MakeMaterial(model.name + " plastic", c, 0.35f, 0.25f);
            break;
    }
    return m;
}

// The body and the label carry the silhouette's line and band; the cap, small and seen from
// above, would turn its top into the line.
void SetEdge(Material& m, const BottleEdge& edge) {
    m.SetColor(Material::OUTLINE_COLOR, edge.line);
    m.SetColor(Material::RIM_COLOR, edge.band);
}

// Broken glass is small pieces seen against the floor: a line around each would read as
// confetti. The shards keep the body's look without the silhouette's line and band.
std::shared_ptr<Material> ShardMaterial(const Material& body) {
    std::shared_ptr<Material> m = body.Clone();
    for (const char* property : {Material::OUTLINE_COLOR, Material::RIM_COLOR})
        if (m->HasColor(property)) m->SetColor(property, glm::vec4(0.0f));
    return m;
}

// ---- Objects ------------------------------------------------------------------------------

engine::GameObject* AddPart(engine::World& world, engine::Transform& parent, std::string_view name,
                            std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    engine::GameObject* o = world.CreateObject(std::string(name), &parent);
    o->SetLayer(parent.gameObject().layer());
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sharedMaterial = std::move(material);
    return o;
}

struct CapBuilder {
    engine::World& world;
    engine::Transform& parent;
    const BottleModel& model;
    float y0;  // the neck's top
    float rn;  // the neck's radius
    float h;   // the cap's height above the neck

    float Y(float fraction) const { return y0 + h * fraction; }

    std::shared_ptr<Material> CapMaterial(float smoothness, float rim) const {
        return MakeMaterial(model.name + " cap", Opaque(model.capColor), smoothness, rim);
    }
    std::shared_ptr<Mesh> Smooth(std::string_view kind, const std::vector<glm::vec2>& profile,
                                 float smoothAngle = 40.0f, int ribs = 0,
                                 std::vector<float> ribDepth = {}) const {
        RevolveOptions o;
        o.segments = CAP_SEGMENTS;
        o.smoothAngle = smoothAngle;
        o.ribs = ribs;
        o.ribDepth = std::move(ribDepth);
        return Turned(kind, profile, o);
    }
    // A ribbed collar from below the neck's top up to a fraction of the cap's height.
    std::shared_ptr<Mesh> Collar(float radius, float top, int ribs) const {
        const float yb = y0 - std::min(0.04f, 0.5f * h), yt = Y(top);
        return Smooth("collar",
                      {{0, yb},
                       {radius * 0.97f, yb},
                       {radius, yb + 0.005f},
                       {radius, yt - 0.006f},
                       {radius * 0.94f, yt},
                       {0, yt}},
                      30.0f, ribs, {0, 0, 0.05f, 0.05f, 0, 0});
    }

    engine::GameObject* Build() const {
        const float R = rn * 1.12f + 0.006f;  // a cap that closes over the neck's lip
        switch (model.capShape) {
            case ECapShape::None:
                return nullptr;
            case ECapShape::Screw: {
                auto* cap = AddPart(world, parent, BottleModelBuilder::CAP_NAME, Collar(R, 1.0f, 24),
                                    CapMaterial(0.45f, 0.3f));
                return cap;
            }
            case ECapShape::Crown: {
                const float r = rn * 1.2f + 0.004f, yb = y0 - 0.6f * h, yt = Y(1.0f);
                auto mesh = Smooth("crown",
                                   {{0, yb},
                                    {r * 1.07f, yb},
                                    {r, yb + 0.45f * (yt - yb)},
                                    {r * 0.96f, yt - 0.004f},
                                    {r * 0.86f, yt},
                                    {0, yt}},
                                   35.0f, 21, {0, 0.14f, 0.07f, 0.02f, 0, 0});
                return AddPart(world, parent, BottleModelBuilder::CAP_NAME, mesh, CapMaterial(0.95f, 0.55f));
            }
            case ECapShape::Cork: {
                auto mesh = Smooth("cork", {{0, Y(-0.3f)},
                                            {rn * 0.8f, Y(-0.3f)},
                                            {rn * 0.93f, Y(0.9f)},
                                            {rn * 0.88f, Y(1.0f)},
                                            {0, Y(1.0f)}});
                auto material = CapMaterial(0.05f, 0.1f);
                material->SetMainTexture(CorkGrain());
                return AddPart(world, parent, BottleModelBuilder::CAP_NAME, mesh, material);
            }
            case ECapShape::FlipTop: {
                const float r = rn * 1.3f + 0.006f, split = Y(0.5f);
                auto* cap =
                    AddPart(world, parent, BottleModelBuilder::CAP_NAME,
                            Smooth("flipBase", {{0, Y(-0.25f)}, {r, Y(-0.25f)}, {r, split}, {0, split}}),
                            CapMaterial(0.4f, 0.3f));
                AddPart(world, cap->transform(), "Lid",
                        Smooth("flipLid",
                               {{0, split + 0.002f},
                                {r * 0.99f, split + 0.002f},
                                {r * 0.99f, Y(0.78f)},
                                {r * 0.86f, Y(0.95f)},
                                {r * 0.55f, Y(1.0f)},
                                {0, Y(1.0f)}},
                               50.0f),
                        MakeMaterial(model.name + " lid", Opaque(Shade(model.capColor, 0.9f)), 0.45f, 0.3f));
                // The thumb tab faces the camera side (-z).
                engine::GameObject* tab =
                    AddPart(world, cap->transform(), "Tab",
                            engine::MeshFactory::RoundedBox({r * 0.55f, 0.022f, 0.03f}, 0.008f),
                            CapMaterial(0.4f, 0.3f));
                tab->transform().SetLocalPosition({0, split + 0.004f, -r - 0.004f});
                return cap;
            }
            case ECapShape::SportsNozzle: {
                const float r = rn * 1.1f + 0.006f, rs = std::min(rn * 0.42f, 0.035f);
                auto* cap = AddPart(world, parent, BottleModelBuilder::CAP_NAME,
                                    Smooth("nozzleBase",
                                           {{0, Y(-0.3f)},
                                            {r, Y(-0.3f)},
                                            {r, Y(0.32f)},
                                            {r * 0.86f, Y(0.42f)},
                                            {rs * 1.7f, Y(0.48f)},
                                            {0, Y(0.48f)}},
                                           35.0f, 18, {0, 0.05f, 0.05f, 0, 0, 0}),
                                    CapMaterial(0.45f, 0.3f));
                AddPart(world, cap->transform(), "Spout",
                        Smooth("nozzleSpout", {{0, Y(0.45f)},
                                               {rs, Y(0.45f)},
                                               {rs, Y(0.8f)},
                                               {rs * 1.15f, Y(0.84f)},
                                               {rs * 1.15f, Y(0.93f)},
                                               {rs * 0.7f, Y(1.0f)},
                                               {0, Y(1.0f)}}),
                        MakeMaterial(model.name + " spout",
                                     Opaque(Tint(model.capColor, glm::vec3(1.0f), 0.3f)), 0.6f, 0.35f));
                return cap;
            }
            case ECapShape::Stopper: {
                const float ball = std::min(0.34f * h, rn * 1.6f);
                const float stemTop = Y(1.0f) - 1.8f * ball;
                auto glassy = CapMaterial(0.95f, 0.8f);
                auto* cap = AddPart(world, parent, BottleModelBuilder::CAP_NAME,
                                    Smooth("stopperStem", {{0, Y(-0.2f)},
                                                           {rn * 0.72f, Y(-0.2f)},
                                                           {rn * 0.72f, Y(0.05f)},
                                                           {rn * 1.12f, Y(0.05f)},
                                                           {rn * 1.12f, Y(0.14f)},
                                                           {rn * 0.45f, Y(0.2f)},
                                                           {rn * 0.4f, stemTop},
                                                           {0, stemTop}}),
                                    glassy);
                std::vector<glm::vec2> sphere;
                const float centre = Y(1.0f) - ball;
                for (int i = 0; i <= 12; ++i) {
                    const float a = glm::pi<float>() * float(i) / 12.0f;
                    sphere.push_back({ball * std::sin(a), centre - ball * std::cos(a)});
                }
                sphere.front().x = sphere.back().x = 0.0f;
                AddPart(world, cap->transform(), "Ball", Smooth("stopperBall", sphere, 60.0f), glassy);
                return cap;
            }
            case ECapShape::Teat: {
                auto* cap =
                    AddPart(world, parent, BottleModelBuilder::CAP_NAME, Collar(rn * 1.2f + 0.006f, 0.3f, 16),
                            MakeMaterial(model.name + " collar", Opaque(model.labelColor), 0.45f, 0.3f));
                AddPart(world, cap->transform(), "Teat",
                        Smooth("teat",
                               {{0, Y(0.3f)},
                                {rn * 0.92f, Y(0.3f)},
                                {rn * 0.9f, Y(0.36f)},
                                {rn * 0.72f, Y(0.48f)},
                                {rn * 0.42f, Y(0.62f)},
                                {rn * 0.3f, Y(0.72f)},
                                {rn * 0.32f, Y(0.82f)},
                                {rn * 0.26f, Y(0.94f)},
                                {rn * 0.12f, Y(0.99f)},
                                {0, Y(1.0f)}},
                               70.0f),
                        CapMaterial(0.5f, 0.4f));
                return cap;
            }
            case ECapShape::Pump: {
                const float head = rn * 0.95f, spoutR = std::max(0.012f, rn * 0.18f), spoutL = rn * 1.6f;
                const float spoutY = Y(0.8f);
                auto plastic = CapMaterial(0.45f, 0.3f);
                auto* cap = AddPart(world, parent, BottleModelBuilder::CAP_NAME,
                                    Collar(rn * 1.25f + 0.006f, 0.22f, 20), plastic);
                AddPart(world, cap->transform(), "Stem",
                        Smooth("pumpStem",
                               {{0, Y(0.2f)}, {rn * 0.3f, Y(0.2f)}, {rn * 0.3f, Y(0.64f)}, {0, Y(0.64f)}}),
                        plastic);
                AddPart(world, cap->transform(), "Head",
                        Smooth("pumpHead", {{0, Y(0.62f)},
                                            {head * 0.9f, Y(0.62f)},
                                            {head, Y(0.66f)},
                                            {head, Y(0.92f)},
                                            {head * 0.85f, Y(1.0f)},
                                            {0, Y(1.0f)}}),
                        plastic);
                // The spout points along +x, the way the bottle travels.
                engine::GameObject* spout =
                    AddPart(world, cap->transform(), "Spout",
                            engine::MeshFactory::Cylinder(spoutR, spoutL, 16), plastic);
                spout->transform().SetLocalPosition({head + spoutL * 0.5f - 0.01f, spoutY, 0});
                spout->transform().SetLocalEulerAngles({0, 0, -90});
                engine::GameObject* tip = AddPart(world, cap->transform(), "Tip",
                                                  engine::MeshFactory::Cylinder(spoutR, 0.03f, 16), plastic);
                tip->transform().SetLocalPosition({head + spoutL - 0.01f - spoutR, spoutY - 0.012f, 0});
                return cap;
            }
            case ECapShape::Gem: {
                const float g = std::max(rn * 1.7f, 0.3f * h);
                auto* cap = AddPart(
                    world, parent, BottleModelBuilder::CAP_NAME,
                    Smooth("gemCollar",
                           {{0, y0 - 0.02f}, {rn * 1.1f, y0 - 0.02f}, {rn * 1.1f, Y(0.12f)}, {0, Y(0.12f)}}),
                    MakeMaterial(model.name + " setting",
                                 Opaque(Tint(model.capColor, glm::vec3(1.0f), 0.45f)), 1.0f, 0.5f));
                RevolveOptions cut;
                cut.segments = 8;
                cut.smoothAngle = 0.0f;
                cut.faceted = true;
                const std::vector<glm::vec2> jewel = {{0, Y(0.12f)},        {rn * 0.55f, Y(0.12f)},
                                                      {g, Y(0.55f)},        {g * 0.92f, Y(0.66f)},
                                                      {g * 0.55f, Y(1.0f)}, {0, Y(1.0f)}};
                auto gem = CapMaterial(1.0f, 0.9f);
                gem->SetColor(Material::EMISSION_COLOR, Shade(Opaque(model.capColor), 0.4f));
                AddPart(world, cap->transform(), "Jewel", Turned("gem", jewel, cut), gem);
                return cap;
            }
        }
        return nullptr;
    }
};

// Soft white streaks down the front of the glass, where it would mirror a bright window. They
// turn with the bottle.
void AddShine(engine::World& world, engine::Transform& at, const Shape& shape,
              const RevolveOptions& bodyCut) {
    const float y0 = shape.neckTop * 0.06f, y1 = shape.neckTop * 0.97f;
    std::vector<glm::vec2> wall = WallBetween(shape.profile, y0, y1, 0.0f);
    auto material = Material::Create(engine::ShaderKind::Unlit);
    material->name = "glass shine";
    material->blend = engine::BlendMode::Additive;
    material->SetColor({1.0f, 1.0f, 1.0f, 0.32f});
    material->SetMainTexture(StreakFade());
    // Facing the camera (-z) and a little to the left; a cut body carries it on one flat face.
    struct Streak {
        float centre, halfWidth;
    };
    const Streak streaks[] = {{-2.1f, 0.3f}, {-1.35f, 0.09f}};
    engine::GameObject* shine = nullptr;
    for (const Streak& st : streaks) {
        RevolveOptions o;
        o.smoothAngle = 60.0f;
        float centre = st.centre, half = st.halfWidth, scale = 1.0f;
        if (bodyCut.faceted) {
            const float facet = glm::two_pi<float>() / float(bodyCut.segments);
            centre = (std::round(centre / facet - 0.5f) + 0.5f) * facet;
            half = std::min(half, 0.12f);
            scale = std::cos(glm::pi<float>() / float(bodyCut.segments));
        }
        std::vector<glm::vec2> strip;
        for (const glm::vec2& q : wall) strip.push_back({q.x * scale + 0.002f, q.y});
        o.segments = 4;
        o.arcStart = centre - half;
        o.arcEnd = centre + half;
        auto mesh = Turned("shine", strip, o);
        if (!shine) {
            shine = AddPart(world, at, BottleModelBuilder::SHINE_NAME, mesh, material);
        } else {
            AddPart(world, shine->transform(), "Streak", mesh, material);
        }
    }
}

}  // namespace

engine::GameObject* BottleModelBuilder::Build(engine::World& world, const BottleModel& model,
                                              engine::Transform* parent) {
    const Shape shape = Sanitise(model);
    engine::GameObject* root = world.CreateObject(std::string(ROOT_NAME), parent);
    if (parent) root->SetLayer(parent->gameObject().layer());
    engine::Transform& at = root->transform();

    RevolveOptions bodyCut;
    bodyCut.segments = shape.segments;
    bodyCut.faceted = shape.segments < FACETED_BELOW;
    const bool seeThrough = model.bodyColor.a < 0.999f;

    // Body: a see-through body draws its inner wall first, so the far side shows through the near.
    std::shared_ptr<Mesh> body;
    if (seeThrough) {
        std::vector<glm::vec2> inner;
        for (const glm::vec2& q : shape.profile)
            inner.push_back({std::max(q.x - WALL, 0.0f), std::clamp(q.y, WALL, shape.neckTop - WALL)});
        body = Cached(Key("glassBody", shape.profile, bodyCut), [&] {
            auto mesh = std::make_shared<Mesh>();
            Append(*mesh, *Revolve(inner, bodyCut), true);
            Append(*mesh, *Revolve(shape.profile, bodyCut), false);
            mesh->MarkChanged();
            return mesh;
        });
    } else {
        body = Turned("body", shape.profile, bodyCut);
    }
    const BottleEdge edge = BottleEdge::Of(model);
    std::shared_ptr<Material> bodyMaterial = BodyMaterial(model);
    SetEdge(*bodyMaterial, edge);
    AddPart(world, at, BODY_NAME, body, bodyMaterial);

    if (seeThrough) {
        const float fill = FillHeight(shape);
        std::vector<glm::vec2> liquid{{0, LIQUID_GAP}};
        for (const glm::vec2& q : shape.profile)
            if (q.y < fill && q.x > 0.0f)
                liquid.push_back({std::max(q.x - LIQUID_GAP, 0.0f), std::max(q.y, LIQUID_GAP)});
        liquid.push_back({std::max(RadiusAt(shape.profile, fill) - LIQUID_GAP, 0.0f), fill});
        liquid.push_back({0, fill});
        auto material = MakeMaterial(model.name + " liquid",
                                     Opaque(Shade(model.bodyColor, BottleModel::LIQUID_SHADE)), 0.5f, 0.2f);
        if (model.finish == EBottleFinish::Glow)
            material->SetColor(Material::EMISSION_COLOR, Shade(Opaque(model.bodyColor), 0.3f));
        AddPart(world, at, LIQUID_NAME, Turned("liquid", liquid, bodyCut), material);
    }

    if (shape.band.y - shape.band.x > 1e-4f) {
        RevolveOptions labelCut = bodyCut;
        labelCut.smoothAngle = 60.0f;
        auto material = MakeMaterial(model.name + " label", Opaque(model.labelColor), 0.2f, 0.15f);
        material->SetMainTexture(LabelPrint());
        material->doubleSided = true;
        SetEdge(*material, edge);
        AddPart(
            world, at, LABEL_NAME,
            Turned("label", WallBetween(shape.profile, shape.band.x, shape.band.y, LABEL_OFFSET), labelCut),
            material);
    }

    if (model.finish == EBottleFinish::Glass || (seeThrough && model.finish != EBottleFinish::Metal))
        AddShine(world, at, shape, bodyCut);

    if (shape.capHeight > 0.0f) {
        CapBuilder caps{world, at, model, shape.neckTop, shape.neckRadius, shape.capHeight};
        caps.Build();
    }
    return root;
}

void BottleModelBuilder::ShowCurrentSkin(engine::World& world, engine::Transform& modelRoot,
                                         engine::GameObject* shards) {
    const PlayerData* data =
        PlayersSettings::Shared().GetPlayerData(NSGameData::GameData::Instance().CurrentPlayer());
    if (!data) return;
    for (engine::Transform* child : std::vector<engine::Transform*>(modelRoot.Children()))
        world.Destroy(&child->gameObject());
    engine::GameObject* model = !data->bottlePrefab.empty()
                                    ? world.Instantiate(data->bottlePrefab, &modelRoot)
                                    : Build(world, data->model, &modelRoot);
    // Premium bottles leave a trail of sparkles while they fly.
    if (model && data->groupType == EPlayerGroupType::Premium)
        world.Instantiate(PREMIUM_SPARKLE, &model->transform());
    if (!model || !shards) return;
    auto* renderer = model->GetComponentInChildren<engine::MeshRenderer>(true);
    auto* controller = shards->GetComponent<ShatteredBottleController>();
    if (renderer && controller) {
        renderer->material();  // the renderer's own copy from now on
        controller->SetMaterial(ShardMaterial(*renderer->sharedMaterial));
    }
}

}  // namespace game
