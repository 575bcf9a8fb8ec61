/*
 * Gives each mesh its id, reports that id when the mesh is destroyed, and recomputes the bounds
 * after edits.
 */
#include "engine/render/Mesh.h"

#include "engine/render/detail/GpuReleaseQueue.h"

namespace engine {

Mesh::Mesh() : _id(detail::GpuReleaseQueue::NextId()) {}

Mesh::~Mesh() {
    detail::GpuReleaseQueue::MeshReleased(_id);
}

void Mesh::MarkChanged() {
    _bounds = {};
    for (const MeshVertex& v : vertices) _bounds.Encapsulate(v.position);
    ++_version;
}

}  // namespace engine
