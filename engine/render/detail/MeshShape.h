#pragma once
// Facts about a mesh's shape that drawing depends on, in one place for the backend and for the
// render system's batching.

#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

namespace engine::detail {

/// Whether every triangle's corners share one normal (boxes, planes): such meshes are lit per
/// corner (the VERTEX_LIT shader variant), so merging one with a smooth mesh would change its look.
inline bool HasFlatTriangles(const Mesh& mesh) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 n = mesh.vertices[mesh.indices[i]].normal;
        for (size_t k = 1; k < 3; ++k)
            if (glm::any(glm::greaterThan(glm::abs(mesh.vertices[mesh.indices[i + k]].normal - n),
                                          glm::vec3(1e-4f))))
                return false;
    }
    return true;
}

}  // namespace engine::detail
