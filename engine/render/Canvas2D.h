#pragma once
// The 2D layer drawn over the 3D picture each frame: textured, coloured triangles in screen
// pixels (origin top left, y down) with an optional scissor rectangle, plus 3D previews.
//
// The UI records into the canvas from RenderSystem::DrawUi; commands draw in the order given,
// so later ones cover earlier ones. Colours are sRGB with straight alpha and multiply the
// texture (an A8 texture reads as white with its alpha). Nothing recorded survives the frame.

#include "engine/render/PixelRect.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class Camera;

struct Vertex2D {
    glm::vec2 position{0.0f};  // screen pixels
    glm::vec2 uv{0.0f};        // texture units, (0, 0) at the texture's first row
    glm::vec4 color{1.0f};
};

class Canvas2D {
public:
    struct Command {
        enum class Kind { Triangles, Preview };
        Kind kind = Kind::Triangles;
        std::shared_ptr<Texture> texture;  // nullptr: plain colour
        std::optional<PixelRect> scissor;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        Camera* camera = nullptr;  // previews
        PixelRect rect;            // previews
    };

    /// The drawing area: (0, 0, Screen::Width(), Screen::Height()).
    PixelRect Bounds() const;

    /// Later commands draw only inside rect (in screen pixels) until ClearScissor.
    void SetScissor(const PixelRect& rect) { _scissor = rect; }
    void ClearScissor() { _scissor.reset(); }
    const std::optional<PixelRect>& Scissor() const { return _scissor; }

    /// An axis-aligned rectangle; uv is the part of the texture to show.
    void DrawRect(const PixelRect& rect, const glm::vec4& color,
                  const std::shared_ptr<Texture>& texture = nullptr, const PixelRect& uv = {0, 0, 1, 1});
    /// Any four corners, in order around the quad.
    void DrawQuad(const std::array<Vertex2D, 4>& corners, const std::shared_ptr<Texture>& texture = nullptr);
    /// Triangles from a vertex list (three indices each, every index < vertices.size()).
    void DrawTriangles(std::span<const Vertex2D> vertices, std::span<const uint32_t> indices,
                       const std::shared_ptr<Texture>& texture = nullptr);
    /// Draws what a preview camera sees into rect (screen pixels), over what is drawn so far;
    /// the camera's background clear applies inside rect (DepthOnly keeps the UI behind).
    void DrawPreview(Camera& camera, const PixelRect& rect);

    std::span<const Vertex2D> Vertices() const { return _vertices; }
    std::span<const uint32_t> Indices() const { return _indices; }
    std::span<const Command> Commands() const { return _commands; }
    /// Drops everything recorded (the render system does this after each frame).
    void Reset();

private:
    Command& TrianglesCommand(const std::shared_ptr<Texture>& texture);
    std::vector<Vertex2D> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Command> _commands;
    std::optional<PixelRect> _scissor;
};

}  // namespace engine
