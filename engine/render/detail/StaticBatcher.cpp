/*
 * Watches mesh renderers frame by frame and merges those that have settled into shared world-space
 * meshes. Update compares each renderer with the state stored for it, flags the groups that gain
 * or lose a member, and has Rebuild remake just those. Rebuild gathers equal looks and hands each
 * set to Merge. Groups and IsBatched report the result of the last Update, so it has to run before
 * them in a frame. Tracked entries hold raw pointers, so those not seen in the current pass are
 * erased before any rebuild.
 */
#include "engine/render/detail/StaticBatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/detail/MeshShape.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// Walks up to the topmost ancestor; an object without a parent is its own group.
uint64_t TopLevelId(const Transform& t) {
    const Transform* top = &t;
    while (top->Parent()) top = top->Parent();
    return top->gameObject().Id().Packed();
}

// A renderer whose transform squashes it flat has no usable normal matrix.
bool HasUsableBasis(const glm::mat4& model) {
    // The determinant shrinks with the cube of a uniform scale: 0.001 gives 1e-9 and passes, while
    // a zero on one axis gives 0 and fails. Merge inverts this matrix, so the test has to come
    // first.
    return std::abs(glm::determinant(glm::mat3(model))) > 1e-12f;
}

// The members' triangles in world space. The backend draws a batch with an identity model
// matrix, so positions and normals are transformed here exactly as its shader would, and a
// mirrored member's triangles are turned so they face out the way the backend's culling expects.
std::shared_ptr<Mesh> Merge(std::span<const std::pair<const Mesh*, glm::mat4>> members) {
    auto merged = std::make_shared<Mesh>();
    merged->name = "StaticBatch";
    size_t vertexCount = 0, indexCount = 0;
    for (const auto& [mesh, _] : members) {
        vertexCount += mesh->vertices.size();
        indexCount += mesh->indices.size();
    }
    merged->vertices.reserve(vertexCount);
    merged->indices.reserve(indexCount);
    for (const auto& [mesh, model] : members) {
        const glm::mat3 basis(model);
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(basis));
        const bool mirrored = glm::determinant(basis) < 0.0f;
        // Each mesh counts its indices from 0, so they are shifted past the vertices already
        // merged: after a mesh of 4 vertices, index 0 becomes 4.
        const uint32_t base = uint32_t(merged->vertices.size());
        for (const MeshVertex& v : mesh->vertices) {
            const glm::vec3 n = normalMatrix * v.normal;
            // A zero normal is kept as it is, since dividing by its length would give NaN.
            const float len = glm::length(n);
            merged->vertices.push_back(
                {glm::vec3(model * glm::vec4(v.position, 1.0f)), len > 0.0f ? n / len : n, v.uv});
        }
        // Whole triangles only: with 7 indices the last one is dropped.
        for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
            const uint32_t a = base + mesh->indices[i], b = base + mesh->indices[i + 1],
                           c = base + mesh->indices[i + 2];
            if (mirrored)
                merged->indices.insert(merged->indices.end(), {a, c, b});
            else
                merged->indices.insert(merged->indices.end(), {a, b, c});
        }
    }
    merged->MarkChanged();
    return merged;
}

}  // namespace

bool StaticBatcher::IsFlat(const Mesh& mesh) {
    auto it = _flat.find(mesh.Id());
    // The triangle scan runs again only when the mesh's version differs from the cached one.
    if (it != _flat.end() && it->second.version == mesh.Version()) return it->second.flat;
    if (_flat.size() > 8192) _flat.clear();  // ids of meshes long gone
    const bool flat = HasFlatTriangles(mesh);
    _flat[mesh.Id()] = {mesh.Version(), flat};
    return flat;
}

// Collects the values that must match exactly for two renderers to share a batch. Colours the
// material lacks keep their defaults, so two materials without an outline compare equal.
StaticBatcher::Look StaticBatcher::LookOf(const MeshRenderer& r, const Material& m, const Mesh& mesh) {
    Look l;
    l.shader = m.shader;
    l.blend = m.blend;
    l.doubleSided = m.doubleSided;
    l.flat = IsFlat(mesh);
    l.layer = r.gameObject().layer();
    l.smoothness = m.smoothness;
    l.rim = m.rim;
    l.color = m.color();
    // Kept as a flag of its own, so a material with zero emission differs from one with none.
    l.hasEmission = m.HasColor(Material::EMISSION_COLOR);
    if (l.hasEmission) l.emission = m.GetColor(Material::EMISSION_COLOR);
    if (m.HasColor(Material::OUTLINE_COLOR)) l.outline = m.GetColor(Material::OUTLINE_COLOR);
    if (m.HasColor(Material::RIM_COLOR)) l.rimBand = m.GetColor(Material::RIM_COLOR);
    l.texture = m.mainTexture().get();
    l.textureScale = m.mainTextureScale();
    l.textureOffset = m.mainTextureOffset();
    return l;
}

// A renderer last changed in frame 10 passes from frame 85 on. HasUsableBasis comes last, so the
// determinant is worked out only when the cheaper tests pass.
bool StaticBatcher::Eligible(const Tracked& t) const {
    return !t.moving && t.mesh && t.material && t.look.blend == BlendMode::Opaque &&
           !t.mesh->indices.empty() && _frame - t.stillSince >= SETTLE_FRAMES && HasUsableBasis(t.model);
}

bool StaticBatcher::IsBatched(const Renderer& r) const {
    if (_batchedCount == 0) return false;
    auto it = _tracked.find(r.Id().Packed());
    return it != _tracked.end() && it->second.batched;
}

// Forgets the moving marks too. The next Update sees each renderer as new, so it waits the full
// SETTLE_FRAMES again.
void StaticBatcher::Clear() {
    _tracked.clear();
    _groups.clear();
    _drawn.clear();
    _batchedCount = 0;
}

void StaticBatcher::Update(std::span<Renderer* const> renderers) {
    // Counts from 1, which leaves seen == 0 to mean an entry just created.
    ++_frame;
    for (Renderer* r : renderers) {
        if (r->Kind() != RendererKind::Mesh) continue;
        auto* mr = static_cast<MeshRenderer*>(r);
        Tracked& t = _tracked[mr->Id().Packed()];
        const bool fresh = t.seen == 0;
        t.seen = _frame;
        t.renderer = mr;
        const Mesh* mesh = mr->mesh.get();
        const Material* material = mr->sharedMaterial.get();
        const Transform& tr = mr->transform();
        bool same = !fresh && mesh == t.mesh && material == t.material;
        // A new mesh may sit at the address of a freed one, so the id is compared as well as the
        // pointer.
        if (same && mesh) same = mesh->Id() == t.meshId && mesh->Version() == t.meshVersion;
        // Many writers set a pose equal to the one there: only a real change counts.
        if (same && tr.Version() != t.transformVersion) same = tr.LocalToWorld() == t.model;
        const uint64_t group = TopLevelId(tr);
        same = same && group == t.group;
        const Look look = mesh && material ? LookOf(*mr, *material, *mesh) : Look{};
        same = same && look == t.look;
        if (!same) {
            if (t.batched) {
                t.moving = true;
                // Must come before t.group is overwritten: it is the old group whose batch still
                // contains this renderer.
                _groups[t.group].dirty = true;
            }
            t.group = group;
            t.mesh = mesh;
            t.meshId = mesh ? mesh->Id() : 0;
            t.meshVersion = mesh ? mesh->Version() : 0;
            t.material = material;
            t.look = look;
            t.model = tr.LocalToWorld();
            t.stillSince = _frame;
            t.considered = false;
        }
        // Stored even when the pose came out equal, so the matrices are not compared again until
        // the next write.
        t.transformVersion = tr.Version();
        // Without considered, a settled renderer that found no partner would have its group
        // rebuilt every frame.
        if (!t.considered && Eligible(t)) _groups[t.group].hasNewcomers = true;
    }
    // Entries not seen in this pass were disabled or destroyed. Their renderer pointer may be
    // dead, so only stored values are read here, and they go before Rebuild can use it.
    for (auto it = _tracked.begin(); it != _tracked.end();) {
        if (it->second.seen == _frame) {
            ++it;
            continue;
        }
        if (it->second.batched) _groups[it->second.group].dirty = true;
        it = _tracked.erase(it);
    }

    bool changed = false;
    for (auto it = _groups.begin(); it != _groups.end();) {
        GroupState& g = it->second;
        if (g.dirty || g.hasNewcomers) {
            Rebuild(it->first, g);
            changed = true;
        }
        // Its members stay in _tracked; a later newcomer creates the group's entry again.
        if (g.group.batches.empty() && !g.dirty) {
            it = _groups.erase(it);
            continue;
        }
        ++it;
    }
    // The pointers in _drawn stay good across frames: unordered_map does not move its elements,
    // and a drawn group can lose its batches only through Rebuild, which sets changed.
    if (!changed) return;
    _drawn.clear();
    _batchedCount = 0;
    for (auto& [_, g] : _groups) {
        if (g.group.batches.empty()) continue;
        _drawn.push_back(&g.group);
        for (const Batch& b : g.group.batches) _batchedCount += b.members;
    }
}

// Builds the group again from nothing. It scans all tracked renderers, not just the group's, so
// its cost grows with the whole scene.
void StaticBatcher::Rebuild(uint64_t groupId, GroupState& g) {
    g.dirty = false;
    g.hasNewcomers = false;
    g.group = {};
    std::vector<std::pair<uint64_t, Tracked*>> members;
    for (auto& [id, t] : _tracked) {
        if (t.group != groupId) continue;
        t.batched = false;
        if (!Eligible(t)) continue;
        t.considered = true;
        members.emplace_back(id, &t);
    }
    // Ids grow with creation: a stable order, so a batch comes out the same every time.
    std::sort(members.begin(), members.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<bool> taken(members.size(), false);
    for (size_t i = 0; i < members.size(); ++i) {
        if (taken[i]) continue;
        const Look& look = members[i].second->look;
        std::vector<Tracked*> same;
        // Looks A, B, A, C give one set from the first and third members; B and C are left single.
        for (size_t k = i; k < members.size(); ++k)
            if (!taken[k] && members[k].second->look == look) {
                taken[k] = true;
                same.push_back(members[k].second);
            }
        // A single renderer gains nothing from merging. It stays considered and is looked at again
        // when the group is next rebuilt.
        if (same.size() < 2) continue;
        std::vector<std::pair<const Mesh*, glm::mat4>> parts;
        for (Tracked* t : same) {
            parts.emplace_back(t->mesh, t->model);
            t->batched = true;
        }
        Batch b;
        b.mesh = Merge(parts);
        // Any member's material would do, as their looks are equal; the shared pointer keeps it
        // alive for the batch.
        b.material = same.front()->renderer->sharedMaterial;
        b.layer = look.layer;
        b.bounds = b.mesh->LocalBounds();
        b.members = int(same.size());
        g.group.bounds.Encapsulate(b.bounds);
        g.group.batches.push_back(std::move(b));
    }
}

}  // namespace engine::detail
