#pragma once
// One frame of UI drawing: vertices in window pixels and the batches that draw them, in order.
// A batch changes whenever the texture page or the scissor rectangle changes, and at every 3D
// preview. Built by UiModule::BuildDrawList; widgets append to it while it is built.

#include "engine/core/Object.h"
#include "engine/ui/UiRenderer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine::ui {

struct UiDrawBatch {
    /// The TextureAtlas id, 0 for plain colour.
    uint32_t atlas = 0;
    ScissorRect scissor;
    uint32_t firstVertex = 0, vertexCount = 0;
    /// Indices are relative to firstVertex.
    uint32_t firstIndex = 0, indexCount = 0;
    /// A preview batch draws no triangles: it names the PreviewImage and its rectangle.
    ObjectId preview;
    UiRect previewRect;
};

class UiDrawList {
public:
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawBatch> batches;

    void Clear();
    void SetScissor(const ScissorRect& scissor) { _scissor = scissor; }
    const ScissorRect& Scissor() const { return _scissor; }
    /// A quad from four corners in window pixels, in order around it, with their texture coordinates.
    void AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color,
                 uint32_t atlas);
    /// Triangles; indices are relative to the given vertices.
    void AddTriangles(std::span<const UiVertex> verts, std::span<const uint32_t> idx, uint32_t atlas);
    void AddPreview(ObjectId preview, const UiRect& rectPx);

    size_t TriangleCount() const { return indices.size() / 3; }

private:
    UiDrawBatch& Batch(uint32_t atlas);
    ScissorRect _scissor;
};

}  // namespace engine::ui
