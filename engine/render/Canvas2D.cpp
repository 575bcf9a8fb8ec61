/*
 * Records the frame's 2D drawing into three growing lists: vertices, indices and commands.
 * Rectangles and quads are reduced to DrawTriangles, which appends geometry and lengthens a
 * command, while previews become commands of their own. Each command captures the scissor in force
 * when it is opened, and Reset empties the lists and the scissor together.
 */
#include "engine/render/Canvas2D.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

#include <cassert>

namespace engine {

PixelRect Canvas2D::Bounds() const {
    return {0, 0, float(Screen::Width()), float(Screen::Height())};
}

Canvas2D::Command& Canvas2D::TrianglesCommand(const std::shared_ptr<Texture>& texture) {
    if (!_commands.empty()) {
        Command& last = _commands.back();
        // Only the last command may grow, because joining an earlier one would change the drawing
        // order. Two rectangles in a row with equal texture and scissor share one command with
        // indexCount 12; a preview between them forces a new one.
        if (last.kind == Command::Kind::Triangles && last.texture == texture && last.scissor == _scissor)
            return last;
    }
    Command c;
    c.texture = texture;
    c.scissor = _scissor;
    c.firstIndex = uint32_t(_indices.size());
    _commands.push_back(std::move(c));
    return _commands.back();
}

void Canvas2D::DrawRect(const PixelRect& r, const glm::vec4& color, const std::shared_ptr<Texture>& texture,
                        const PixelRect& uv) {
    DrawQuad({Vertex2D{{r.x, r.y}, {uv.x, uv.y}, color},
              Vertex2D{{r.x + r.width, r.y}, {uv.x + uv.width, uv.y}, color},
              Vertex2D{{r.x + r.width, r.y + r.height}, {uv.x + uv.width, uv.y + uv.height}, color},
              Vertex2D{{r.x, r.y + r.height}, {uv.x, uv.y + uv.height}, color}},
             texture);
}

void Canvas2D::DrawQuad(const std::array<Vertex2D, 4>& c, const std::shared_ptr<Texture>& texture) {
    static constexpr uint32_t QUAD[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(c, QUAD, texture);
}

void Canvas2D::DrawTriangles(std::span<const Vertex2D> vertices, std::span<const uint32_t> indices,
                             const std::shared_ptr<Texture>& texture) {
    if (indices.size() % 3 != 0) {
        assert(!"Canvas2D::DrawTriangles: the index count must be a multiple of three");
        Log::Error("Canvas2D::DrawTriangles: {} indices is not a whole number of triangles", indices.size());
        return;
    }
    // All indices are checked before anything is recorded, so a rejected call leaves the lists as
    // they were.
    for (uint32_t i : indices)
        if (i >= vertices.size()) {
            assert(!"Canvas2D::DrawTriangles: index out of range");
            Log::Error("Canvas2D::DrawTriangles: index {} out of range ({} vertices)", i, vertices.size());
            return;
        }
    if (indices.empty()) return;
    Command& c = TrianglesCommand(texture);
    // Callers count from 0 within their own vertices. With 4 vertices already stored, a quad's 0,
    // 1, 2, 0, 2, 3 is stored as 4, 5, 6, 4, 6, 7.
    const uint32_t base = uint32_t(_vertices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    for (uint32_t i : indices) _indices.push_back(base + i);
    c.indexCount += uint32_t(indices.size());
}

void Canvas2D::DrawPreview(Camera& camera, const PixelRect& rect) {
    if (rect.IsEmpty()) return;
    Command c;
    c.kind = Command::Kind::Preview;
    c.camera = &camera;
    c.rect = rect;
    c.scissor = _scissor;
    c.firstIndex = uint32_t(_indices.size());
    _commands.push_back(std::move(c));
}

void Canvas2D::Reset() {
    _vertices.clear();
    _indices.clear();
    _commands.clear();
    _scissor.reset();
}

}  // namespace engine
