#include "engine/render/detail/VisibilityGroups.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/detail/RenderRegistry.h"

#include <typeinfo>
#include <utility>

namespace engine::detail {

namespace {

// Grown by this much on every side: a member's box inside the room's box then tests outside a
// plane whenever the room's box does, whatever the rounding of the centre and extents.
constexpr float BOUNDS_MARGIN = 0.01f;

// The mesh's id (0 for none): ids are never reused, unlike addresses.
uint64_t MeshIdOf(const Renderer& r, uint64_t& version) {
    const Mesh* mesh = static_cast<const MeshRenderer&>(r).mesh.get();
    version = mesh ? mesh->Version() : 0;
    return mesh ? mesh->Id() : 0;
}

}  // namespace

void VisibilityGroups::Regroup(std::span<Renderer* const> renderers) {
    _groups.clear();
    _loose.clear();
    _groupOf.clear();
    for (size_t i = 0; i < renderers.size(); ++i) {
        Renderer* r = renderers[i];
        // Only plain mesh renderers: their bounds follow their pose and mesh alone.
        if (r->Kind() != RendererKind::Mesh || typeid(*r) != typeid(MeshRenderer)) {
            _loose.push_back({r, i});
            continue;
        }
        const Transform* root = r->transform().Root();
        auto [it, added] = _groupOf.try_emplace(root, _groups.size());
        if (added) {
            Group g;
            g.root = root;
            g.subtreeVersion = root->SubtreeVersion();
            g.changedAt = _updates;
            _groups.push_back(std::move(g));
        }
        _groups[it->second].members.push_back({r, i});
    }
}

void VisibilityGroups::Update(std::span<Renderer* const> renderers) {
    const uint64_t hierarchy = Transform::HierarchyVersion();
    const uint64_t changes = RenderRegistry::Get().rendererChanges;
    if (hierarchy != _hierarchySeen || changes != _changesSeen || renderers.size() != _countSeen) {
        _hierarchySeen = hierarchy;
        _changesSeen = changes;
        _countSeen = renderers.size();
        Regroup(renderers);
    }
    ++_updates;
    for (Group& g : _groups) {
        bool same = g.root->SubtreeVersion() == g.subtreeVersion;
        for (size_t i = 0; same && i < g.members.size(); ++i) {
            const Member& m = g.members[i];
            uint64_t version = 0;
            same = MeshIdOf(*m.renderer, version) == m.meshId && version == m.meshVersion;
        }
        if (!same) {
            g.hasBounds = false;
            g.changedAt = _updates;
            g.subtreeVersion = g.root->SubtreeVersion();
            for (Member& m : g.members) m.meshId = MeshIdOf(*m.renderer, m.meshVersion);
            continue;
        }
        if (g.hasBounds || _updates - g.changedAt < SETTLE_FRAMES) continue;
        g.bounds = {};
        for (const Member& m : g.members) g.bounds.Encapsulate(m.renderer->WorldBounds());
        if (!g.bounds.IsEmpty()) {
            g.bounds.min -= glm::vec3(BOUNDS_MARGIN);
            g.bounds.max += glm::vec3(BOUNDS_MARGIN);
        }
        g.hasBounds = true;
    }
}

}  // namespace engine::detail
