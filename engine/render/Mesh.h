#pragma once
// Triangle geometry kept on the CPU; the OpenGL backend uploads it on first draw and again after
// MarkChanged(). Units: world units in the object's local space. Winding: counter-clockwise seen
// from outside in right-handed terms ((b - a) x (c - a) points outwards).
//
// Meshes are shared between renderers through std::shared_ptr; build them with MeshFactory.

#include "engine/render/Bounds.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

class Mesh {
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;
    /// What made this mesh, as MeshFactory::FromDescription reads it (empty for meshes built in code).
    std::string description;
    std::vector<MeshVertex> vertices;
    /// Three indices per triangle, each < vertices.size().
    std::vector<uint32_t> indices;

    /// Call after editing vertices or indices: recomputes the bounds and asks for a re-upload.
    void MarkChanged();
    const Bounds& LocalBounds() const { return _bounds; }
    size_t TriangleCount() const { return indices.size() / 3; }

    /// A process-unique id (never reused) and a counter raised by MarkChanged.
    uint64_t Id() const { return _id; }
    uint64_t Version() const { return _version; }

private:
    uint64_t _id;
    uint64_t _version = 0;
    Bounds _bounds;
};

}  // namespace engine
