#pragma once
// What the render system hands a backend each frame. The render system culls, sorts and builds
// the geometry of particles, trails and shadows itself, so both backends see the same frame; a
// backend only turns these lists into pixels (or, the null backend, does nothing).
//
// Coordinates: screen pixels of the play area, origin top left (the backend flips for OpenGL).

#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PixelRect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine::detail {

struct WorldVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};  // sRGB, straight alpha
};

struct MeshDraw {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
};

/// A run of the view's dynamic triangles (particles, a trail, the shadows).
struct DynamicDraw {
    const Texture* texture = nullptr;  // nullptr: plain colour
    BlendMode blend = BlendMode::Transparent;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct TransparentDraw {
    bool isMesh = true;
    MeshDraw mesh;
    DynamicDraw dynamic;
};

struct SceneView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    PixelRect viewport;                // where the camera draws
    std::optional<PixelRect> scissor;  // further clipping (previews inside a scrolled list)
    CameraClear clear = CameraClear::Gradient;
    /// Drawn at the render scale (the main camera's view); previews always at full resolution.
    bool scalable = false;
    glm::vec4 backgroundTop{0.0f};
    glm::vec4 backgroundBottom{0.0f};

    bool hasLight = false;
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
    glm::vec3 lightColor{0.0f};                   // sRGB times intensity
    RenderSettings settings;

    std::vector<MeshDraw> opaque;              // in draw order
    std::vector<TransparentDraw> transparent;  // in draw order
    std::vector<WorldVertex> vertices;         // dynamic geometry for DynamicDraw
    std::vector<uint32_t> indices;
};

/// What the backend drew in its last frame.
struct DeviceCounts {
    int drawCalls = 0;
    int64_t triangles = 0;
    /// Fragments that passed the depth test (and so were shaded), when counting is on; -1 when not
    /// counted. Read one frame late so counting never waits for the rasteriser.
    int64_t shadedFragments = -1;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual bool DrawsPixels() const = 0;
    /// Compiles every shader program now (once); returns how many are ready.
    virtual int WarmUp() = 0;
    /// Starts a frame: the final target is targetWidth x targetHeight (the window's drawable or
    /// the offscreen target); the play area sits at playArea within it.
    virtual void BeginFrame(int targetWidth, int targetHeight, const PixelRect& playArea,
                            const glm::vec4& barColor) = 0;
    virtual void DrawScene(const SceneView& view) = 0;
    /// Draws the triangle commands [begin, end) of the canvas.
    virtual void DrawCanvas(const Canvas2D& canvas, size_t begin, size_t end) = 0;
    /// Puts the finished play area into the final target and leaves that bound (for overlays).
    virtual void EndFrame() = 0;
    /// The final target as it is now, top row first.
    virtual std::optional<RgbaImage> ReadFrame() = 0;
    /// Draws into an offscreen target of that size from now on; 0 x 0 goes back to the window.
    virtual void SetOffscreen(int width, int height) = 0;
    /// Frees the GPU copies of meshes and textures that no longer exist.
    virtual void Release(std::span<const uint64_t> meshes, std::span<const uint64_t> textures) = 0;
    virtual DeviceCounts LastFrameCounts() const = 0;
    /// The share of the play area's resolution scalable views are drawn at, 0.25..1.
    virtual void SetRenderScale(float scale) = 0;
    /// Waits until everything drawn so far is done (for measuring what drawing costs).
    virtual void Finish() = 0;
    /// Counts shaded fragments from the next frame on (an occlusion query around each frame).
    virtual void SetCountFragments(bool on) = 0;
    /// Whether the device holds the texture's current pixels (a draw of it uploads nothing).
    virtual bool HoldsTexture(const Texture& texture) const = 0;
    /// Uploads the texture now, as its first draw would, so that draw does not.
    virtual void UploadTexture(const Texture& texture) = 0;
};

}  // namespace engine::detail
