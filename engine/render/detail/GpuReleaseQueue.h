#pragma once
// Meshes and textures die wherever their last owner lets go; the GPU copies are freed by the
// backend at the start of its next frame. Main thread only.

#include <cstdint>
#include <vector>

namespace engine::detail {

class GpuReleaseQueue {
public:
    static void MeshReleased(uint64_t id) { Meshes().push_back(id); }
    static void TextureReleased(uint64_t id) { Textures().push_back(id); }
    // Never freed: meshes and textures held by other statics die after any static of ours would.
    static std::vector<uint64_t>& Meshes() {
        static auto* ids = new std::vector<uint64_t>();
        return *ids;
    }
    static std::vector<uint64_t>& Textures() {
        static auto* ids = new std::vector<uint64_t>();
        return *ids;
    }
    static uint64_t NextId() {
        static uint64_t next = 0;
        return ++next;
    }
};

}  // namespace engine::detail
