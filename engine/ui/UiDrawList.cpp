/*
 * Collects geometry into shared vertex and index arrays and cuts it into batches. Quads go through
 * AddTriangles, which asks Batch for one that matches the page and current scissor; SetScissor
 * only stores state, so it takes effect with the next geometry added.
 */
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

void UiDrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    _scissor = {};
}

UiDrawBatch& UiDrawList::Batch(uint32_t atlas) {
    if (!batches.empty()) {
        UiDrawBatch& last = batches.back();
        // Only the last batch may grow. Joining an earlier one would change the drawing order and
        // break its contiguous ranges.
        if (last.preview.IsEmpty() && last.scissor == _scissor &&
            (last.atlas == atlas || last.indexCount == 0)) {
            last.atlas = atlas;
            return last;
        }
    }
    UiDrawBatch b;
    b.atlas = atlas;
    b.scissor = _scissor;
    b.firstVertex = uint32_t(vertices.size());
    b.firstIndex = uint32_t(indices.size());
    batches.push_back(b);
    return batches.back();
}

void UiDrawList::AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color,
                         uint32_t atlas) {
    const UiVertex v[4] = {{corners[0], uvs[0], color},
                           {corners[1], uvs[1], color},
                           {corners[2], uvs[2], color},
                           {corners[3], uvs[3], color}};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static constexpr uint32_t QUAD[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(v, QUAD, atlas);
}

void UiDrawList::AddTriangles(std::span<const UiVertex> verts, std::span<const uint32_t> idx,
                              uint32_t atlas) {
    if (verts.empty() || idx.empty()) return;
    UiDrawBatch& b = Batch(atlas);
    // Rebases the indices to the batch: with firstVertex 100 and 104 vertices so far, base is 4
    // and a quad becomes 4, 5, 6, 4, 6, 7.
    const uint32_t base = uint32_t(vertices.size()) - b.firstVertex;
    vertices.insert(vertices.end(), verts.begin(), verts.end());
    for (uint32_t i : idx) indices.push_back(base + i);
    b.vertexCount += uint32_t(verts.size());
    b.indexCount += uint32_t(idx.size());
}

void UiDrawList::AddPreview(ObjectId preview, const UiRect& rectPx) {
    UiDrawBatch b;
    b.scissor = _scissor;
    b.firstVertex = uint32_t(vertices.size());
    b.firstIndex = uint32_t(indices.size());
    b.preview = preview;
    b.previewRect = rectPx;
    batches.push_back(b);
}

}  // namespace engine::ui
