/*
 * Builds the mesh of one glass piece from its two outlines: the outer face, the inner face turned
 * round, and a quad for each edge between them. Faces share no vertices, so each keeps its own
 * normal and looks flat.
 */
#include "game/core/GlassShard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <memory>

namespace game {

namespace {

// A flat face as a fan around its centre, with the face's own normal.
void AddFace(engine::Mesh& mesh, const std::vector<glm::vec3>& corners, bool reversed) {
    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : corners) centre += c;
    centre /= float(corners.size());
    glm::vec3 normal(0.0f);
    // Each cross product is twice a triangle's area along its normal, so larger triangles weigh
    // more and a slightly bent outline still gets a sensible average.
    for (size_t i = 0; i < corners.size(); ++i)
        normal += glm::cross(corners[i] - centre, corners[(i + 1) % corners.size()] - centre);
    const float length = glm::length(normal);
    // A face with no area has no direction; the fallback avoids dividing by zero.
    normal = length > 1e-12f ? normal / length : glm::vec3(0, 1, 0);
    if (reversed) normal = -normal;
    const uint32_t base = uint32_t(mesh.vertices.size());
    auto add = [&](const glm::vec3& p) {
        engine::MeshVertex v;
        v.position = p;
        v.normal = normal;
        v.uv = {p.x * 4.0f + 0.5f, p.y * 4.0f + 0.5f};
        mesh.vertices.push_back(v);
    };
    add(centre);
    for (const glm::vec3& c : corners) add(c);
    const uint32_t n = uint32_t(corners.size());
    for (uint32_t i = 0; i < n; ++i) {
        // The modulo closes the fan: with four corners, i = 3 joins base + 4 to base + 1.
        const uint32_t a = base + 1 + i, b = base + 1 + (i + 1) % n;
        if (reversed)
            mesh.indices.insert(mesh.indices.end(), {base, b, a});
        else
            mesh.indices.insert(mesh.indices.end(), {base, a, b});
    }
}

}  // namespace

void GlassShard::Awake() {
    if (outer.size() < 3 || outer.size() != inner.size()) {
        engine::Log::Error(
            "GlassShard on '{}': outlines of {} and {} corners (needs two of the same length, 3 or more)",
            gameObject().name, outer.size(), inner.size());
        // Returning here leaves the renderer's present mesh untouched.
        return;
    }
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer) {
        engine::Log::Error("GlassShard on '{}': the object has no MeshRenderer to give the shard's mesh",
                           gameObject().name);
        return;
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "GlassShard";
    AddFace(*mesh, outer, false);
    // The inner outline runs in the same order as the outer one, so it must be reversed to face
    // the other way.
    AddFace(*mesh, inner, true);
    // The edges of the plate: a quad from each outer edge to the matching inner one.
    const size_t n = outer.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        // This corner order makes the side faces point outwards when the outer outline is
        // counter-clockwise.
        AddFace(*mesh, {outer[i], inner[i], inner[j], outer[j]}, false);
    }
    mesh->MarkChanged();
    renderer->mesh = std::move(mesh);
}

}  // namespace game
