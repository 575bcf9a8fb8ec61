#pragma once
// Static batching: opaque mesh renderers that have stood still with an unchanged look for a while
// are merged, per top-level object (a room and everything under it) and per look, into one mesh in
// world space, drawn with one call instead of one per renderer.
//
// Rules:
//  1. A renderer joins a batch once its pose, mesh, material (by value: colours, texture, its
//     offset and scale, shader, lighting settings) and layer have been unchanged for SETTLE_FRAMES
//     frames. So a renderer painted or placed in its first frames joins with its final look.
//  2. A batched renderer that changes (moves, is repainted, gets another mesh, is disabled or
//     destroyed) leaves its batch that same frame, before anything is drawn: the group's batches
//     are built again without it, and it never joins again (it is a moving part).
//  3. Renderers whose look changes all the time (scrolling textures, moving parts) never settle
//     and are drawn on their own, as are see-through ones and those that share a look with no
//     other renderer of their group.
//  4. Visibility hooks do not change: they are still decided per renderer (RenderSystem).
//
// Main thread, render phase only.

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {
class Renderer;
class MeshRenderer;
}  // namespace engine

namespace engine::detail {

class StaticBatcher {
public:
    /// Frames a renderer must stay unchanged before it is batched (a little over one second).
    static constexpr uint64_t SETTLE_FRAMES = 75;

    struct Batch {
        std::shared_ptr<Mesh> mesh;          // world space
        std::shared_ptr<Material> material;  // the look all members share
        int layer = 0;
        Bounds bounds;
        int members = 0;
    };
    /// The batches of one top-level object; bounds holds all of them (culled first).
    struct Group {
        Bounds bounds;
        std::vector<Batch> batches;
    };

    /// Once per frame, before the views are built: follows every mesh renderer in `renderers`
    /// (the enabled ones) and builds or rebuilds batches as the rules above say.
    void Update(std::span<Renderer* const> renderers);
    /// Whether r is drawn as part of a batch this frame.
    bool IsBatched(const Renderer& r) const;
    /// Groups with at least one batch.
    const std::vector<const Group*>& Groups() const { return _drawn; }
    /// Renderers drawn as parts of batches.
    int BatchedRenderers() const { return _batchedCount; }
    /// Drops every batch (the renderers are drawn on their own until they settle again).
    void Clear();

private:
    struct Look {
        ShaderKind shader = ShaderKind::Lit;
        BlendMode blend = BlendMode::Opaque;
        bool doubleSided = false;
        bool flat = false;
        int layer = 0;
        float smoothness = 0.0f, rim = 0.0f;
        glm::vec4 color{1.0f};
        bool hasEmission = false;
        glm::vec4 emission{0.0f};
        glm::vec4 outline{0.0f}, rimBand{0.0f};  // the silhouette line and band (bottles)
        const Texture* texture = nullptr;
        glm::vec2 textureScale{1.0f}, textureOffset{0.0f};
        bool operator==(const Look&) const = default;
    };
    struct Tracked {
        uint64_t group = 0;  // the top-level object's packed id
        uint64_t transformVersion = 0;
        glm::mat4 model{1.0f};
        const Mesh* mesh = nullptr;
        uint64_t meshId = 0, meshVersion = 0;
        const Material* material = nullptr;
        Look look;
        uint64_t stillSince = 0;
        uint64_t seen = 0;
        MeshRenderer* renderer = nullptr;
        bool moving = false;      // changed while batched: never batched again
        bool considered = false;  // taken into account by its group's last build
        bool batched = false;
    };
    struct GroupState {
        Group group;
        bool dirty = false;
        bool hasNewcomers = false;
    };

    Look LookOf(const MeshRenderer& r, const Material& m, const Mesh& mesh);
    bool Eligible(const Tracked& t) const;
    void Rebuild(uint64_t groupId, GroupState& g);
    bool IsFlat(const Mesh& mesh);

    uint64_t _frame = 0;
    std::unordered_map<uint64_t, Tracked> _tracked;  // by the renderer's packed id
    std::unordered_map<uint64_t, GroupState> _groups;
    struct FlatEntry {
        uint64_t version;
        bool flat;
    };
    std::unordered_map<uint64_t, FlatEntry> _flat;  // by mesh id
    std::vector<const Group*> _drawn;
    int _batchedCount = 0;
};

}  // namespace engine::detail
