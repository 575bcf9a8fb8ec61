#pragma once
// The enabled mesh renderers grouped by their top-level object (a room and everything in it), each
// group with a box around all its members, so the visibility pass tests a room once and its
// renderers only when the room is in view. The box is made once nothing in the room has moved (its
// root's SubtreeVersion) and no member has changed its mesh or the mesh's vertices for
// SETTLE_FRAMES frames, and kept while that lasts; a room where something moves has no box and
// its renderers are tested one by one, as a box made again every frame would cost more than it
// saves. The grouping is rebuilt when a renderer is enabled or disabled or anything is
// re-parented. Particle systems, trails and other renderer types, whose bounds change with no
// pose change, are left loose and tested one by one.
//
// Each member keeps its index in the registry's list, so the pass can apply the hooks of what
// changed in the order that list has. Main thread, render phase only.

#include "engine/render/Bounds.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {
class Renderer;
class Transform;
}  // namespace engine

namespace engine::detail {

class VisibilityGroups {
public:
    struct Member {
        Renderer* renderer = nullptr;
        size_t order = 0;     // index in the registry's list
        uint64_t meshId = 0;  // the mesh and its version when the group's box was made
        uint64_t meshVersion = 0;
    };
    static constexpr uint64_t SETTLE_FRAMES = 30;

    struct Group {
        const Transform* root = nullptr;
        uint64_t subtreeVersion = 0;
        uint64_t changedAt = 0;  // the Update count when a change was last seen
        bool hasBounds = false;
        Bounds bounds;  // with hasBounds: holds every member's world bounds, a little grown
        std::vector<Member> members;
    };

    /// Once per frame, before the test: brings groups and boxes up to date with `renderers` (the
    /// registry's enabled renderers, in its order).
    void Update(std::span<Renderer* const> renderers);
    const std::vector<Group>& Groups() const { return _groups; }
    /// The renderers tested one by one, with their registry index.
    const std::vector<Member>& Loose() const { return _loose; }

private:
    void Regroup(std::span<Renderer* const> renderers);

    std::vector<Group> _groups;
    std::vector<Member> _loose;
    std::unordered_map<const Transform*, size_t> _groupOf;  // root -> index in _groups
    uint64_t _hierarchySeen = ~uint64_t(0), _changesSeen = ~uint64_t(0);
    size_t _countSeen = 0;
    uint64_t _updates = 0;
};

}  // namespace engine::detail
