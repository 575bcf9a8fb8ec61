#pragma once
// The live render components, kept up to date by their OnEnable / OnDisable (and destructors,
// so nothing here ever dangles). Order: the order in which they were enabled. Main thread only.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {
class Renderer;
class Camera;
class Light;
class BlobShadow;
class Billboard;
}  // namespace engine

namespace engine::detail {

class RenderRegistry {
public:
    static RenderRegistry& Get() {
        static RenderRegistry r;
        return r;
    }
    template <typename T>
    static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <typename T>
    static void Remove(std::vector<T*>& list, T* item) {
        std::erase(list, item);
    }

    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<BlobShadow*> shadows;
    std::vector<Billboard*> billboards;
    uint64_t enableCounter = 0;
    /// Raised whenever a renderer joins or leaves `renderers`.
    uint64_t rendererChanges = 0;
};

}  // namespace engine::detail
