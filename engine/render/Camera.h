#pragma once
// A perspective camera at its object's transform, looking along the object's forward (+z) with
// its up (+y) up and its right (+x) to the right of the picture.
//
// Main cameras draw the whole screen; the main camera is the enabled main camera with the highest
// depth (the one enabled last among equals). They never draw the UI layer. Preview cameras
// (`preview` true) draw only objects on the UI layer (only those below previewRoot when it is
// set) into a rectangle the UI hands over each frame (Canvas2D::DrawPreview).

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/render/PixelRect.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class GameObject;

enum class CameraClear {
    Gradient,    // backgroundColor at the top blending to backgroundColorBottom at the bottom
    SolidColor,  // backgroundColor
    DepthOnly,   // keeps what is behind (previews over the UI)
};

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public Component {
public:
    /// Vertical field of view in degrees, 1..179.
    float fieldOfView = 60.0f;
    /// World units; 0 < near < far.
    float nearClipPlane = 0.1f;
    float farClipPlane = 500.0f;
    /// Layers a main camera draws (the UI layer is always left out).
    uint32_t cullingMask = ~Layers::Bit(Layers::UI);
    float depth = 0.0f;
    bool preview = false;
    CameraClear clear = CameraClear::Gradient;
    glm::vec4 backgroundColor{0.55f, 0.78f, 0.95f, 1.0f};
    glm::vec4 backgroundColorBottom{0.93f, 0.86f, 0.80f, 1.0f};
    /// Preview cameras only: when set, only renderers below this object are drawn.
    Ref<GameObject> previewRoot;

    /// The main camera, or nullptr when no main camera is enabled.
    static Camera* Main();

    /// The layers this camera draws, after the main/preview rule above.
    uint32_t EffectiveMask() const;
    /// Where this camera draws, in screen pixels: the whole screen for a main camera, the
    /// rectangle of its last preview for a preview camera (a unit square before the first).
    PixelRect pixelRect() const;
    float Aspect() const;

    glm::mat4 ViewMatrix() const;
    /// OpenGL clip space (z in -1..1) for the given width / height.
    glm::mat4 ProjectionMatrix(float aspect) const;
    glm::mat4 ViewProjection() const { return ProjectionMatrix(Aspect()) * ViewMatrix(); }

    /// A world point to screen pixels: x, y from the screen's top left; z the distance in world
    /// units in front of the camera (negative behind it, where x and y are mirrored).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// The inverse: screen pixels and a distance in front of the camera to a world point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    /// The ray from the camera through a screen pixel.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

    /// Render system only: the rectangle of this frame's preview.
    void SetPreviewRect(const PixelRect& rect) { _previewRect = rect; }
    uint64_t EnableOrder() const { return _enableOrder; }

private:
    PixelRect _previewRect{0, 0, 1, 1};
    uint64_t _enableOrder = 0;
};

}  // namespace engine
